#pragma once

#include "PlantPlan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qb::demo {

class Random;

enum class LimitStyle { Both, OnlyFirst, Negative }; // how a band without limits writes them

struct BandSeries {
    std::string name;
    int decimals = 2;
    std::int64_t alarm1 = 0, alarm2 = 0;   // scaled by 10^decimals
    bool limited = true;                   // false: the band classifies as SemAlarme
    LimitStyle noLimit = LimitStyle::Both; // used when !limited
    std::vector<std::int64_t> values;      // scaled, newest first
};

struct TechniqueSeries {
    std::string name;
    std::string unit;
    bool undated = false; // one band list, no "Data" list
    int count = 0;        // measurements written (1 when undated)
    int minutes = 0;      // offset from the collection time of the file
    std::vector<BandSeries> bands;
};

struct ChannelSeries {
    std::string name;
    std::string sensor;
    std::vector<TechniqueSeries> techniques;
};

struct MeasurementFile {
    std::string name;
    bool indented = true;
    std::vector<int> days;    // collection days, newest first
    std::vector<int> minutes; // time of day of each collection
    int rpm = 1780;
    std::vector<ChannelSeries> channels;
};

// The measurements of one machine, drawn so that its newest bands end in the
// machine's planned state, with values that trend towards that state.
struct MachineData {
    std::vector<MeasurementFile> files;
    bool backupCopy = false; // the first file also lies beside as "<name>.bak"
    int newestDay = 0;       // newest collection day over all files
    // The band that sets the machine's state, for the analyst's diagnosis.
    std::string worstChannel, worstTechnique, worstBand;
};

MachineData DrawMachineData(const MachineSpec& m, const DemoOptions& o, Random& r);

// The day number of a collection as written in "Data".
double CollectionDate(int day, int minutes);

} // namespace qb::demo
