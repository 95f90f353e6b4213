/*
 * Serialises one measurement file of a planned machine as JSON text. The nesting is machine, then
 * channels, then techniques; each technique holds either one undated band list or one dated entry
 * per collection, with its rotation and bands. WriteMeasurementJson walks the file's channels and
 * techniques and calls Bands for each band list, and Bands calls Value for every value and alarm
 * limit. In this file the Random stream is used only inside Value under the Mixed style, so the
 * number of draws grows with the number of values written.
 */
#include "MeasurementJson.h"

#include "NumberText.h"
#include "Random.h"

namespace qb::demo {

namespace {

// A value or limit as a JSON number, a string with decimal comma, or a string
// with decimal point: all three read as the same number.
void Value(JsonText& j, std::int64_t scaled, int decimals, ValueStyle style, Random& r) {
    // Spelling 0 writes a bare JSON number, 1 a string with a decimal comma and 2 a string with a
    // decimal point; the Numbers style stays at 0 without drawing.
    int spelling = 0;
    if (style == ValueStyle::CommaStrings) spelling = 1;
    if (style == ValueStyle::Mixed) {
        const double x = r.Real();
        // Mixed draws once per value: below 0.5 a number, from 0.5 to 0.8 a comma string, from 0.8
        // a point string, which gives shares of roughly 50/30/20 percent.
        spelling = x < 0.5 ? 0 : x < 0.8 ? 1 : 2;
    }
    if (spelling == 0)
        j.Raw(DecimalText(scaled, decimals));
    else
        j.String(DecimalText(scaled, decimals, spelling == 1 ? ',' : '.'));
}

void Bands(JsonText& j, const MachineSpec& m, const TechniqueSeries& t, std::size_t f, Random& r) {
    j.BeginArray();
    for (const BandSeries& b : t.bands) {
        // Limits start from the band's own alarm levels, and a band without limits replaces them
        // according to its noLimit style.
        std::int64_t a1 = b.alarm1, a2 = b.alarm2;
        if (!b.limited) {
            // Both zeroes the two limits and OnlyFirst zeroes only the second. Negative sets both
            // to minus one unit in the band's scale: with two decimals that is -100, which Value
            // prints as -1.
            switch (b.noLimit) {
            case LimitStyle::Both:
                a1 = a2 = 0;
                break;
            case LimitStyle::OnlyFirst:
                a2 = 0;
                break;
            case LimitStyle::Negative:
                a1 = a2 = -Scale(b.decimals);
                break;
            }
        }
        j.BeginObject().Key("Nome_da_Banda").String(b.name);
        j.Key("Valor");
        // f selects the collection, so an undated technique, called with 0, only ever writes
        // values[0].
        Value(j, b.values[f], b.decimals, m.values, r);
        j.Key("Alarme_1");
        Value(j, a1, b.decimals, m.values, r);
        j.Key("Alarme_2");
        Value(j, a2, b.decimals, m.values, r);
        j.EndObject();
    }
    j.EndArray();
}

} // namespace

void WriteMeasurementJson(const MachineSpec& m, const MeasurementFile& file, JsonText& j,
                          Random& r) {
    // Reset with the file's own indented flag, so a JsonText reused across files starts over for
    // each one.
    j.Reset(file.indented);
    j.BeginObject();
    // The machine name is the folder name upper-cased through UpperName, the same way the registry
    // file names are formed.
    j.Key("Maquina").String(UpperName(m.folder));
    j.Key("Versao").String("3.2");
    j.Key("Canais").BeginArray();
    for (const ChannelSeries& ch : file.channels) {
        j.BeginObject();
        j.Key("Nome_do_Canal").String(ch.name);
        j.Key("Sensor").String(ch.sensor);
        j.Key("Medidas").BeginArray();
        for (const TechniqueSeries& t : ch.techniques) {
            j.BeginObject();
            j.Key("Norma_da_Medida").String(t.name);
            j.Key("Unidade").String(t.unit);
            // An undated technique gets its Bandas array directly under the technique, with no
            // Data array of collections.
            if (t.undated) {
                j.Key("Bandas");
                Bands(j, m, t, 0, r);
            } else {
                j.Key("Data").BeginArray();
                // file.days and file.minutes are indexed by f, so both must hold at least t.count
                // entries.
                for (int f = 0; f < t.count; ++f) {
                    // The collection time is the file's day and minute plus the technique's own
                    // minute offset, passed through CollectionDate and then printed with
                    // ShortestText.
                    const std::string date = ShortestText(CollectionDate(
                        file.days[std::size_t(f)], file.minutes[std::size_t(f)] + t.minutes));
                    j.BeginObject().Key("Data");
                    // datesAsText writes the same digits as a JSON string instead of a number.
                    if (m.datesAsText)
                        j.String(date);
                    else
                        j.Raw(date);
                    // Rotation wobbles by -5 to +5 around file.rpm, because for non-negative f and
                    // minutes the remainder runs from 0 to 10. For example, f=2 and minutes=3 give
                    // 17 % 11 = 6, so rpm+1.
                    j.Key("Rotacao").Int(file.rpm + (f * 7 + t.minutes) % 11 - 5);
                    j.Key("Bandas");
                    Bands(j, m, t, std::size_t(f), r);
                    j.EndObject();
                }
                j.EndArray();
            }
            j.EndObject();
        }
        j.EndArray();
        j.EndObject();
    }
    j.EndArray();
    j.EndObject();
    // The file ends with CRLF after the closing brace.
    j.Raw("\r\n");
}

} // namespace qb::demo
