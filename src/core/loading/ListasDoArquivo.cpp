/*
 * Works out, for one read file and one machine name, what the file adds to the rebuild's lists,
 * with each text's key from the DobraCaixa. Every current band of every norm gives one detail
 * entry. Bands at Alerta or above also give a tally name, counted per key, and a defect entry,
 * each kept once per key. Each distinct text is folded once per call. The detail entries go
 * through a thread-local builder that is restarted at the start of each call and finished at its
 * end.
 */
#include "loading/ListasDoArquivo.h"

#include <QHash>

namespace qb::core {

namespace {

// A backslash is added only when s does not already end in one, so no separator is doubled; an
// empty s still gets a leading one.
void anexaComBarra(QString& s, const QString& parte) {
    if (!s.endsWith(u'\\')) s += u'\\';
    s += parte;
}

// The state's number as one character: a state of value 2 gives '2'.
QChar digito(EstadoAlarme e) {
    return QChar(u'0' + int(e));
}

} // namespace

void AnexaEntradaDetalhe(QString& s, const QString& maquina, const QString& ponto,
                         const QString& norma, const QString& banda, EstadoAlarme estado) {
    const qsizetype inicio = s.size();
    for (const QString* parte : {&maquina, &ponto, &norma}) {
        s += *parte;
        // For example, with parts "M1", "P\" and "N", band "B" and a state of value 1, the result
        // is "M1\P\N\B\1".
        if (s.size() == inicio || s.back() != u'\\') s += u'\\'; // the entry's own end
    }
    s += banda;
    s += u'\\';
    s += digito(estado);
}

QString NomeDefeito(int posicao, const QString& banda) {
    // Positions 0 and 1 get fixed names whatever the band's own name.
    if (posicao == 0) return QStringLiteral("RMS");
    if (posicao == 1) return QStringLiteral("PICO");
    return banda;
}

QString EntradaDefeito(int posicao, EstadoAlarme estado, const QString& banda,
                       const QString& maquina, const QString& ponto) {
    // With position 1, state Critico, machine "M" and point "P" this gives "Pico Max\Crítico\M\P\"
    // and the state's digit; any state but Critico is labelled Alerta.
    const QString rotulo = posicao == 0   ? QStringLiteral("RMS")
                           : posicao == 1 ? QStringLiteral("Pico Max")
                                          : banda;
    QString entrada =
        rotulo + u'\\' + (estado == Critico ? QStringLiteral("Crítico") : QStringLiteral("Alerta"));
    anexaComBarra(entrada, maquina);
    anexaComBarra(entrada, ponto);
    anexaComBarra(entrada, QString(digito(estado)));
    return entrada;
}

bool MesmasEntradas(const ListasDoArquivo& a, const ListasDoArquivo& b) {
    // chaveMaquina and datasAtraso are not compared.
    return a.maquina == b.maquina && a.locale == b.locale && a.detalhe == b.detalhe &&
           a.defeitos == b.defeitos && a.alerta == b.alerta && a.critico == b.critico;
}

ListasDoArquivo PreparaListas(const ArquivoLido& arquivo, const QString& maquina,
                              const DobraCaixa& dobra) {
    ListasDoArquivo l;
    l.maquina = maquina;
    l.locale = dobra.Locale();
    l.chaveMaquina = dobra(maquina);

    // Within one file a repeated name or entry changes nothing after its first
    // occurrence but the count, so each is kept once (by key, first spelling).
    QHash<QString, QString> chaves; // text -> key, to fold each text once
    auto chave = [&](const QString& s) {
        auto it = chaves.constFind(s);
        if (it == chaves.constEnd()) it = chaves.insert(s, dobra(s));
        return it.value();
    };
    QHash<QString, int> defeitos, alerta, critico; // key -> index
    // One builder for the reading thread, its room kept from file to file.
    thread_local TrechoTextos::Construtor detalhe;
    detalhe.Recomeca();
    for (const CanalLido& canal : arquivo.canais) {
        for (const NormaLida& norma : canal.normas) {
            // A date is kept only for norms with dated current bands, and only when it differs
            // from the last one kept, so a run of equal dates gives one, though a date can recur
            // after another.
            if (norma.atuaisDatadas > 0 &&
                (l.datasAtraso.empty() || l.datasAtraso.back() != norma.maisRecente))
                l.datasAtraso.push_back(norma.maisRecente);
            for (const BandaAtual& a : norma.atuais) {
                AnexaEntradaDetalhe(detalhe.Escreve(), maquina, canal.nome, norma.nome, a.nome,
                                    a.estado);
                detalhe.Fecha();
                // Every state has a detail entry above; only Alerta and above are tallied.
                if (a.estado < Alerta) continue;
                const QString nome = NomeDefeito(a.posicao, a.nome);
                const QString kNome = chave(nome);
                auto& indice = a.estado == Critico ? critico : alerta;
                auto& contagens = a.estado == Critico ? l.critico : l.alerta;
                auto it = indice.constFind(kNome);
                // The first spelling of a key is kept; later ones only raise its count.
                if (it == indice.constEnd()) {
                    indice.insert(kNome, int(contagens.size()));
                    contagens.push_back({nome, kNome, 1});
                } else {
                    ++contagens[size_t(it.value())].vezes;
                }
                const QString entrada =
                    EntradaDefeito(a.posicao, a.estado, a.nome, maquina, canal.nome);
                const QString kEntrada = chave(entrada);
                // Defect entries carry no count: a repeated key is simply dropped.
                if (!defeitos.contains(kEntrada)) {
                    defeitos.insert(kEntrada, int(l.defeitos.size()));
                    l.defeitos.push_back({entrada, kEntrada});
                }
            }
        }
    }
    l.detalhe = detalhe.Termina();
    return l;
}

} // namespace qb::core
