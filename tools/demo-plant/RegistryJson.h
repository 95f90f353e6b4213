#pragma once

#include "JsonText.h"
#include "MachineData.h"

namespace qb::demo {

class Random;

// Writes the registry file of a machine into j (which is reset first): the
// registration table with its bold flags, the collection period (absent when
// the machine has none), the analyst's diagnosis and actions matching the
// machine's state, and an unsorted history.
void WriteRegistryJson(const MachineSpec& m, const MachineData& d, const DemoOptions& o,
                       JsonText& j, Random& r);

} // namespace qb::demo
