#include "loading/Carregador.h"

#include <cmath>

namespace qb::core {

namespace {

void anexaComBarra(QString& s, const QString& parte) {
    if (!s.endsWith(u'\\')) s += u'\\';
    s += parte;
}

QChar digito(EstadoAlarme e) { return QChar(u'0' + int(e)); }

template <typename L> void redimensiona(L& lista, qsizetype n) { lista.resize(n); }

} // namespace

QString EntradaAtraso(std::uint16_t dias, const QString& maquina) {
    return QStringLiteral("%1,").arg(uint(dias), 4, 10, QChar(u'0')) + maquina;
}

void Carregador::eleva(int m, int p, int n, EstadoAlarme e) {
    auto& maq = m_modelo.Maquinas[m];
    auto& pto = maq.Ponto[p];
    auto& nor = pto.Norma[n];
    nor.Estado = Pior(nor.Estado, e);
    pto.Estado = Pior(pto.Estado, e);
    maq.Estado = Pior(maq.Estado, e);
}

void Carregador::entradaDetalhe(int m, int p, int n, const QString& banda, EstadoAlarme e) {
    const auto& maq = m_modelo.Maquinas[m];
    const auto& pto = maq.Ponto[p];
    const auto& nor = pto.Norma[n];
    QString s;
    s.reserve(maq.Nome.size() + pto.Nome.size() + nor.Nome.size() + banda.size() + 6);
    for (const QString* parte : {&maq.Nome, &pto.Nome, &nor.Nome}) {
        s += *parte;
        if (!s.endsWith(u'\\')) s += u'\\';
    }
    s += banda;
    s += u'\\';
    s += digito(e);
    m_modelo.ListaDetalhe.Add(s);
}

void Carregador::CarregaArquivo(const ArquivoLido& arq) {
    int m = m_modelo.IndiceMaquina(MaquinaAtual);
    if (m < 0) m = m_modelo.AdicionaMaquina(MaquinaAtual);
    if (!arq.lido) return;

    for (const CanalLido& canal : arq.canais) {
        CanalAtual = canal.nome;
        int p = m_modelo.IndicePonto(m, canal.nome);
        if (p < 0) p = m_modelo.AdicionaPonto(m, canal.nome);

        for (const NormaLida& nl : canal.normas) {
            int n = m_modelo.IndiceNorma(m, p, nl.nome);
            if (n < 0) n = m_modelo.AdicionaNorma(m, p, nl.nome);
            {
                auto& norma = m_modelo.Maquinas[m].Ponto[p].Norma[n];
                norma.Estado = SemAlarme;
                norma.Nome = nl.nome;
            }

            // Dated shape, as far as the reading got.
            for (qsizetype f = 0; f < qsizetype(nl.medidas.size()); ++f) {
                const MedidaLida& ml = nl.medidas[f];
                auto& medidas = m_modelo.Maquinas[m].Ponto[p].Norma[n].Data_Medida;
                redimensiona(medidas, f + 1);
                medidas[f].Data = ml.dataTexto;
                if (ml.semBandas) break;
                const bool maisRecente = ml.data == nl.maisRecente;
                for (qsizetype i = 0; i < qsizetype(ml.bandas.size()); ++i) {
                    const BandaLida& bl = ml.bandas[i];
                    auto& medida = m_modelo.Maquinas[m].Ponto[p].Norma[n].Data_Medida[f];
                    redimensiona(medida.Banda, i + 1);
                    if (!bl.ok) continue;
                    medida.Banda[i].Nome = bl.nome;
                    medida.Banda[i].Estado = bl.estado;
                    medida.Estado = Pior(medida.Estado, bl.estado);
                    if (maisRecente) {
                        eleva(m, p, n, bl.estado);
                        entradaDetalhe(m, p, n, bl.nome, bl.estado);
                        if (bl.estado >= Alerta) RegistraDefeito(int(i), bl.estado, bl.nome, m, p);
                        VerificaAtraso(nl.maisRecente);
                    }
                }
            }

            if (!nl.semData) continue;
            // Undated shape: every member list overwrites the single measurement from its start.
            for (const auto& lista : nl.listas) {
                for (qsizetype i = 0; i < qsizetype(lista.size()); ++i) {
                    const BandaLida& bl = lista[i];
                    auto& medidas = m_modelo.Maquinas[m].Ponto[p].Norma[n].Data_Medida;
                    redimensiona(medidas, 1);
                    redimensiona(medidas[0].Banda, i + 1);
                    medidas[0].Banda[i].Nome = bl.nome;
                    medidas[0].Banda[i].Estado = bl.estado;
                    eleva(m, p, n, bl.estado);
                    entradaDetalhe(m, p, n, bl.nome, bl.estado);
                    if (bl.estado >= Alerta) RegistraDefeito(int(i), bl.estado, bl.nome, m, p);
                }
            }
        }
    }
}

void Carregador::RegistraDefeito(int posicao, EstadoAlarme estado, const QString& nomeBanda,
                                 int maquina, int ponto) {
    QString nome, rotulo;
    if (posicao == 0) {
        nome = rotulo = QStringLiteral("RMS");
    } else if (posicao == 1) {
        nome = QStringLiteral("PICO");
        rotulo = QStringLiteral("Pico Max");
    } else {
        nome = rotulo = nomeBanda;
    }
    if (estado == Alerta)
        Contabiliza(nome, m_modelo.DefeitosAlerta, m_modelo.ContagemAlerta);
    else if (estado == Critico)
        Contabiliza(nome, m_modelo.DefeitosCritico, m_modelo.ContagemCritico);

    QString entrada = rotulo + u'\\' + (estado == Critico ? QStringLiteral("Crítico")
                                                           : QStringLiteral("Alerta"));
    anexaComBarra(entrada, m_modelo.Maquinas[maquina].Nome);
    anexaComBarra(entrada, m_modelo.Maquinas[maquina].Ponto[ponto].Nome);
    anexaComBarra(entrada, QString(digito(estado)));
    if (m_modelo.ListaDefeitos.IndexOf(entrada) < 0) m_modelo.ListaDefeitos.Add(entrada);
}

void Carregador::Contabiliza(const QString& nome, ListaTexto& nomes, ListaTexto& contagens) {
    const int k = nomes.IndexOf(nome);
    if (k < 0) {
        const int i = nomes.Add(nome);
        contagens.Insert(i, QStringLiteral("1"));
    } else {
        contagens.Set(k, QString::number(contagens[k].toLongLong() + 1));
    }
}

void Carregador::VerificaAtraso(double maisRecente) {
    if (PeriodoColetaAtual == 0) return;
    const double dias = std::trunc(std::fabs(m_agora - maisRecente));
    // low 16 bits of the whole number of days
    DiasAtraso = std::isfinite(dias) ? std::uint16_t(std::fmod(dias, 65536.0)) : 0;
    if (DiasAtraso <= PeriodoColetaAtual) return;
    const QString& nome = m_modelo.Maquinas[m_modelo.IndiceMaquina(MaquinaAtual)].Nome;
    if (m_modelo.MaquinasAtrasadas.IndexOf(nome) >= 0) return;
    m_modelo.MaquinasAtrasadas.Add(nome);
    m_modelo.ListaAtraso.Add(EntradaAtraso(DiasAtraso, nome));
}

} // namespace qb::core
