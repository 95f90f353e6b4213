#pragma once

#include <QWidget>
#include <functional>

namespace qb::app {

// Stacks panels top to bottom and sizes them with a rule of the tab: the rule
// gets the available height and returns each panel's height; the first panel
// given -1 (or left out) takes what remains.
class PilhaPaineis : public QWidget {
    Q_OBJECT
public:
    using Regra = std::function<QList<int>(int alturaDisponivel)>;
    PilhaPaineis(QList<QWidget*> paineis, Regra regra, QWidget* parent = nullptr);
    QList<QWidget*> paineis() const { return m_paineis; }
    void reaplica();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QList<QWidget*> m_paineis;
    Regra m_regra;
};

} // namespace qb::app
