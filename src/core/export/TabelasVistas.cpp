/*
 * Builds the exported tables from the program's views. Each Tabela* function turns one grid,
 * chart, tree or forecast list into a Tabela with a title, an ASCII file name and per-column
 * numeric flags; TabelasRelatorio and TabelasVistas collect them in a fixed order. FolhasArvore
 * walks a tree into leaves, and TabelaFolhas lays those out as rows. TabelaBandas adds to each
 * leaf the newest reading of its band, and ComPiorBanda appends the worst-band columns to the
 * machine lists. The locale decides sort order and the text of numbers and dates.
 */
#include "export/TabelasVistas.h"

#include "model/DiaNumero.h"
#include "summary/PiorBanda.h"
#include "trees/SeparaPartes.h"
#include "trend/SeriesMaquina.h"
#include "trend/PrevisaoPlanta.h"

#include <QCollator>

#include <cmath>

#include <algorithm>
#include <vector>

namespace qb::core {

QString EstadoPorExtenso(int estado) {
    // Codes outside SemAlarme..Critico, such as -1 for no state, give empty text. trimmed drops
    // any blanks around the word.
    return estado >= SemAlarme && estado <= Critico ? PalavraEstado(EstadoAlarme(estado)).trimmed()
                                                    : QString();
}

Tabela TabelaEstatistica(const GradeEsta& g) {
    Tabela t{QStringLiteral("Estatística"), QStringLiteral("Estatistica"), {}, {}};
    for (const auto& linha : g.Texto)
        t.Linhas.append(QStringList(linha.begin(), linha.end()));
    for (int c = 0; c < GradeEsta::Colunas; ++c)
        t.Numerica.append(GradeEsta::Centrada(c)); // the counts and percentages
    return SemColunasVazias(std::move(t));
}

Tabela TabelaMaquinas(const ListaMaquinas& l, const QString& titulo, const QString& arquivo) {
    Tabela t{titulo, arquivo, l.Cabecalho, {}};
    t.Linhas.reserve(l.Linhas.size());
    for (const LinhaMaquina& m : l.Linhas) {
        QStringList r{m.Nome};
        // Only a six-column list has icon columns: an empty cell for the gap column after the
        // name, then one state word per icon. SemColunasVazias drops the gap when no row fills it.
        if (l.Colunas == 6) {
            r.append(QString());
            for (int ic : m.Icones)
                r.append(EstadoPorExtenso(ic));
        }
        t.Linhas.append(std::move(r));
    }
    return SemColunasVazias(std::move(t));
}

Tabela TabelaAtraso(const GradeAtraso& g) {
    Tabela t{
        QStringLiteral("Coletas em Atraso"), QStringLiteral("Coletas em Atraso"), g.Cabecalho, {}};
    t.Linhas.reserve(g.Linhas.size());
    for (const LinhaAtraso& l : g.Linhas)
        t.Linhas.append({l.Dias, l.Maquina});
    // Only the first column, the days, is numeric; the machine name is text.
    t.Numerica = {true};
    return t;
}

Tabela TabelaPeriodo(const GradePeriodo& g, const QString& titulo, const QString& arquivo) {
    Tabela t{titulo, arquivo, g.Cabecalho, g.Linhas};
    for (const QString& c : g.Cabecalho)
        t.Numerica.append(c == QLatin1String("Dias")); // the days since, in "Antes do Período"
    return SemColunasVazias(std::move(t));
}

Tabela TabelaDefeitos(const Pizza& p, const QString& titulo, const QString& arquivo,
                      const QLocale& locale) {
    QLocale loc = locale;
    // Counts are written without group separators: 1234 stays "1234", not "1.234".
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    Tabela t{titulo,
             arquivo,
             {QStringLiteral("Defeito"), QStringLiteral("Quantidade")},
             {},
             {false, true}};
    for (const FatiaPizza& f : p.Fatias)
        t.Linhas.append({f.Rotulo, loc.toString(qint64(f.Valor))});
    return t;
}

QList<Folha> FolhasArvore(const ArvoreCaminhos& arvore, const QLocale& locale) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseSensitive);
    const auto ordenados = [&](const NoArvore* pai) {
        std::vector<const NoArvore*> filhos;
        filhos.reserve(size_t(pai->NumFilhos()));
        for (int i = 0; i < pai->NumFilhos(); ++i)
            filhos.push_back(pai->Filho(i));
        // Children that compare equal under the collator keep their order in the tree.
        std::stable_sort(filhos.begin(), filhos.end(), [&](const NoArvore* a, const NoArvore* b) {
            return collator.compare(a->Texto(), b->Texto()) < 0;
        });
        return filhos;
    };
    QList<Folha> folhas;
    // Depth first: one frame per open level, holding its children in display
    // order and the next one to visit.
    struct Nivel {
        std::vector<const NoArvore*> filhos;
        size_t proximo = 0;
    };
    std::vector<Nivel> pilha;
    // The root is not part of any path. The walk starts from its children, sorted.
    pilha.push_back({ordenados(&arvore.Raiz()), 0});
    QStringList caminho;
    while (!pilha.empty()) {
        Nivel& n = pilha.back();
        // A finished frame also drops the path entry of the node that opened it. The root frame
        // has no such entry, hence the isEmpty check.
        if (n.proximo == n.filhos.size()) {
            pilha.pop_back();
            if (!caminho.isEmpty()) caminho.removeLast();
            continue;
        }
        const NoArvore* no = n.filhos[n.proximo++];
        caminho.append(no->Texto());
        // A leaf records the path with its icon as the state code, then leaves the path so the
        // next sibling can take its place. A branch keeps its text in caminho until its own frame
        // is finished.
        if (no->NumFilhos() == 0) {
            folhas.append(Folha{caminho, no->Icone()});
            caminho.removeLast();
        } else {
            pilha.push_back({ordenados(no), 0});
        }
    }
    return folhas;
}

Tabela TabelaArvore(const ArvoreCaminhos* arvore, const QString& titulo, const QString& arquivo,
                    const QLocale& locale) {
    // A null tree still gives a table, with only the "Estado" header and no rows.
    Tabela t = TabelaFolhas(arvore ? FolhasArvore(*arvore, locale) : QList<Folha>{});
    t.Titulo = titulo;
    t.Arquivo = arquivo;
    return t;
}

Tabela ComPiorBanda(Tabela t, const Vistas& v, const QLocale& locale) {
    // The flags are padded to the header width, so the appended worst-band flags line up with
    // their own columns.
    t.Numerica.resize(t.Cabecalho.size(), false);
    t.Cabecalho += CabecalhoPiorBanda();
    t.Numerica += NumericaPiorBanda();
    while (!t.Numerica.isEmpty() && !t.Numerica.back())
        t.Numerica.removeLast(); // text past the end, as anywhere
    const int colunas = t.Cabecalho.size();
    for (QStringList& linha : t.Linhas) {
        std::optional<BandaEmAlarme> pior;
        if (v.modelo && v.bandasEmAlarme && !linha.isEmpty())
            pior = v.bandasEmAlarme->DaMaquina(v.modelo->IndiceMaquina(linha.first()));
        // Short rows are padded to the original width, so the appended cells fall under their
        // headers.
        while (linha.size() < colunas - CabecalhoPiorBanda().size())
            linha.append(QString());
        linha += TextosPiorBanda(pior, locale);
    }
    return t;
}

Tabela TabelaBandas(const QList<Folha>& folhas, const Modelo& modelo, const QLocale& locale) {
    // Parts are joined with QChar(1) and case-folded, so a lookup ignores case: "Bomba" and
    // "BOMBA" give the same key.
    const auto chave = [](const QStringList& partes) {
        return partes.join(QChar(1)).toCaseFolded();
    };
    // Each machine by its levels as the tree splits them.
    QHash<QString, int> maquinas;
    for (qsizetype i = 0; i < modelo.Maquinas.size(); ++i) {
        // Each name is split the way the tree splits a band path: placeholder point, technique and
        // band are added, then the last three parts are dropped. What is left are the machine's
        // own levels. A repeated key keeps the later machine.
        QStringList p = SeparaPartes(CaminhoBanda(modelo.Maquinas[i].Nome, QStringLiteral("p"),
                                                  QStringLiteral("t"), QStringLiteral("b")));
        p.resize(std::max<qsizetype>(0, p.size() - 3));
        maquinas.insert(chave(p), int(i));
    }
    // The newest reading of each band of a machine, worked out when a leaf
    // first names the machine.
    QHash<int, QHash<QString, PontoSerie>> ultimos;
    MontadorSeries montador(locale);
    // The series of a machine are built once, the first time a leaf asks for it. An index past
    // Amostras leaves an empty cache, and every lookup then gives nullptr.
    const auto ultimo = [&](int m, const QStringList& ptb) -> const PontoSerie* {
        auto it = ultimos.find(m);
        if (it == ultimos.end()) {
            it = ultimos.insert(m, {});
            if (m < modelo.Amostras.size())
                montador.ParaCadaSerie(
                    modelo.Amostras[m],
                    [&](const ChaveAmostra& n, std::span<const PontoSerie> pontos) {
                        if (!pontos.empty())
                            it->insert(chave({n.canal, n.norma, n.banda}), pontos.back());
                    });
        }
        const auto p = it->constFind(chave(ptb));
        return p == it->constEnd() ? nullptr : &*p;
    };

    const Tabela niveis = TabelaFolhas(folhas);
    Tabela t;
    t.Cabecalho = QStringList{QStringLiteral("Máquina"),  QStringLiteral("Ponto"),
                              QStringLiteral("Técnica"),  QStringLiteral("Banda"),
                              QStringLiteral("Valor"),    QStringLiteral("Alarme_1"),
                              QStringLiteral("Alarme_2"), QStringLiteral("Data"),
                              QStringLiteral("Estado")} +
                  niveis.Cabecalho.mid(0, niveis.Cabecalho.size() - 1);
    t.Numerica = {false, false, false, false, true, true, true}; // the value and the limits
    t.Linhas.reserve(folhas.size());
    for (qsizetype k = 0; k < folhas.size(); ++k) {
        const QStringList& c = folhas[k].Caminho;
        QStringList linha(9);
        // The last three parts are the point, technique and band; the rest names the machine. A
        // path shorter than four parts leaves columns 0 to 7 empty.
        if (c.size() >= 4) {
            const QStringList ptb = c.mid(c.size() - 3);
            const int m = maquinas.value(chave(c.mid(0, c.size() - 3)), -1);
            // A machine that matches no model entry shows its levels joined by backslashes and
            // gets no reading.
            linha[0] = m >= 0 ? modelo.Maquinas[m].Nome : c.mid(0, c.size() - 3).join(u'\\');
            linha[1] = ptb[0];
            linha[2] = ptb[1];
            linha[3] = ptb[2];
            if (const PontoSerie* u = m >= 0 ? ultimo(m, ptb) : nullptr) {
                linha[4] = NumeroTabela(u->Valor, locale);
                linha[5] = NumeroTabela(u->Alarme_1, locale);
                linha[6] = NumeroTabela(u->Alarme_2, locale);
                linha[7] = DataTabela(u->Data, locale);
            }
        }
        linha[8] = EstadoPorExtenso(folhas[k].Estado);
        // The levels, without the state the fixed columns already hold.
        const QStringList& n = niveis.Linhas[k];
        // Row k of niveis belongs to leaf k, because TabelaFolhas keeps the leaves' order.
        linha += n.mid(0, niveis.Cabecalho.size() - 1);
        t.Linhas.append(std::move(linha));
    }
    return t;
}

Tabela TabelaDetalhes(const Vistas& v, const QLocale& locale) {
    Tabela t = v.modelo && v.TreeListDetalhe
                   ? TabelaBandas(FolhasArvore(*v.TreeListDetalhe, locale), *v.modelo, locale)
                   : TabelaBandas({}, Modelo(locale), locale);
    t.Titulo = QStringLiteral("Detalhes");
    t.Arquivo = QStringLiteral("Detalhes");
    return t;
}

Tabela TabelaMaquinasCriticas(const Vistas& v) {
    return TabelaMaquinas(v.estatistica.GridMaquAlarme2,
                          QStringLiteral("Máquinas em Alarme Crítico"),
                          QStringLiteral("Maquinas em Alarme Critico"));
}

Tabela TabelaMaquinasAlerta(const Vistas& v) {
    return TabelaMaquinas(v.estatistica.GridMaquAlarme1, QStringLiteral("Máquinas em Alerta"),
                          QStringLiteral("Maquinas em Alerta"));
}

Tabela TabelaDefeitosAlerta(const Vistas& v, const QLocale& locale) {
    return TabelaDefeitos(v.graficos.ChartDefAla1, QStringLiteral("Defeitos em Alerta"),
                          QStringLiteral("Defeitos em Alerta"), locale);
}

Tabela TabelaDefeitosCritico(const Vistas& v, const QLocale& locale) {
    return TabelaDefeitos(v.graficos.ChartDefAla2, QStringLiteral("Defeitos em Crítico"),
                          QStringLiteral("Defeitos em Critico"), locale);
}

Tabela TabelaPrevisao(const QList<ItemPrevisao>& itens, const QLocale& locale) {
    Tabela t{QStringLiteral("Previsão"),
             QStringLiteral("Previsao"),
             {QStringLiteral("Dias"), QStringLiteral("Cruzamento"), QStringLiteral("Máquina"),
              QStringLiteral("Ponto"), QStringLiteral("Técnica"), QStringLiteral("Banda"),
              QStringLiteral("Valor"), QStringLiteral("% do Alarme_2")},
             {},
             // days, value and percentage; the crossing date is text
             {true, false, false, false, false, false, true, true}};
    QLocale numeros = locale;
    numeros.setNumberOptions(QLocale::OmitGroupSeparator);
    t.Linhas.reserve(itens.size());
    for (const ItemPrevisao& i : itens) {
        const PontoSerie& u = i.Ultimo;
        const QDateTime cruza = DataHoraDeDia(i.DataCruzamento);
        // When Alarme_2 is 0, pc is infinite or NaN. The percentage column's check leaves that
        // cell empty.
        const double pc = double(u.Valor) / double(u.Alarme_2) * 100.0;
        // Negative days mean the crossing is already past. floor and ceil both round away from
        // zero: 2.1 gives 3, and -2.1 gives -3.
        const bool passou = i.DiasParaCritico < 0;
        QString data =
            cruza.isValid() ? locale.toString(cruza.date(), QLocale::ShortFormat) : QString();
        // A past crossing with a known date is written as "Provável desde <data>".
        if (passou && !data.isEmpty()) data = QStringLiteral("Provável desde ") + data;
        t.Linhas.append({QString::number(qint64(passou ? std::floor(i.DiasParaCritico)
                                                       : std::ceil(i.DiasParaCritico))),
                         data, i.Maquina, i.Ponto, i.Norma, i.Banda,
                         numeros.toString(double(u.Valor), 'g', 6),
                         u.Alarme_2 > 0 && std::isfinite(pc)
                             ? numeros.toString(pc, 'f', 0) + QStringLiteral(" %")
                             : QString()});
    }
    return t;
}

QList<Tabela> TabelasRelatorio(const Vistas& v, const QLocale& locale, double horizonte,
                               double r2Minimo) {
    QList<Tabela> t{TabelaMaquinasCriticas(v), TabelaMaquinasAlerta(v), TabelaAtraso(v.atraso),
                    TabelaDefeitosAlerta(v, locale), TabelaDefeitosCritico(v, locale)};
    // The report adds the forecast only when CortaHorizonte leaves items. TabelasVistas always
    // includes it, even when it is empty.
    if (const auto itens = CortaHorizonte(v.Previsao, horizonte, r2Minimo); !itens.isEmpty())
        t.append(TabelaPrevisao(itens, locale));
    return t;
}

QList<Tabela> TabelasVistas(const Vistas& v, const QLocale& locale, double horizonte,
                            double r2Minimo) {
    const Estatistica& e = v.estatistica;
    return {
        TabelaEstatistica(e.GridEsta),
        TabelaDetalhes(v, locale),
        ComPiorBanda(TabelaMaquinasCriticas(v), v, locale),
        ComPiorBanda(TabelaMaquinasAlerta(v), v, locale),
        TabelaMaquinas(e.GridMaquOk, QStringLiteral("Máquinas OK"), QStringLiteral("Maquinas OK")),
        TabelaMaquinas(e.GridMaquSemAlarme, QStringLiteral("Máquinas Sem Alarme Definido"),
                       QStringLiteral("Maquinas Sem Alarme Definido")),
        TabelaArvore(v.TreePontoAla2.get(), QStringLiteral("Pontos em Alarme Crítico"),
                     QStringLiteral("Pontos em Alarme Critico"), locale),
        TabelaArvore(v.TreePontoAla1.get(), QStringLiteral("Pontos em Alerta"),
                     QStringLiteral("Pontos em Alerta"), locale),
        TabelaArvore(v.TreePontoSemAla.get(), QStringLiteral("Pontos Sem Alarme"),
                     QStringLiteral("Pontos Sem Alarme"), locale),
        TabelaArvore(v.TreeListDefeitos.get(), QStringLiteral("Defeitos"),
                     QStringLiteral("Defeitos"), locale),
        TabelaDefeitosAlerta(v, locale),
        TabelaDefeitosCritico(v, locale),
        TabelaAtraso(v.atraso),
        TabelaPeriodo(v.periodo.GridAposData, QStringLiteral("Máquinas Após o Período"),
                      QStringLiteral("Maquinas Apos o Periodo")),
        TabelaPeriodo(v.periodo.GridDentroData, QStringLiteral("Máquinas Dentro do Período"),
                      QStringLiteral("Maquinas Dentro do Periodo")),
        TabelaPeriodo(v.periodo.GridAntesData, QStringLiteral("Máquinas Antes do Período"),
                      QStringLiteral("Maquinas Antes do Periodo")),
        TabelaPrevisao(CortaHorizonte(v.Previsao, horizonte, r2Minimo), locale),
    };
}

} // namespace qb::core
