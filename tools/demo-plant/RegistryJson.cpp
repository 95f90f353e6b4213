/*
 * Produces the registry JSON of one machine. It contains a registration table of label and value
 * rows with per-cell bold flags, an optional collection period, a diagnosis and action derived
 * from the machine's state and its worst band, and a history of dated interventions.
 * WriteRegistryJson and Registration take every random choice from r in a fixed order, so for one
 * seed the output stays the same only while that sequence of draws is unchanged. Several values
 * vary between JSON spellings, chosen by r: number or string, integer or boolean flags, and a
 * number with ".0".
 */
#include "RegistryJson.h"

#include "NumberText.h"
#include "Random.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace qb::demo {

namespace {

// Number cells are written raw as JSON numbers; the others are written as strings.
struct Cell {
    std::string text;
    bool number = false;
};
using Line = std::vector<Cell>;

// Day numbers count from 30/12/1899, so day 0 prints "30/12/1899" and day 2 prints "01/01/1900".
std::string DateText(int day) {
    return QDate(1899, 12, 30).addDays(day).toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

// The lists are indexed by the Drawing value, so the rows must follow the order of the Drawing
// declaration.
const std::vector<std::string>& Makers(Drawing d) {
    static const std::vector<std::vector<std::string>> m = {
        {"WEG", "Siemens", "ABB", "Voges"},             // Motor
        {"KSB", "Sulzer", "Imbil", "Schneider"},        // Pump
        {"Higrotec", "Otam", "Berliner Luft"},          // Fan
        {"Schuler", "Jundiaí", "Harlo"},                // Press
        {"Atlas Copco", "Schulz", "Chicago Pneumatic"}, // Compressor
        {"SEW-Eurodrive", "Falk", "Flender", "Renk"},   // Gearbox
        {"Metso", "FLSmidth", "Andritz"},               // Drum
        {"Transmaq", "Continental", "Mercúrio"},        // Conveyor
        {"Alpina", "Caravela", "SPIG"},                 // Tower
    };
    return m[std::size_t(d)];
}

enum class Cause {
    Unbalance,
    Misalignment,
    Looseness,
    Bearing,
    Gears,
    Lubrication,
    Cavitation,
    Overall
};

// Maps a band name to the fault it points to; any unlisted name falls back to Overall.
Cause CauseOf(const std::string& band) {
    if (band == "1xRPM") return Cause::Unbalance;
    if (band == "2xRPM" || band == "3xRPM") return Cause::Misalignment;
    if (band == "Folga") return Cause::Looseness;
    if (band == "Engrenamento") return Cause::Gears;
    if (band == "Alta Frequência") return Cause::Lubrication;
    if (band == "Cavitação") return Cause::Cavitation;
    if (band == "Rolamento" || band == "BPFO" || band == "BPFI" || band == "BSF" || band == "FTF")
        return Cause::Bearing;
    return Cause::Overall;
}

// Only Misalignment and Bearing quote the band, and Overall falls through to the generic text
// after the switch.
std::string Finding(Cause c, const std::string& band) {
    switch (c) {
    case Cause::Unbalance:
        return "Espectro com predominância em 1xRPM, característico de desbalanceamento do rotor.";
    case Cause::Misalignment:
        return "Componente em " + band +
               " elevada na direção axial, indicando desalinhamento no acoplamento.";
    case Cause::Looseness:
        return "Várias harmônicas da rotação, indicando folga mecânica na base.";
    case Cause::Bearing:
        return "Frequências de defeito de rolamento presentes (" + band +
               "), indicando desgaste do rolamento.";
    case Cause::Gears:
        return "Frequência de engrenamento com bandas laterais, indicando desgaste nos dentes.";
    case Cause::Lubrication:
        return "Energia em alta frequência, indicando falha de lubrificação.";
    case Cause::Cavitation:
        return "Ruído de banda larga típico de cavitação na sucção da bomba.";
    case Cause::Overall:
        break;
    }
    return "Aumento do nível global de vibração sem frequência dominante.";
}

std::string Action(Cause c) {
    switch (c) {
    case Cause::Unbalance:
        return "Realizar balanceamento dinâmico do rotor.";
    case Cause::Misalignment:
        return "Verificar e corrigir o alinhamento a laser do acoplamento.";
    case Cause::Looseness:
        return "Reapertar os parafusos da base e verificar os calços.";
    case Cause::Bearing:
        return "Programar a troca do rolamento na próxima parada.\r\n"
               "Até lá, reduzir o intervalo de coleta e relubrificar o mancal.";
    case Cause::Gears:
        return "Inspecionar as engrenagens e coletar amostra do óleo do redutor.";
    case Cause::Lubrication:
        return "Relubrificar os mancais conforme o plano de lubrificação.";
    case Cause::Cavitation:
        return "Verificar o nível do tanque de sucção e a abertura das válvulas.";
    case Cause::Overall:
        break;
    }
    return "Acompanhar a tendência e inspecionar a máquina na próxima parada.";
}

struct HistoryItem {
    const char* title;
    const char* text;
};

// Multi-line texts use CRLF, like the line ends used elsewhere in these files.
const std::vector<HistoryItem> kHistory = {
    {"Troca de rolamentos", "Substituídos os rolamentos do lado acoplado e do lado oposto."},
    {"Alinhamento a laser", "Alinhamento corrigido; desvio final de 0,03 mm."},
    {"Balanceamento", "Balanceamento em dois planos; vibração residual de 1,2 mm/s."},
    {"Lubrificação", "Relubrificação dos mancais com graxa de lítio."},
    {"Inspeção termográfica", "Sem pontos quentes nos mancais e na caixa de ligação."},
    {"Troca do acoplamento", "Elementos elásticos do acoplamento substituídos."},
    {"Reaperto da base", "Parafusos da base reapertados com o torque especificado."},
    {"Análise de óleo", "Amostra de óleo sem contaminação; viscosidade dentro da faixa."},
    {"Parada programada", "Inspeção geral durante a parada anual.\r\nSem outras observações."},
};

// Builds the rows in a fixed order. Each Chance test draws once whether or not its row is added,
// while the Picks inside a branch draw only when that branch is taken.
std::vector<Line> Registration(const MachineSpec& m, const MachineData& d, int installDay,
                               Random& r) {
    const MachineKind& k = Kinds()[std::size_t(m.kind)];
    std::string place;
    // Area folders are joined with " / ", and a machine at the root gets "Planta".
    for (const std::string& a : m.area)
        place += (place.empty() ? "" : " / ") + a;
    if (place.empty()) place = "Planta";
    // Rotation comes from the first measurement file, or 1780 rpm when there is none.
    const int rpm = d.files.empty() ? 1780 : d.files[0].rpm;
    // The bearing is drawn before the rows so that both layouts below use the same number, with
    // the opposite-end bearing one less, such as 6309 and 6308; the C3 suffix goes on both.
    const int bearing = r.Pick<int>({6205, 6309, 6312, 6313, 6316, 22218, 22222});
    const std::string c3 = r.Chance(0.7) ? " C3" : "";

    std::vector<Line> lines = {
        {{"Tag"},
         {std::string(k.tag) + "-" + (m.number < 10 ? "0" : "") + std::to_string(m.number)}},
        {{"Descrição"}, {k.description}},
        {{"Localização"}, {place}},
        {{"Fabricante"}, {r.Pick(Makers(k.drawing))}},
        {{"Modelo"},
         {r.Pick(std::vector<std::string>{"W22 ", "Série ", "MX-", "HB ", "KA"}) +
          std::to_string(r.Between(10, 400))}},
        {{"Potência (cv)"}, {std::to_string(r.Pick<int>({5, 10, 30, 75, 150, 300})), true}},
        {{"Rotação (rpm)"}, {std::to_string(rpm), true}},
    };
    // Half the machines put both bearings on one row of three cells, so not every row has two
    // cells.
    if (r.Chance(0.5)) {
        lines.push_back({{"Rolamentos"},
                         {"LA: " + std::to_string(bearing) + c3},
                         {"LOA: " + std::to_string(bearing - 1) + c3}});
    } else {
        lines.push_back({{"Rolamento LA"}, {std::to_string(bearing) + c3}});
        lines.push_back({{"Rolamento LOA"}, {std::to_string(bearing - 1) + c3}});
    }
    lines.push_back({{"Acoplamento"},
                     {r.Pick(std::vector<std::string>{"Elástico", "Engrenagem", "Correia em V",
                                                      "Direto", "Fluido"})}});
    if (r.Chance(0.7))
        lines.push_back({{"Lubrificação"},
                         {r.Pick(std::vector<std::string>{"Graxa", "Óleo", "Banho de óleo",
                                                          "Névoa de óleo"})}});
    if (r.Chance(0.7))
        lines.push_back({{"Criticidade"}, {r.Pick(std::vector<std::string>{"A", "B", "C"})}});
    lines.push_back({{"Data de Instalação"}, {DateText(installDay)}});
    return lines;
}

// Writes a day number with ShortestText, either raw or as a JSON string of the same digits.
void DayValue(JsonText& j, double day, bool asText) {
    const std::string t = ShortestText(day);
    if (asText)
        j.String(t);
    else
        j.Raw(t);
}

} // namespace

void WriteRegistryJson(const MachineSpec& m, const MachineData& d, const DemoOptions& o,
                       JsonText& j, Random& r) {
    // The whole-day part of o.now caps the diagnosis and action dates below.
    const int today = int(std::floor(o.now));
    // The installation falls 400 to 4000 days before the newest measurement day.
    const int installDay = d.newestDay - r.Between(400, 4000);
    j.Reset(r.Chance(0.85));
    j.BeginObject();

    // Registration table with the labels in bold.
    const std::vector<Line> lines = Registration(m, d, installDay, r);
    // One file in ten writes the bold flags as 1/0 integers instead of true/false.
    const bool boldAsNumbers = r.Chance(0.1);
    // One file in ten leaves the last two rows without bold flags. Registration always returns at
    // least ten rows, so the subtraction stays positive.
    const std::size_t boldLines = r.Chance(0.1) ? lines.size() - 2 : lines.size();
    j.Key("Cadastro").BeginObject().Key("Linhas").BeginArray();
    for (const Line& l : lines) {
        j.BeginArray(true);
        for (const Cell& c : l) {
            if (c.number)
                j.Raw(c.text);
            else
                j.String(c.text);
        }
        j.EndArray();
    }
    j.EndArray().Key("Bold").BeginArray();
    for (std::size_t i = 0; i < boldLines; ++i) {
        j.BeginArray(true);
        // Bold entry i has one flag per cell of row i: the label cell is bold and every value cell
        // is not.
        for (std::size_t c = 0; c < lines[i].size(); ++c) {
            if (boldAsNumbers)
                j.Int(c == 0 ? 1 : 0);
            else
                j.Bool(c == 0);
        }
        j.EndArray();
    }
    j.EndArray().EndObject();

    // The key is absent when the plan gave no period. Otherwise the spelling is split about
    // 85/10/5 between 30, "30" and 30.0.
    if (m.periodDays > 0) {
        j.Key("PeriodoColeta");
        const double x = r.Real();
        if (x < 0.85)
            j.Int(m.periodDays);
        else if (x < 0.95)
            j.String(std::to_string(m.periodDays));
        else
            j.Raw(std::to_string(m.periodDays) + ".0");
    }

    // The analyst's view follows what the newest measurements show.
    std::string diagnosis, action;
    // CauseOf and the worst band, technique and channel shape the text only for Critico and
    // Alerta.
    const Cause cause = CauseOf(d.worstBand);
    if (m.state == core::Critico || m.state == core::Alerta) {
        diagnosis = "Nível de " + d.worstBand + " em " + d.worstTechnique + " acima do limite de " +
                    (m.state == core::Critico ? "alarme crítico" : "alerta") + " no ponto " +
                    d.worstChannel + ".\r\n" + Finding(cause, d.worstBand);
        // Critical actions get an "URGENTE: " prefix.
        action = (m.state == core::Critico ? "URGENTE: " : "") + Action(cause);
    } else if (m.state == core::Normal) {
        diagnosis = r.Pick(std::vector<std::string>{
            "Máquina operando dentro dos limites de vibração. Sem anormalidades.",
            "Níveis de vibração estáveis em todos os pontos.",
            "Condição normal. Tendência estável desde a última intervenção."});
        action = "Manter a rota de coleta.";
    } else {
        // SemAlarme, and any state not handled above, gets the text about setting up a baseline.
        diagnosis = "Limites de alarme ainda não definidos.\r\n"
                    "Aguardando coletas para estabelecer a linha de base.";
        action = "Definir os limites de alarme após três coletas.";
    }
    // The diagnosis comes 0 to 2 days after the newest measurement and the action up to one day
    // later, both capped at today. Since diagDay ≤ today, actionDay is never earlier than diagDay.
    const int diagDay = std::min(today, d.newestDay + r.Between(0, 2));
    const int actionDay = std::min(today, diagDay + r.Between(0, 1));
    j.Key("Diagnostico").String(diagnosis);
    j.Key("DataDiagnostico");
    DayValue(j, diagDay, r.Chance(0.2));
    j.Key("Providencias").String(action);
    j.Key("DataProvidencias");
    DayValue(j, actionDay, r.Chance(0.2));

    // History: installation first, then interventions in no particular order.
    struct Entry {
        double day;
        std::string title, text;
    };
    std::vector<Entry> history = {
        {double(installDay), "Instalação", "Máquina instalada e comissionada."}};
    // One machine in ten has only the installation entry; the others get one to five
    // interventions, and the same item may repeat.
    const int more = r.Chance(0.1) ? 0 : r.Between(1, 5);
    for (int i = 0; i < more; ++i) {
        const HistoryItem& h = r.Pick(kHistory);
        // Days run from 30 days after installation up to the newest measurement day. The max keeps
        // the range valid when the newest day is too close: install 1000 and newest 1010 give 1030
        // to 1031.
        const int day = r.Between(installDay + 30, std::max(installDay + 31, d.newestDay));
        // Half the entries sit at midday (0.5). The rest fall on a whole minute between 07:00 and
        // 18:00, taken as a fraction of a day, so 480 minutes gives 0.333….
        const double time = r.Chance(0.5) ? 0.5 : double(r.Between(7 * 60, 18 * 60)) / 1440.0;
        history.push_back({double(day) + time, h.title, h.text});
    }
    // The shuffle also moves the installation entry, so the history ends up in no day order.
    r.Shuffle(history);
    // The history is written as three parallel arrays, Data, Titulo and Descritivo, with entry k
    // at index k in each.
    j.Key("Historico").BeginObject();
    j.Key("Data").BeginArray(true);
    for (const Entry& e : history)
        DayValue(j, e.day, false);
    j.EndArray().Key("Titulo").BeginArray();
    for (const Entry& e : history)
        j.String(e.title);
    j.EndArray().Key("Descritivo").BeginArray();
    for (const Entry& e : history)
        j.String(e.text);
    j.EndArray().EndObject();

    j.EndObject();
    j.Raw("\r\n");
}

} // namespace qb::demo
