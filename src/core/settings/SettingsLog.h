#pragma once

#include <QLoggingCategory>

namespace qb::core {

// Diagnostics of the settings file. Silent unless asked for, for instance
// with QT_LOGGING_RULES="quelbrim.settings=true":
//  - quelbrim.settings: files that cannot be read or written, values refused
//    (warnings); a held file read again because it changed on disk (debug).
Q_DECLARE_LOGGING_CATEGORY(lcSettings)

} // namespace qb::core
