#pragma once

#include "PlantPlan.h"

#include <QByteArray>

namespace qb::demo {

class Random;

// A 320 x 240 JPEG (quality 80) of a stylised machine of its kind with
// its folder name. Empty when the JPEG writer is not available. Needs a
// QGuiApplication for the text.
QByteArray DrawMachinePhoto(const MachineSpec& m, Random& r);

} // namespace qb::demo
