#include "settings/SettingsLog.h"

namespace qb::core {

// Only critical messages by default, and none is ever written: silent.
Q_LOGGING_CATEGORY(lcSettings, "quelbrim.settings", QtCriticalMsg)

} // namespace qb::core
