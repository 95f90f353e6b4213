#pragma once

#include <QLocale>

class QTranslator;

namespace qb::app {

// Installs Qt's own translations (the qtbase catalogue: standard buttons, file
// and folder dialogs, context menus of text boxes, key names) for locale's
// languages, read from Qt's translations folder. The window's own texts are
// Portuguese already; this makes Qt's texts beside them follow the user.
// Returns the installed translator, owned by the application object, or null
// when no catalogue matches the locale or the translations package is
// missing: Qt's texts then stay in English. Needs the application object.
QTranslator* installQtTranslations(const QLocale& locale);

} // namespace qb::app
