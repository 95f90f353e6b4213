// A button that answers a key says so in its tooltip, e.g. "... (F5)": the
// only place in the window where a user can learn the shortcut.
#include "mainwindow/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QShortcut>
#include <QTabWidget>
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

// The manual page says how many tabs there are and lists every key the
// window answers, Esc of the filter boxes included.
TEST(ShortcutTooltips, TheManualPageNamesTheTabsAndEveryKey) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication::setApplicationName(QStringLiteral("Quelbrim"));
    MainWindow w(QString{});
    QFile f(QStringLiteral(QB_MANPAGE));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << QB_MANPAGE;
    const QString man = QString::fromUtf8(f.readAll());

    const char* numeros[] = {"Zero", "One", "Two",   "Three", "Four", "Five",
                             "Six",  "Seven", "Eight", "Nine", "Ten"};
    ASSERT_LT(w.PageControl->count(), 11);
    EXPECT_TRUE(man.contains(QStringLiteral("%1 tabs").arg(numeros[w.PageControl->count()])));

    std::set<QString> teclas{QStringLiteral("Esc")};
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
        teclas.insert(b->shortcut().toString(QKeySequence::PortableText));
    for (const QShortcut* s : w.findChildren<QShortcut*>())
        teclas.insert(s->key().toString(QKeySequence::PortableText));
    teclas.erase(QString());
    EXPECT_GE(teclas.size(), 6u);
    for (QString t : teclas) {
        t.replace(u'-', QStringLiteral("\\-")); // as roff spells a minus
        EXPECT_TRUE(man.contains(QStringLiteral("\n.B %1\n").arg(t))) << t.toStdString();
    }
}
