#include "platform/PlatformLog.h"

namespace qb::core {

// Only critical messages by default, and none is ever written: silent.
Q_LOGGING_CATEGORY(lcWatch, "quelbrim.watch", QtCriticalMsg)

} // namespace qb::core
