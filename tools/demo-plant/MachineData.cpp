#include "MachineData.h"

#include "NumberText.h"
#include "Random.h"

#include <algorithm>
#include <cmath>

namespace qb::demo {

namespace {

struct BandDef {
    const char* name;
    double alarm1; // typical alert limit in the technique's unit
};

struct TechniqueDef {
    const char* name;
    const char* unit;
    int decimals;
    std::vector<BandDef> bands; // the first 3 to 6 are used
};

const std::vector<TechniqueDef>& Techniques() {
    static const std::vector<TechniqueDef> t = {
        {"Velocidade",
         "mm/s",
         2,
         {{"RMS", 4.5},
          {"Pico", 7.1},
          {"1xRPM", 3.5},
          {"2xRPM", 2.2},
          {"3xRPM", 1.4},
          {"Folga", 1.1}}},
        {"Aceleração",
         "g",
         3,
         {{"RMS", 1.5},
          {"Pico", 5.0},
          {"Rolamento", 0.8},
          {"Engrenamento", 1.2},
          {"Alta Frequência", 0.6},
          {"Cavitação", 0.9}}},
        {"Envelope",
         "gE",
         3,
         {{"RMS", 0.5},
          {"Pico", 2.0},
          {"BPFO", 0.25},
          {"BPFI", 0.25},
          {"BSF", 0.2},
          {"FTF", 0.15}}},
    };
    return t;
}

const std::vector<std::string> kNamedChannels = {
    "Mancal LA",     "Mancal LOA",           "Motor LA", "Motor LOA", "Redutor Entrada",
    "Redutor Saída", "Mancal Intermediário", "Base"};

std::string NumericChannel(int k) {
    return std::to_string(k / 3 + 1) + "HVA"[k % 3];
}

enum class Target { Normal, Alert, Critical };
enum class Trend { Stable, Rising, Repaired };

struct Slot {
    std::size_t file, channel, technique, band;
};

std::string FileName(int style, int n, const std::string& upperFolder,
                     const std::string& firstChannel, Random& r) {
    static const std::vector<std::string> kExt = {".json", ".json", ".json", ".JSON", ".Json"};
    const std::string ext = r.Pick(kExt);
    std::string nn = std::to_string(n);
    if (n < 10) nn.insert(0, 1, '0');
    switch (style) {
    case 0:
        return "Rota " + nn + ext;
    case 1:
        return "Coleta " + firstChannel + ext;
    case 2:
        return "medicoes_" + std::to_string(n) + ext;
    default:
        return upperFolder + "_" + std::to_string(n) + ext;
    }
}

// Scaled values of one band, newest first, ending in the target class.
void DrawValues(BandSeries& b, Target target, int count, Random& r) {
    const double a1 = double(b.alarm1), a2 = double(b.alarm2);
    const double k = a2 / a1;
    double r0 = 0;
    switch (target) {
    case Target::Normal:
        r0 = r.Real(0.25, 0.85);
        break;
    case Target::Alert:
        r0 = r.Real(1.08, std::max(1.1, 0.92 * k));
        break;
    case Target::Critical:
        r0 = r.Real(1.08 * k, 1.6 * k);
        break;
    }
    if (!b.limited) r0 = r.Real(0.2, 1.3);
    Trend trend = Trend::Stable;
    if (target != Target::Normal)
        trend = r.Chance(0.8) ? Trend::Rising : Trend::Stable;
    else if (count >= 3 && r.Chance(0.06))
        trend = Trend::Repaired;
    else if (r.Chance(0.25))
        trend = Trend::Rising;
    const double growth = r.Real(0.35, 0.75);
    const int repairedAt = r.Between(1, std::max(1, count - 1));

    b.values.resize(std::size_t(count));
    for (int f = 0; f < count; ++f) {
        double ratio = r0;
        if (f > 0) {
            switch (trend) {
            case Trend::Stable:
                ratio = r0 * r.Real(0.85, 1.15);
                break;
            case Trend::Rising:
                ratio = r0 * (1 - growth * f / std::max(1, count - 1)) * r.Real(0.94, 1.06);
                break;
            case Trend::Repaired:
                ratio = f < repairedAt ? r0 * r.Real(0.85, 1.15) : k * r.Real(0.9, 1.3);
                break;
            }
        }
        b.values[std::size_t(f)] = std::max<std::int64_t>(1, std::llround(ratio * a1));
    }
    if (!b.limited) return;
    // Keep the newest value strictly on its side of the limits after rounding.
    std::int64_t& v = b.values[0];
    switch (target) {
    case Target::Normal:
        v = std::min(v, b.alarm1 - 1);
        break;
    case Target::Alert:
        v = std::clamp(v, b.alarm1 + 1, b.alarm2 - 1);
        break;
    case Target::Critical:
        v = std::max(v, b.alarm2 + 1);
        break;
    }
}

} // namespace

double CollectionDate(int day, int minutes) {
    return double(day) + double(minutes) / 1440.0;
}

MachineData DrawMachineData(const MachineSpec& m, const DemoOptions& o, Random& r) {
    MachineData d;
    const int today = int(std::floor(o.now));
    const int interval = m.periodDays > 0 ? m.periodDays : 30;
    const int fileCount = r.Between(std::max(1, o.filesPerMachine - 1), o.filesPerMachine + 1);
    const bool namedChannels = r.Chance(0.4);
    const int nameStyle = r.Between(0, 3);
    const std::string upperFolder = UpperName(m.folder);
    int channelIndex = 0;
    d.backupCopy = r.Chance(0.03);

    std::vector<Slot> slots; // the bands with limits, in file order
    for (int f = 0; f < fileCount; ++f) {
        MeasurementFile file;
        file.indented = r.Chance(0.75);
        file.rpm = r.Pick<int>({880, 1180, 1750, 1780, 3560});

        // Collection days: the newest one places the machine in or out of its period.
        int lag = r.Between(1, 120);
        if (m.period == PeriodKind::InTime) lag = r.Between(1, m.periodDays - 1);
        if (m.period == PeriodKind::Overdue) {
            lag = (f == 0 || r.Chance(0.5)) ? m.periodDays + r.Between(2, 60)
                                            : r.Between(1, m.periodDays - 1);
            if (f == 0 && r.Chance(0.15)) lag = r.Between(200, 700);
        }
        int day = today - lag;
        for (int k = 0; k < o.measurements; ++k) {
            file.days.push_back(day);
            file.minutes.push_back(r.Between(7 * 60, 16 * 60 + 30));
            const int jitter = interval / 5;
            day -= std::max(1, interval + r.Between(-jitter, jitter));
        }
        d.newestDay = f == 0 ? file.days[0] : std::max(d.newestDay, file.days[0]);

        const int channels = r.Between(1, 3);
        for (int c = 0; c < channels; ++c, ++channelIndex) {
            ChannelSeries ch;
            ch.name = namedChannels && channelIndex < int(kNamedChannels.size())
                          ? kNamedChannels[std::size_t(channelIndex)]
                          : NumericChannel(channelIndex);
            ch.sensor = "AC" + std::to_string(r.Between(100, 199)) + "-" + std::to_string(c + 1);
            const double roll = r.Real();
            std::vector<int> techs = roll < 0.35   ? std::vector<int>{0, 1}
                                     : roll < 0.55 ? std::vector<int>{0, 2}
                                                   : std::vector<int>{0, 1, 2};
            for (int t : techs) {
                const TechniqueDef& def = Techniques()[std::size_t(t)];
                TechniqueSeries tech;
                tech.name = def.name;
                tech.unit = def.unit;
                tech.undated = !(f == 0 && c == 0 && t == 0) && r.Chance(0.04);
                tech.count = tech.undated ? 1
                             : r.Chance(0.8)
                                 ? o.measurements
                                 : r.Between(std::max(1, o.measurements / 2), o.measurements);
                tech.minutes = c * 4 + t;
                const int bands = r.Between(3, 6);
                for (int b = 0; b < bands; ++b) {
                    const BandDef& bd = def.bands[std::size_t(b)];
                    BandSeries band;
                    band.name = bd.name;
                    band.decimals = def.decimals;
                    const double a1 = bd.alarm1 * r.Pick<double>({0.8, 1, 1, 1.25, 1.6});
                    const double ratio = r.Pick<double>({1.5, 1.6, 2, 2, 2.5});
                    band.alarm1 = std::llround(a1 * double(Scale(def.decimals)));
                    band.alarm2 = std::max<std::int64_t>(band.alarm1 + 2,
                                                         std::llround(double(band.alarm1) * ratio));
                    band.limited = m.state != core::SemAlarme && !r.Chance(0.05);
                    const double s = r.Real();
                    band.noLimit = s < 0.7   ? LimitStyle::Both
                                   : s < 0.9 ? LimitStyle::OnlyFirst
                                             : LimitStyle::Negative;
                    if (band.limited)
                        slots.push_back(
                            {std::size_t(f), std::size_t(c), ch.techniques.size(), std::size_t(b)});
                    tech.bands.push_back(std::move(band));
                }
                ch.techniques.push_back(std::move(tech));
            }
            file.channels.push_back(std::move(ch));
        }
        file.name = FileName(nameStyle, f + 1, upperFolder, file.channels[0].name, r);
        d.files.push_back(std::move(file));
    }

    // A machine meant to be alarmed needs at least one band with limits.
    if (slots.empty() && m.state != core::SemAlarme) {
        d.files[0].channels[0].techniques[0].bands[0].limited = true;
        slots.push_back({0, 0, 0, 0});
    }

    // Alarmed bands: the first one drawn sets the machine's state; the others
    // tend to sit on the same channel, as a real defect shows on several bands.
    std::vector<Target> targets(slots.size(), Target::Normal);
    auto choose = [&](Target t, int n) {
        for (int i = 0; i < n; ++i) {
            std::vector<std::size_t> free, near;
            for (std::size_t s = 0; s < slots.size(); ++s)
                if (targets[s] == Target::Normal) free.push_back(s);
            if (free.empty()) return;
            std::size_t pick = r.Pick(free);
            if (!d.worstBand.empty() && r.Chance(0.6)) {
                for (std::size_t s : free)
                    if (d.files[slots[s].file].channels[slots[s].channel].name == d.worstChannel)
                        near.push_back(s);
                if (!near.empty()) pick = r.Pick(near);
            }
            targets[pick] = t;
            if (d.worstBand.empty()) {
                const Slot& s = slots[pick];
                const ChannelSeries& ch = d.files[s.file].channels[s.channel];
                d.worstChannel = ch.name;
                d.worstTechnique = ch.techniques[s.technique].name;
                d.worstBand = ch.techniques[s.technique].bands[s.band].name;
            }
        }
    };
    if (m.state == core::Critico) {
        choose(Target::Critical, r.Between(1, 2));
        choose(Target::Alert, r.Between(0, 2));
    } else if (m.state == core::Alerta) {
        choose(Target::Alert, r.Between(1, 3));
    }

    std::size_t next = 0;
    for (std::size_t f = 0; f < d.files.size(); ++f)
        for (std::size_t c = 0; c < d.files[f].channels.size(); ++c)
            for (std::size_t t = 0; t < d.files[f].channels[c].techniques.size(); ++t) {
                TechniqueSeries& tech = d.files[f].channels[c].techniques[t];
                for (std::size_t b = 0; b < tech.bands.size(); ++b) {
                    BandSeries& band = tech.bands[b];
                    const bool isSlot = next < slots.size() && slots[next].file == f &&
                                        slots[next].channel == c && slots[next].technique == t &&
                                        slots[next].band == b;
                    const Target target = isSlot ? targets[next] : Target::Normal;
                    if (isSlot) ++next;
                    DrawValues(band, target, tech.count, r);
                }
            }
    return d;
}

} // namespace qb::demo
