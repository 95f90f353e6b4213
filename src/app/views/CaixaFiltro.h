#pragma once

#include "trees/FiltroPalavras.h"

#include <QLineEdit>
#include <QTimer>

namespace qb::app {

// The filter box of a tab with lists or trees. Ctrl+F anywhere in the tab's
// window focuses the box of the tab shown (a hidden tab's shortcut is
// inactive); Esc clears it. Typing is applied once it pauses for
// kPausaMs, so a long list is not filtered again for every key; clearing
// applies at once.
class CaixaFiltro : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaFiltro)
public:
    static constexpr int kPausaMs = 150;

    // aba: the tab page whose Ctrl+F focuses this box.
    explicit CaixaFiltro(QWidget* aba, QWidget* parent = nullptr);

    const core::FiltroPalavras& filtro() const { return m_filtro; }
    bool ativo() const { return !m_filtro.Vazio(); }
    // Applies what is typed now, without waiting for the pause.
    void aplica();

    // The title of a tab while its filter is on or off.
    static QString tituloAba(const QString& titulo, bool ativo) {
        return ativo ? titulo + QStringLiteral(" (filtrado)") : titulo;
    }

    // A thin bar holding the box at its left, to stack above a tab's lists.
    QWidget* emBarra();

Q_SIGNALS:
    // The words changed (not on blanks or letters that fold alike).
    void filtroMudou(const core::FiltroPalavras& filtro);
    void ativoMudou(bool ativo);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QTimer m_pausa;
    core::FiltroPalavras m_filtro;
};

} // namespace qb::app
