#pragma once

#include <QString>

namespace qb::core {

// The per-user settings folder, with a trailing separator: the local
// application-data folder (on Linux $XDG_CONFIG_HOME, by default ~/.config),
// then "Drevanto" and the application title. Empty when the system names no
// such folder. The folder is not created here.
QString PastaConfiguracao(const QString& titulo = QStringLiteral("Quelbrim"));

// The settings file: the settings folder (a trailing separator added when it
// has none), the title and ".ini". With no settings folder this is a file in
// the root folder of the current drive (on Linux, the file system root).
QString ArquivoConfiguracao(const QString& pasta,
                            const QString& titulo = QStringLiteral("Quelbrim"));

} // namespace qb::core
