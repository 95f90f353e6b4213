#pragma once

#include <QObject>

class QWidget;

namespace qb::app {

// Whether a secondary window (the registry window) was in front of the main
// window when the user last pressed a key or a mouse button on the main
// window. It cannot be read at the press itself: the window manager makes the
// main window active, and raises it, before the press reaches it. So the
// secondary window counts as in front from its activation until the first
// press on the main window after it, and that press still sees it in front;
// any later press on the main window (which raised it above) sees it behind.
// Both windows must outlive the tracker (make it a child of one of them).
class FrontTracker : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrontTracker)
public:
    FrontTracker(QWidget* principal, QWidget* secundaria);

    // The secondary window is shown and either active now or was in front at
    // the main window's latest press.
    bool naFrente() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* m_principal;
    QWidget* m_secundaria;
    bool m_ultimaAtiva = false; // active last, and no press on the main window since
    bool m_naPressao = false;   // in front at the main window's latest press
};

} // namespace qb::app
