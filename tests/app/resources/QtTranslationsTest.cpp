// Qt's own texts (standard buttons, the folder dialog, a text box's context
// menu) follow the locale once its translations are installed.
#include "resources/QtTranslations.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace qb::app {
namespace {

struct Textos {
    QString cancelar; // QMessageBox's standard Cancel button
    QString examinar; // the folder dialog's "Look in:" label
    QStringList menu; // a text box's context menu, without the keys
};

Textos textosDoQt() {
    Textos t;
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    t.cancelar = box.button(QMessageBox::Cancel)->text();
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    if (auto* rotulo = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel")))
        t.examinar = rotulo->text();
    QLineEdit edit(QStringLiteral("x"));
    edit.selectAll();
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) t.menu << a->text().section(u'\t', 0, 0);
    return t;
}

TEST(QtTranslations, QtTextsFollowTheLocale) {
    const Textos ingles = textosDoQt();
    ASSERT_EQ(ingles.cancelar, QStringLiteral("Cancel"));
    ASSERT_EQ(ingles.examinar, QStringLiteral("Look in:"));
    // The menu's entries carry no names: "Copy" is found by its place.
    const qsizetype copia = ingles.menu.indexOf(QStringLiteral("&Copy"));
    ASSERT_GE(copia, 0) << ingles.menu.join(u',').toStdString();

    struct Caso {
        QLocale locale;
        QString cancelar, examinar, copiar;
    };
    const Caso casos[] = {
        {QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("Cancelar"),
         QStringLiteral("Procurar em:"), QStringLiteral("&Copiar")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("Abbrechen"),
         QStringLiteral("Suchen in:"), QStringLiteral("&Kopieren")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QTranslator* t = installQtTranslations(c.locale);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->parent(), QCoreApplication::instance());
        const Textos traduzidos = textosDoQt();
        QCoreApplication::removeTranslator(t);
        delete t;
        EXPECT_EQ(traduzidos.cancelar, c.cancelar);
        EXPECT_EQ(traduzidos.examinar, c.examinar);
        EXPECT_EQ(traduzidos.menu.value(copia), c.copiar);
    }
    // Without a catalogue for the language nothing is installed and Qt's
    // texts stay English.
    EXPECT_EQ(installQtTranslations(QLocale(QLocale::Zulu, QLocale::SouthAfrica)), nullptr);
    EXPECT_EQ(textosDoQt().cancelar, QStringLiteral("Cancel"));
}

} // namespace
} // namespace qb::app
