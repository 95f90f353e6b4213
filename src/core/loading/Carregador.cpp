#include "loading/Carregador.h"

#include <cmath>

namespace qb::core {

QString EntradaAtraso(std::uint16_t dias, const QString& maquina) {
    // "%.4d": four digits at least, five from 10000 on
    char16_t d[5];
    int n = 0;
    for (unsigned v = dias; n < 4 || v; v /= 10)
        d[n++] = char16_t(u'0' + v % 10);
    QString s(n + 1 + maquina.size(), Qt::Uninitialized);
    QChar* p = s.data();
    while (n)
        *p++ = QChar(d[--n]);
    *p++ = u',';
    std::copy(maquina.cbegin(), maquina.cend(), p);
    return s;
}

void AplicaLeitura(QList<TData_Medida>& medidas, const NormaLida& nl) {
    // Dated reading: every list is resized to the position being read, so
    // only the first measurement and its first band can survive from before.
    if (!nl.medidas.isEmpty()) {
        if (medidas.isEmpty()) {
            medidas = nl.medidas; // shared, not copied
        } else {
            TData_Medida primeira = medidas.constFirst();
            const TData_Medida& nova = nl.medidas.first();
            primeira.Data = nova.Data;
            primeira.Estado = Pior(primeira.Estado, nova.Estado); // never reset
            if (!nova.Banda.isEmpty()) { // no band read: the old list stays whole
                TBanda banda0 = nl.primeiraBandaOk         ? nova.Banda.first()
                                : primeira.Banda.isEmpty() ? TBanda{}
                                                           : primeira.Banda.first();
                primeira.Banda = nova.Banda;
                primeira.Banda[0] = std::move(banda0);
            }
            // Mostly the first measurement comes out as the reading has it
            // (first band read, state no lower): the list is then shared too,
            // where writing it would copy the whole list.
            medidas = nl.medidas;
            if (!(primeira == nova)) medidas[0] = std::move(primeira);
        }
    }
    // Undated reading: one measurement whose band list each list overwrites
    // from its start; the last one that is not empty is what remains.
    if (!nl.bandasSemData.isEmpty()) {
        medidas.resize(1);
        medidas[0].Banda = nl.bandasSemData;
    }
}

void Carregador::CarregaArquivo(const ArquivoLido& arq, const ListasDoArquivo* listas) {
    CarregaModelo(arq);
    if (!arq.lido) return;
    std::optional<ListasDoArquivo> local;
    const ListasDoArquivo& l = listasPara(arq, listas, local);
    CarregaListas(arq, &l);
    CarregaAtraso(arq, &l);
}

void Carregador::CarregaModelo(const ArquivoLido& arq) {
    int m = m_modelo.IndiceMaquina(MaquinaAtual);
    if (m < 0) m = m_modelo.AdicionaMaquina(MaquinaAtual);
    if (!arq.lido) return;
    if (arq.amostras && m < m_modelo.Amostras.size()) m_modelo.Amostras[m].append(arq.amostras);

    for (const CanalLido& canal : arq.canais) {
        CanalAtual = canal.nome;
        int p = m_modelo.IndicePonto(m, canal.nome);
        if (p < 0) p = m_modelo.AdicionaPonto(m, canal.nome);
        for (const NormaLida& nl : canal.normas) {
            int n = m_modelo.IndiceNorma(m, p, nl.nome);
            if (n < 0) n = m_modelo.AdicionaNorma(m, p, nl.nome);
            TMaquina& maq = m_modelo.Maquinas[m];
            TPonto& pto = maq.Ponto[p];
            TNorma& norma = pto.Norma[n];
            norma.Nome = nl.nome;
            AplicaLeitura(norma.Data_Medida, nl);
            // The technique's state restarts with every reading; the point's and
            // the machine's only rise.
            norma.Estado = nl.pior;
            pto.Estado = Pior(pto.Estado, nl.pior);
            maq.Estado = Pior(maq.Estado, nl.pior);
        }
    }
}

const ListasDoArquivo& Carregador::listasPara(const ArquivoLido& arq, const ListasDoArquivo* listas,
                                              std::optional<ListasDoArquivo>& local) const {
    if (listas && listas->maquina == MaquinaAtual &&
        listas->locale == m_modelo.ListaDefeitos.Locale())
        return *listas;
    return local.emplace(PreparaListas(arq, MaquinaAtual, m_modelo.ListaDefeitos.Dobrador()));
}

void Carregador::CarregaListas(const ArquivoLido& arq, const ListasDoArquivo* listas) {
    if (!arq.lido) return;
    std::optional<ListasDoArquivo> local;
    const ListasDoArquivo& l = listasPara(arq, listas, local);
    m_modelo.ListaDetalhe.Append(l.detalhe);
    for (const auto& c : l.alerta)
        contabiliza(c.nome, c.chave, c.vezes, m_modelo.DefeitosAlerta, m_modelo.ContagemAlerta);
    for (const auto& c : l.critico)
        contabiliza(c.nome, c.chave, c.vezes, m_modelo.DefeitosCritico, m_modelo.ContagemCritico);
    for (const auto& d : l.defeitos)
        if (m_modelo.ListaDefeitos.IndexOfChave(d.chave) < 0)
            m_modelo.ListaDefeitos.Add(d.texto, d.chave);
}

void Carregador::CarregaContagens(const std::vector<const ListasDoArquivo*>& listas,
                                  const std::vector<qsizetype>& arquivos, OrigemListas& origem) {
    origem = {};
    auto conta = [](const std::vector<ListasDoArquivo::Contagem>& entradas, ListaTexto& nomes,
                    std::vector<qint64>& vezes, std::vector<qsizetype>& primeiro,
                    qsizetype arquivo) {
        for (const auto& c : entradas) {
            const int k = nomes.IndexOfChave(c.chave);
            if (k < 0) {
                nomes.Add(c.nome, c.chave);
                vezes.push_back(c.vezes);
                primeiro.push_back(arquivo);
            } else {
                vezes[size_t(k)] += c.vezes;
            }
        }
    };
    for (size_t i = 0; i < listas.size(); ++i) {
        const ListasDoArquivo* l = listas[i];
        conta(l->alerta, m_modelo.DefeitosAlerta, origem.alerta, origem.primeiroAlerta,
              arquivos[i]);
        conta(l->critico, m_modelo.DefeitosCritico, origem.critico, origem.primeiroCritico,
              arquivos[i]);
        for (const auto& d : l->defeitos) {
            const int k = m_modelo.ListaDefeitos.IndexOfChave(d.chave);
            if (k < 0) {
                m_modelo.ListaDefeitos.Add(d.texto, d.chave);
                origem.primeiroDefeito.push_back(arquivos[i]);
                origem.arquivosDefeito.push_back(1);
            } else {
                ++origem.arquivosDefeito[size_t(k)];
            }
        }
    }
    auto textos = [](const std::vector<qint64>& vezes) {
        QStringList r;
        r.reserve(qsizetype(vezes.size()));
        for (const qint64 v : vezes)
            r.append(QString::number(v));
        return r;
    };
    m_modelo.ContagemAlerta.Append(textos(origem.alerta));
    m_modelo.ContagemCritico.Append(textos(origem.critico));
}

void Carregador::CarregaAtraso(const ArquivoLido& arq, const ListasDoArquivo* listas) {
    // The overdue check runs for every current dated band, with its technique's
    // newest date; within one file only the first finding can enter the machine.
    if (!arq.lido || PeriodoColetaAtual == 0) return;
    std::optional<ListasDoArquivo> local;
    const ListasDoArquivo& l = listasPara(arq, listas, local);
    bool achou = false;
    for (const double data : l.datasAtraso) {
        DiasAtraso = diasDesde(data);
        if (achou) continue;
        if (DiasAtraso > PeriodoColetaAtual) {
            achou = true;
            // The entry holds the days: it stands while they do.
            if (entraAtrasada(MaquinaAtual, l.chaveMaquina)) atrasoValeAte(mudaDias(data));
        } else {
            atrasoValeAte(passaDoPeriodo(data, PeriodoColetaAtual));
        }
    }
}

namespace {
// Day numbers near "now" are exact to some 1e-11 days; a margin of about a
// tenth of a second keeps the limits below clear of rounding.
constexpr double kMargem = 1e-6;
// Past this many days from "now" the sums below lose their fractions.
constexpr double kLonge = 1e6;
} // namespace

double Carregador::mudaDias(double data) const {
    const double x = m_agora - data;
    if (!(std::fabs(x) < kLonge)) return m_agora;
    // Past: the next whole day. To come: the days fall as soon as "now" moves on.
    return x >= 0 ? data + std::trunc(x) + 1 - kMargem : data - std::trunc(-x);
}

double Carregador::passaDoPeriodo(double data, std::uint16_t periodo) const {
    // Days counted past 16 bits start again from 0: any change may pass it.
    if (!(std::fabs(m_agora - data) < 65536.0)) return mudaDias(data);
    return data + periodo + 1 - kMargem;
}

void Carregador::RegistraDefeito(int posicao, EstadoAlarme estado, const QString& nomeBanda,
                                 int maquina, int ponto) {
    const QString nome = NomeDefeito(posicao, nomeBanda);
    if (estado == Alerta)
        Contabiliza(nome, m_modelo.DefeitosAlerta, m_modelo.ContagemAlerta);
    else if (estado == Critico)
        Contabiliza(nome, m_modelo.DefeitosCritico, m_modelo.ContagemCritico);
    const QString entrada =
        EntradaDefeito(posicao, estado, nomeBanda, m_modelo.Maquinas[maquina].Nome,
                       m_modelo.Maquinas[maquina].Ponto[ponto].Nome);
    if (m_modelo.ListaDefeitos.IndexOf(entrada) < 0) m_modelo.ListaDefeitos.Add(entrada);
}

void Carregador::Contabiliza(const QString& nome, ListaTexto& nomes, ListaTexto& contagens) {
    contabiliza(nome, nomes.Dobra(nome), 1, nomes, contagens);
}

void Carregador::contabiliza(const QString& nome, const QString& chave, qint64 vezes,
                             ListaTexto& nomes, ListaTexto& contagens) {
    const int k = nomes.IndexOfChave(chave);
    if (k < 0) {
        const int i = nomes.Add(nome, chave);
        contagens.Insert(i, QString::number(vezes));
    } else {
        contagens.Set(k, QString::number(contagens[k].toLongLong() + vezes));
    }
}

std::uint16_t Carregador::diasDesde(double maisRecente) const {
    const double dias = std::trunc(std::fabs(m_agora - maisRecente));
    if (dias < 65536.0) return std::uint16_t(dias); // the usual case, without a division
    // low 16 bits of the whole number of days
    return std::isfinite(dias) ? std::uint16_t(std::fmod(dias, 65536.0)) : 0;
}

bool Carregador::entraAtrasada(const QString& maquina, const QString& chave) {
    if (m_modelo.MaquinasAtrasadas.IndexOfChave(chave) >= 0) return false;
    m_modelo.MaquinasAtrasadas.Add(maquina, chave);
    m_modelo.ListaAtraso.Add(EntradaAtraso(DiasAtraso, maquina));
    return true;
}

void Carregador::VerificaAtraso(double maisRecente) {
    if (PeriodoColetaAtual == 0) return;
    DiasAtraso = diasDesde(maisRecente);
    if (DiasAtraso <= PeriodoColetaAtual) {
        atrasoValeAte(passaDoPeriodo(maisRecente, PeriodoColetaAtual));
        return;
    }
    const QString& nome = m_modelo.Maquinas[m_modelo.IndiceMaquina(MaquinaAtual)].Nome;
    if (entraAtrasada(nome, m_modelo.MaquinasAtrasadas.Dobra(nome)))
        atrasoValeAte(mudaDias(maisRecente));
}

} // namespace qb::core
