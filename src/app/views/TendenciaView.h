#pragma once

#include "trend/Tendencia.h"
#include "views/TabelaCsv.h"

#include <QWidget>

class QDoubleSpinBox;
class QSpinBox;
class QSplitter;

namespace qb::app {

class Grade;
class TrendChart;

// Tab "Tendência": the trend chart of the node last asked for, above the
// plant's forecast ("Previsão") and the spin boxes that set its horizon and
// the least R² a forecast's line must reach.
class TendenciaView : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TendenciaView)
public:
    explicit TendenciaView(const QList<QIcon>& flags, QWidget* parent = nullptr);

    // The series under caminho (a band, or everything below a technique, point
    // or machine). One series whose own path is caminho is drawn as that band
    // with its limits and forecast; anything else as percentages of Alarme_2.
    void mostraSeries(const QString& caminho, const QList<core::SerieBanda>& series);
    // The plant's forecast, already cut to the horizon, in its order.
    void mostraPrevisao(const QList<core::ItemPrevisao>& itens);
    const QList<core::ItemPrevisao>& previsao() const { return m_itens; }

    int horizonte() const;
    // Sets the spin box (clamped to its range) without telling horizonteMudou.
    void setHorizonte(int dias);
    double r2Minimo() const;
    // Sets the spin box (clamped to 0..1) without telling r2MinimoMudou.
    void setR2Minimo(double r2);

    QList<TabelaCsv> tabelasCsv() const;

Q_SIGNALS:
    void horizonteMudou(int dias);
    void r2MinimoMudou(double r2);
    // A forecast row was clicked: that band's trend is wanted.
    void serieSolicitada(const QString& caminho);
    // Then also: the machine's name in the row (the header's text on the header row).
    void maquinaEscolhida(const QString& texto);
    // Something the tab was asked to write could not be written: why.
    void erro(const QString& texto);

private:
    TrendChart* ChartTendencia;
    Grade* GridPrevisao; // days, crossing, machine, point, technique, band, value, % of Alarme_2
    QSpinBox* SpinHorizonte;
    QDoubleSpinBox* SpinR2Minimo;
    QSplitter* SplitterTendencia;
    QList<core::ItemPrevisao> m_itens;
    QLocale m_localeItens; // the rows' texts were written in it
    bool m_temItens = false;
};

} // namespace qb::app
