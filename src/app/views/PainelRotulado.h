#pragma once

#include <QColor>
#include <QWidget>

namespace qb::app {

class VerticalLabel;

// A panel with a vertical caption at its left edge and one content widget.
class PainelRotulado : public QWidget {
    Q_OBJECT
public:
    PainelRotulado(const QString& caption, const QColor& color, QWidget* content,
                   QWidget* parent = nullptr);
    VerticalLabel* rotulo() const { return m_rotulo; }
    QWidget* conteudo() const { return m_conteudo; }

private:
    VerticalLabel* m_rotulo;
    QWidget* m_conteudo;
};

} // namespace qb::app
