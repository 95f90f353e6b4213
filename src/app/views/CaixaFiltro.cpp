/*
 * A line edit that turns its text into a FiltroPalavras and reports changes. Typing restarts a
 * single-shot timer. aplica runs from the timer, from Enter or from an emptied text. It emits
 * filtroMudou only when the filter differs, and ativoMudou only when the filter switched between
 * empty and non-empty.
 */
#include "views/CaixaFiltro.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>

namespace qb::app {

CaixaFiltro::CaixaFiltro(QWidget* aba, QWidget* parent) : QLineEdit(parent) {
    setPlaceholderText(QStringLiteral("Filtrar…"));
    setToolTip(QStringLiteral("Mostra só as linhas com todas as palavras digitadas, sem "
                              "distinguir maiúsculas nem acentos (Ctrl+F; Esc limpa)"));
    setClearButtonEnabled(true);
    setMaximumWidth(320);
    m_pausa.setSingleShot(true);
    m_pausa.setInterval(kPausaMs);
    connect(&m_pausa, &QTimer::timeout, this, &CaixaFiltro::aplica);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            aplica(); // the clear button and Esc act at once
        else
            m_pausa.start();
    });
    // Parented to the tab page, so the shortcut follows that page's visibility.
    auto* atalho = new QShortcut(QKeySequence::Find, aba);
    connect(atalho, &QShortcut::activated, this, [this] {
        setFocus(Qt::ShortcutFocusReason);
        selectAll();
    });
}

void CaixaFiltro::aplica() {
    // Stopping the timer keeps a pending pause from running aplica again after Enter.
    m_pausa.stop();
    core::FiltroPalavras f(text());
    // Text that yields an equal filter, such as one extra blank, emits nothing.
    if (f == m_filtro) return;
    const bool estava = ativo();
    m_filtro = std::move(f);
    Q_EMIT filtroMudou(m_filtro);
    if (estava != ativo()) Q_EMIT ativoMudou(ativo());
}

QWidget* CaixaFiltro::emBarra() {
    auto* barra = new QWidget;
    auto* l = new QHBoxLayout(barra);
    l->setContentsMargins(4, 3, 4, 3);
    l->addWidget(this, 1);
    // The stretch keeps the box, at most 320 pixels wide, at the left.
    l->addStretch(1);
    return barra;
}

void CaixaFiltro::keyPressEvent(QKeyEvent* e) {
    // Esc with text clears it, which applies at once through textChanged; on an empty box the key
    // goes on to QLineEdit.
    if (e->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        aplica();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

} // namespace qb::app
