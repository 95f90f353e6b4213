#include "registry/FrontTracker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace qb::app {

FrontTracker::FrontTracker(QWidget* principal, QWidget* secundaria)
    : QObject(principal), m_principal(principal), m_secundaria(secundaria) {
    // Presses are watched on the main window's native window, which sees each
    // one once, before it is delivered (and propagated) to its widgets.
    qApp->installEventFilter(this);
}

bool FrontTracker::naFrente() const {
    if (!m_secundaria->isVisible() || m_secundaria->isMinimized()) return false;
    return m_secundaria->isActiveWindow() || m_naPressao;
}

bool FrontTracker::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (o == m_secundaria) m_ultimaAtiva = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        if (o->isWindowType() && o == m_principal->windowHandle()) {
            m_naPressao = m_ultimaAtiva || m_secundaria->isActiveWindow();
            m_ultimaAtiva = false;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}

} // namespace qb::app
