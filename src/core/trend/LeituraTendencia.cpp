#include "trend/LeituraTendencia.h"

#include "loading/ArquivoLido.h"
#include "loading/CachePastas.h"
#include "loading/CaminhoNativo.h"
#include "loading/Varredura.h"
#include "trees/SeparaPartes.h"
#include "trend/SeriesMaquina.h"

#include <QDir>
#include <QSet>

namespace qb::core {

namespace {

// A machine the path may begin with: its folder, Nome and how many of the
// path's levels it takes.
struct Candidata {
    QString pasta, nome;
    qsizetype niveis = 0;
};

struct Busca {
    const QString& raizCanonica;
    const QStringList& partes;
    const DobraCaixa& dobra;
    std::vector<Candidata> candidatas;

    // Depth first, in the scan's order: a machine name may match more than one
    // folder (names differing only in letter case), which the scan reads as one.
    void desce(const QString& pasta, const QString& relativo, qsizetype nivel) {
        if (nivel >= 1) candidatas.push_back({pasta, MaiusculaNome(relativo), nivel});
        if (nivel >= partes.size() || partes[nivel].isEmpty()) return;
        const QString procurado = dobra(partes[nivel]);
        for (const EntradaPasta& e : ListaComoVarredura(pasta, raizCanonica)) {
            if (!e.pasta || dobra(MaiusculaNome(e.exibido)) != procurado) continue;
            desce(e.caminho, relativo.isEmpty() ? e.exibido : relativo + u'\\' + e.exibido,
                  nivel + 1);
        }
    }
};

// Whether a band's tree levels begin with the node's (ignoring letter case).
bool abaixo(const QStringList& niveisBanda, const QStringList& partesDobradas,
            const DobraCaixa& dobra) {
    if (niveisBanda.size() < partesDobradas.size()) return false;
    for (qsizetype i = 0; i < partesDobradas.size(); ++i)
        if (dobra(niveisBanda[i]) != partesDobradas[i]) return false;
    return true;
}

} // namespace

TendenciaNo LeTendencia(const QString& raiz, const QString& caminho, const QLocale& locale,
                        double agora, double r2Minimo) {
    if (caminho.isEmpty()) return {};
    return LeTendencia(raiz, caminho.split(u'\\'), locale, agora, r2Minimo);
}

TendenciaNo LeTendencia(const QString& raiz, const QStringList& partes, const QLocale& locale,
                        double agora, double r2Minimo) {
    TendenciaNo r;
    if (partes.isEmpty()) return r;
    const DobraCaixa dobra(locale);
    // Links out of the root are left out of every listing, as the scan leaves them.
    const QString raizCanonica = CaminhoCanonico(QDir::fromNativeSeparators(raiz));
    if (raizCanonica.isEmpty()) return r;
    Busca busca{raizCanonica, partes, dobra, {}};
    if (partes[0].isEmpty())
        busca.candidatas.push_back({raiz, QString(), 1}); // files lying in the root itself
    else
        busca.desce(raiz, QString(), 0);

    QStringList dobradas;
    for (const QString& p : partes)
        dobradas.append(dobra(p));
    const QChar sep = locale.decimalPoint().isEmpty() ? QChar(u'.') : locale.decimalPoint().at(0);
    ContextoLeitura contexto;
    for (const Candidata& c : busca.candidatas) {
        AmostrasMaquina amostras;
        QSet<QString> vistas; // bands already checked against the node
        for (const EntradaPasta& e : ListaComoVarredura(c.pasta, busca.raizCanonica)) {
            if (!e.medida) continue;
            const ArquivoLido arq = LeArquivoMedida(e.caminho, sep, &contexto);
            if (!arq.lido) continue;
            if (arq.amostras) amostras.append(arq.amostras);
            // Whether the node is there at all, points or not (undated bands, dates of 0).
            auto confere = [&](const QString& canal, const QString& norma, const QString& banda) {
                const QString caminhoBanda = CaminhoBanda(c.nome, canal, norma, banda);
                if (vistas.contains(caminhoBanda)) return;
                vistas.insert(caminhoBanda);
                const QStringList niveis = SeparaPartes(caminhoBanda);
                if (!abaixo(niveis, dobradas, dobra)) return;
                r.encontrado = true;
                r.banda = r.banda || niveis.size() == dobradas.size();
            };
            for (const CanalLido& canal : arq.canais)
                for (const NormaLida& n : canal.normas) {
                    for (const TData_Medida& m : n.medidas)
                        for (const TBanda& b : m.Banda)
                            confere(canal.nome, n.nome, b.Nome);
                    for (const TBanda& b : n.bandasSemData)
                        confere(canal.nome, n.nome, b.Nome);
                }
        }
        for (SerieBanda& s : SeriesDaMaquina(c.nome, amostras, dobra, agora, r2Minimo)) {
            const QStringList niveis = SeparaPartes(s.Caminho());
            if (!abaixo(niveis, dobradas, dobra)) continue;
            if (r.indiceBanda < 0 && niveis.size() == dobradas.size())
                r.indiceBanda = r.series.size();
            r.series.append(std::move(s));
        }
    }
    return r;
}

} // namespace qb::core
