#pragma once

#include "JsonText.h"
#include "MachineData.h"

namespace qb::demo {

class Random;

// Writes one measurement file of a machine into j (which is reset first).
// Random only picks how each number is spelled when the machine mixes styles.
void WriteMeasurementJson(const MachineSpec& m, const MeasurementFile& file, JsonText& j,
                          Random& r);

} // namespace qb::demo
