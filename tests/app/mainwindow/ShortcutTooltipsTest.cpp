// A button that answers a key says so in its tooltip, e.g. "... (F5)": the
// only place in the window where a user can learn the shortcut.
#include "mainwindow/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace qb::app;

TEST(ShortcutTooltips, EveryButtonWithAKeyNamesItInItsTooltip) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication::setApplicationName(QStringLiteral("Quelbrim"));
    MainWindow w(QString{});

    std::set<QString> teclas;
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        const QString tecla = b->shortcut().toString(QKeySequence::NativeText);
        if (tecla.isEmpty()) continue;
        teclas.insert(tecla);
        EXPECT_TRUE(b->toolTip().endsWith(QStringLiteral(" (%1)").arg(tecla)))
            << b->objectName().toStdString() << ": '" << b->toolTip().toStdString() << "'";
    }
    // The keys the README lists.
    for (const char* tecla : {"F5", "Ctrl++", "Ctrl+-"})
        EXPECT_TRUE(teclas.count(QLatin1String(tecla))) << tecla;
}
