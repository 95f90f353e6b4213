#include "export/TabelasVistas.h"

#include "model/DiaNumero.h"
#include "trend/PrevisaoPlanta.h"

#include <QCollator>

#include <cmath>

#include <algorithm>
#include <vector>

namespace qb::core {

QString EstadoPorExtenso(int estado) {
    return estado >= SemAlarme && estado <= Critico ? PalavraEstado(EstadoAlarme(estado)).trimmed()
                                                    : QString();
}

Tabela TabelaEstatistica(const GradeEsta& g) {
    Tabela t{QStringLiteral("Estatística"), QStringLiteral("Estatistica"), {}, {}};
    for (const auto& linha : g.Texto)
        t.Linhas.append(QStringList(linha.begin(), linha.end()));
    return SemColunasVazias(std::move(t));
}

Tabela TabelaMaquinas(const ListaMaquinas& l, const QString& titulo, const QString& arquivo) {
    Tabela t{titulo, arquivo, l.Cabecalho, {}};
    t.Linhas.reserve(l.Linhas.size());
    for (const LinhaMaquina& m : l.Linhas) {
        QStringList r{m.Nome};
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
    return t;
}

Tabela TabelaPeriodo(const GradePeriodo& g, const QString& titulo, const QString& arquivo) {
    return SemColunasVazias(Tabela{titulo, arquivo, g.Cabecalho, g.Linhas});
}

Tabela TabelaDefeitos(const Pizza& p, const QString& titulo, const QString& arquivo,
                      const QLocale& locale) {
    QLocale loc = locale;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    Tabela t{titulo, arquivo, {QStringLiteral("Defeito"), QStringLiteral("Quantidade")}, {}};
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
    pilha.push_back({ordenados(&arvore.Raiz()), 0});
    QStringList caminho;
    while (!pilha.empty()) {
        Nivel& n = pilha.back();
        if (n.proximo == n.filhos.size()) {
            pilha.pop_back();
            if (!caminho.isEmpty()) caminho.removeLast();
            continue;
        }
        const NoArvore* no = n.filhos[n.proximo++];
        caminho.append(no->Texto());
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
    Tabela t = TabelaFolhas(arvore ? FolhasArvore(*arvore, locale) : QList<Folha>{});
    t.Titulo = titulo;
    t.Arquivo = arquivo;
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
             {}};
    QLocale numeros = locale;
    numeros.setNumberOptions(QLocale::OmitGroupSeparator);
    t.Linhas.reserve(itens.size());
    for (const ItemPrevisao& i : itens) {
        const PontoSerie& u = i.Ultimo;
        const QDateTime cruza = DataHoraDeDia(i.DataCruzamento);
        const double pc = double(u.Valor) / double(u.Alarme_2) * 100.0;
        const bool passou = i.DiasParaCritico < 0;
        QString data =
            cruza.isValid() ? locale.toString(cruza.date(), QLocale::ShortFormat) : QString();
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
    if (const auto itens = CortaHorizonte(v.Previsao, horizonte, r2Minimo); !itens.isEmpty())
        t.append(TabelaPrevisao(itens, locale));
    return t;
}

QList<Tabela> TabelasVistas(const Vistas& v, const QLocale& locale, double horizonte,
                            double r2Minimo) {
    const Estatistica& e = v.estatistica;
    return {
        TabelaEstatistica(e.GridEsta),
        TabelaArvore(v.TreeListDetalhe.get(), QStringLiteral("Detalhes"),
                     QStringLiteral("Detalhes"), locale),
        TabelaMaquinasCriticas(v),
        TabelaMaquinasAlerta(v),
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
