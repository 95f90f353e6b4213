/*
 * Plans a demo plant from DemoOptions. PlanPlant first decides how many areas to create and deals
 * the machines over them by weight. It then deals each per-machine property independently over all
 * machines: alarm state, registry kind, collection period, encodings, date style and value style.
 * Last, it fills one MachineSpec per machine. Kinds and Areas are static tables, and the areas
 * refer into Kinds by index. Every draw comes from one Random seeded from o.seed, so the order of
 * the Deal and Pick calls fixes the plan; each machine also receives a seed made from o.seed and
 * its index.
 */
#include "PlantPlan.h"

#include "Random.h"
#include "loading/Varredura.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace qb::demo {

// AreaDef.kinds and MachineSpec.kind index into this list, so inserting or reordering entries
// changes every area's mix of machines.
const std::vector<MachineKind>& Kinds() {
    static const std::vector<MachineKind> k = {
        {"Bomba", Numbering::Padded, Drawing::Pump, "BB", "Bomba centrífuga de água de processo"},
        {"Bomba Hidráulica", Numbering::Padded, Drawing::Pump, "BH",
         "Bomba de pistões da unidade hidráulica"},
        {"Bomba de Incêndio", Numbering::FirstBare, Drawing::Pump, "BI",
         "Bomba principal da rede de hidrantes"},
        {"Bomba de Alimentação", Numbering::Padded, Drawing::Pump, "BA",
         "Bomba multiestágio de água de alimentação da caldeira"},
        {"Prensa", Numbering::Plain, Drawing::Press, "PR", "Prensa excêntrica de 250 t"},
        {"Motor Principál", Numbering::FirstBare, Drawing::Motor, "MP",
         "Motor de indução trifásico do acionamento principal"},
        {"Motor", Numbering::Padded, Drawing::Motor, "MT", "Motor de indução trifásico"},
        {"Ventilador Exaustor", Numbering::FirstBare, Drawing::Fan, "VE",
         "Ventilador centrífugo de exaustão de gases"},
        {"Ventilador de Tiragem", Numbering::Plain, Drawing::Fan, "VT",
         "Ventilador de tiragem induzida da caldeira"},
        {"Exaustor", Numbering::Padded, Drawing::Fan, "EX",
         "Exaustor do sistema de despoeiramento"},
        {"Compressor de Ar", Numbering::Padded, Drawing::Compressor, "CA",
         "Compressor de parafuso de ar comprimido"},
        {"Soprador", Numbering::Plain, Drawing::Compressor, "SP",
         "Soprador de lóbulos para aeração"},
        {"Torre de Resfriamento", Numbering::Plain, Drawing::Tower, "TR",
         "Ventilador da torre de resfriamento"},
        {"Redutor", Numbering::Padded, Drawing::Gearbox, "RD",
         "Redutor de engrenagens helicoidais"},
        {"Agitador", Numbering::Padded, Drawing::Gearbox, "AG", "Agitador do tanque de floculação"},
        {"Bobinadeira", Numbering::FirstBare, Drawing::Drum, "BO", "Bobinadeira de saída da linha"},
        {"Moinho de Bolas", Numbering::Plain, Drawing::Drum, "MB",
         "Moinho de bolas com acionamento por coroa e pinhão"},
        {"Britador", Numbering::Plain, Drawing::Press, "BR", "Britador de mandíbulas"},
        {"Esteira Transportadora", Numbering::Padded, Drawing::Conveyor, "TC",
         "Transportador de correia"},
        {"Centrífuga", Numbering::Plain, Drawing::Pump, "CF", "Centrífuga decantadora de lodo"},
    };
    return k;
}

namespace {

// A template area: the nested folder names of its path, the kinds that may appear in it, and its
// relative weight when machines are dealt.
struct AreaDef {
    std::vector<std::string> path; // empty: machines straight below the root
    std::vector<int> kinds;        // into Kinds()
    // Weights are relative to the other areas in use, so an area of 0.3 receives about a third of
    // what an area of 1.0 receives.
    double weight;
};

// Ordered so that a small plant already shows nesting and machines at the root.
const std::vector<AreaDef>& Areas() {
    // The kind numbers index Kinds(); for example, 4 is Prensa and 5 is Motor Principál.
    static const std::vector<AreaDef> a = {
        {{"Área de Prensas"}, {4, 5, 1, 7}, 1.0},
        {{"Utilidades"}, {10, 0, 12, 11}, 1.0},
        {{"Laminação", "Linha 2"}, {5, 13, 15, 7}, 1.0},
        {{}, {10, 2}, 0.3},
        {{"Tratamento de Água"}, {0, 14, 11, 19}, 1.0},
        {{"Laminação", "Linha 1"}, {5, 13, 15, 7, 0}, 1.0},
        {{"Moagem"}, {16, 17, 18, 13}, 1.0},
        {{"Caldeiraria"}, {8, 3, 9}, 1.0},
        {{"Embalagem"}, {18, 6, 10, 9}, 1.0},
        {{"Aciaria", "Forno Panela"}, {7, 0, 13}, 1.0},
        {{"Expedição"}, {18, 13, 6}, 1.0},
    };
    return a;
}

// Deals n items out in the given shares (cumulative rounding), each share at
// least once when n allows, in a shuffled order.
template <class T>
std::vector<T> Deal(int n, const std::vector<std::pair<T, double>>& shares, Random& r) {
    double total = 0;
    for (const auto& s : shares)
        total += s.second;
    std::vector<int> counts;
    double cum = 0;
    int given = 0;
    for (const auto& s : shares) {
        cum += s.second;
        // Each share ends at the rounded cumulative fraction of n, so the counts always add up to
        // n. With n=20 and three equal shares, upTo is 7, 13 and 20, which gives counts of 7, 6
        // and 7.
        const int upTo = int(std::lround(cum / total * n));
        counts.push_back(upTo - given);
        given = upTo;
    }
    // When n is at least the number of shares, every empty share takes one item from the current
    // largest count. For n=4 with shares 0.15/0.25/0.5/0.1, the counts 1,1,2,0 become 1,1,1,1.
    // With fewer items than shares, some values can stay absent.
    if (n >= int(shares.size()))
        for (int& c : counts)
            if (c == 0) {
                --*std::max_element(counts.begin(), counts.end());
                c = 1;
            }
    std::vector<T> out;
    out.reserve(std::size_t(n));
    for (std::size_t i = 0; i < shares.size(); ++i)
        out.insert(out.end(), counts[i], shares[i].first);
    // The shuffle spreads the values over positions; callers that want grouping sort afterwards.
    r.Shuffle(out);
    return out;
}

// The folder name follows the kind's numbering. Padded gives "Motor 03" (and "Motor 12"), Plain
// gives "Prensa 3", and FirstBare leaves number 1 bare ("Motor Principál") while numbering the
// rest ("Motor Principál 2").
std::string Folder(const MachineKind& k, int number) {
    const std::string base = k.name;
    switch (k.numbering) {
    case Numbering::Padded:
        return base + (number < 10 ? " 0" : " ") + std::to_string(number);
    case Numbering::Plain:
        return base + " " + std::to_string(number);
    case Numbering::FirstBare:
        return number == 1 ? base : base + " " + std::to_string(number);
    }
    return base;
}

} // namespace

std::string UpperName(const std::string& s) {
    return qb::core::MaiusculaNome(QString::fromStdString(s)).toStdString();
}

std::vector<MachineSpec> PlanPlant(const DemoOptions& o) {
    // The plan draws from its own stream, seeded by mixing o.seed with a constant rather than with
    // a machine index as the per-machine seeds below are.
    Random r(Random::Mix(o.seed, 0xA11A5ull));
    const int n = o.machines;

    // Areas: about eight machines each; past the list, the areas repeat inside
    // further plant units.
    const auto& defs = Areas();
    // One area per eight machines, rounded up and at least one: 40 machines give 5 areas and 100
    // give 13.
    const int areaCount = std::max(1, (n + 7) / 8);
    std::vector<std::vector<std::string>> paths;
    std::vector<const AreaDef*> areaDefs;
    std::vector<std::pair<int, double>> areaShares;
    for (int i = 0; i < areaCount; ++i) {
        // Past the eleven templates the list wraps, and the path gets a "Unidade k" prefix. Area
        // index 11 reuses the first template under "Unidade 2", while indexes 0 to 10 get no
        // prefix.
        const AreaDef& d = defs[std::size_t(i) % defs.size()];
        std::vector<std::string> p = d.path;
        if (i >= int(defs.size()))
            p.insert(p.begin(), "Unidade " + std::to_string(i / int(defs.size()) + 1));
        paths.push_back(p);
        areaDefs.push_back(&d);
        areaShares.push_back({i, d.weight});
    }
    // areaOf[i] is the area index of machine i, dealt by weight and then shuffled.
    std::vector<int> areaOf = Deal(n, areaShares, r);
    std::sort(areaOf.begin(), areaOf.end()); // machines of one area side by side

    using S = core::EstadoAlarme;
    // Each property is dealt independently over all n machines. The combinations are therefore
    // random, but each value's share of the plant is fixed, and the order of these Deal calls is
    // part of what one seed produces.
    const auto states = Deal<S>(
        n,
        {{core::Critico, 0.15}, {core::Alerta, 0.25}, {core::Normal, 0.5}, {core::SemAlarme, 0.1}},
        r);
    const auto registries = Deal<RegistryKind>(
        n,
        {{RegistryKind::Own, 0.88}, {RegistryKind::OldStyle, 0.07}, {RegistryKind::Missing, 0.05}},
        r);
    const auto periods = Deal<PeriodKind>(
        n, {{PeriodKind::InTime, 0.6}, {PeriodKind::Overdue, 0.25}, {PeriodKind::None, 0.15}}, r);
    const std::vector<std::pair<Encoding, double>> encShares = {
        {Encoding::Latin1, 0.8}, {Encoding::Utf16Le, 0.1}, {Encoding::Utf8, 0.1}};
    const auto filesEnc = Deal(n, encShares, r);
    const auto registryEnc = Deal(n, encShares, r);
    const auto datesText = Deal<int>(n, {{0, 0.9}, {1, 0.1}}, r);
    const auto values = Deal<ValueStyle>(
        n,
        {{ValueStyle::Numbers, 0.65}, {ValueStyle::CommaStrings, 0.2}, {ValueStyle::Mixed, 0.15}},
        r);
    // Repeated entries weight the draw, so 30 days is picked three times as often as 7.
    static const std::vector<int> kPeriods = {7, 15, 15, 30, 30, 30, 45, 60, 90};

    // The counters are kept per (area, kind), so numbering restarts at 1 in every area.
    std::map<std::pair<int, int>, int> numbers; // (area, kind) -> last number given
    std::vector<MachineSpec> out(std::size_t(n), MachineSpec{});
    for (int i = 0; i < n; ++i) {
        MachineSpec& m = out[std::size_t(i)];
        const int a = areaOf[std::size_t(i)];
        m.index = i;
        m.area = paths[std::size_t(a)];
        // Kinds are picked from the area's own list, one draw per machine in index order.
        m.kind = r.Pick(areaDefs[std::size_t(a)]->kinds);
        m.number = ++numbers[{a, m.kind}];
        m.folder = Folder(Kinds()[std::size_t(m.kind)], m.number);
        m.state = states[std::size_t(i)];
        m.registry = registries[std::size_t(i)];
        m.period = periods[std::size_t(i)];
        // No draw is made for PeriodKind::None, so the number of draws taken from r depends on the
        // dealt periods.
        m.periodDays = m.period == PeriodKind::None ? 0 : r.Pick(kPeriods);
        m.filesEncoding = filesEnc[std::size_t(i)];
        m.registryEncoding = registryEnc[std::size_t(i)];
        m.datesAsText = datesText[std::size_t(i)] != 0;
        m.values = values[std::size_t(i)];
        // Mixing with i + 1 makes a machine's seed depend only on o.seed and its index, not on the
        // draws made for other machines.
        m.seed = Random::Mix(o.seed, std::uint64_t(i) + 1);
    }
    return out;
}

} // namespace qb::demo
