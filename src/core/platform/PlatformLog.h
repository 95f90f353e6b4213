#pragma once

#include <QLoggingCategory>

namespace qb::core {

// Diagnostics of the platform layer. Silent unless asked for, for instance
// with QT_LOGGING_RULES="quelbrim.watch=true":
//  - quelbrim.watch: folders that cannot be watched, events lost by the
//    system, polling started alongside (warnings); watches set up (debug).
Q_DECLARE_LOGGING_CATEGORY(lcWatch)

} // namespace qb::core
