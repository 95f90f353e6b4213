#pragma once

#include "FileOutput.h"
#include "model/EstadoAlarme.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace qb::demo {

struct DemoOptions {
    QString outDir;
    int machines = 40;
    std::uint64_t seed = 1;
    int filesPerMachine = 3;
    int measurements = 10;
    double now = 0; // day number
    bool photos = true;
};

enum class Numbering { Padded, Plain, FirstBare }; // "Bomba 02", "Prensa 3", "Motor Principál"
enum class Drawing { Motor, Pump, Fan, Press, Compressor, Gearbox, Drum, Conveyor, Tower };

struct MachineKind {
    const char* name;
    Numbering numbering;
    Drawing drawing;
    const char* tag;         // prefix of the plant tag, "BB-02"
    const char* description; // first registration line
};
const std::vector<MachineKind>& Kinds();

enum class RegistryKind { Own, OldStyle, Missing }; // "<FOLDER>.CDT1", "Cadastro.CDT1", none
enum class PeriodKind { None, InTime, Overdue };
enum class ValueStyle { Numbers, CommaStrings, Mixed };

// Everything decided about one machine before its files are drawn. The mix of
// states, periods and encodings is dealt out over the plant in fixed shares,
// so even a small plant shows every case.
struct MachineSpec {
    int index = 0;
    std::vector<std::string> area;           // grouping folders from the root (may be none)
    std::string folder;                      // the machine folder's name
    int kind = 0;                            // into Kinds()
    int number = 1;                          // within its kind and area
    core::EstadoAlarme state = core::Normal; // what its newest measurements end in
    RegistryKind registry = RegistryKind::Own;
    PeriodKind period = PeriodKind::InTime;
    int periodDays = 0; // 0 when the registry has no "PeriodoColeta"
    Encoding filesEncoding = Encoding::Latin1;
    Encoding registryEncoding = Encoding::Latin1;
    bool datesAsText = false; // "Data" written as numeric strings
    ValueStyle values = ValueStyle::Numbers;
    std::uint64_t seed = 0; // the machine's own stream
};

std::vector<MachineSpec> PlanPlant(const DemoOptions& o);

// Upper-cases a UTF-8 text as the scan does with folder names (every letter,
// accents kept), for the registry file names the generator writes.
std::string UpperName(const std::string& s);

} // namespace qb::demo
