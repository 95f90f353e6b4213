/*
 * Builds the three grids of machines by measurement period. periodoDaMaquina finds, for each
 * machine, the first readable measurement before, after and within the range, with its sort key,
 * day and date text. The full overload copies those results from anterior for machines listed as
 * unchanged in iguais, works out the rest, and leaves them all in memoria. ordena keeps one
 * machine per folded name in each group and sorts by the collation key. The rows are then built
 * from these entries and the current model's names. The short overload runs the full one with no
 * previous results and throws its memoria away.
 */
#include "summary/GradesPeriodo.h"

#include "model/DiaNumero.h"
#include "model/DobraCaixa.h"
#include "summary/LeitorDataMedida.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace qb::core {

namespace {

constexpr double kMsPorDia = 86400000.0;

double emMs(double dia) {
    // Day fractions become whole milliseconds, so a bound and a date compare at the pickers'
    // precision: 0.5 day is 43200000.
    return std::round(dia * kMsPorDia);
}

QString dataCurta(double dia, const QLocale& l) {
    const QDateTime dt = DataHoraDeDia(dia);
    return dt.isValid() ? l.toString(dt.date(), QLocale::ShortFormat) : QString();
}

// The first measurement of the machine, in model order, that falls in each group.
// What depends on nothing but the machine and the locale is worked out here,
// once, and kept with the machine for the rebuilds that leave it as it is.
PeriodoMaquina periodoDaMaquina(const TMaquina& m, const LeitorDataMedida& leitor, double ini,
                                double end, const QCollator& collator, const DobraCaixa& dobra) {
    PeriodoMaquina r;
    r.chaveNome = dobra(m.Nome);
    for (const TPonto& p : m.Ponto)
        for (const TNorma& n : p.Norma)
            for (const TData_Medida& md : n.Data_Medida) {
                // Unreadable texts (nullopt) and non-finite numbers belong to no group.
                const std::optional<double> dia =
                    md.Data.Visita([&](QStringView d) { return leitor.Le(d); });
                if (!dia || !std::isfinite(*dia)) continue;
                const double ms = emMs(*dia);
                // Both bounds are inclusive: a date exactly at ini or end goes to dentro.
                std::optional<EntradaPeriodo>& g = ms < ini   ? r.antes
                                                   : ms > end ? r.apos
                                                              : r.dentro;
                // Only the first measurement in model order fills a group; later ones are ignored.
                if (g) continue;
                // The date text goes through the locale's decimal separator, then a tab and the
                // name, so rows sort by date text first and by name only for equal dates.
                QString entrada = leitor.TrocaSeparadores(md.Data) + u'\t' + m.Nome;
                QCollatorSortKey chave = collator.sortKey(entrada);
                g = EntradaPeriodo{std::move(entrada), std::move(chave), *dia,
                                   dataCurta(*dia, dobra.Locale())};
                // Once all three groups are filled, no later measurement can change the result.
                if (r.antes && r.apos && r.dentro) return r;
            }
    return r;
}

QString diasEntre(double inicio, double dia) {
    const double ms = std::fabs(emMs(inicio) - emMs(dia));
    // Days are whole milliseconds apart, truncated: inicio 10.7 and dia 8.2 are 2.5 days apart,
    // shown as "2". A difference too large to be finite in ms falls back to the plain day
    // difference.
    const double d =
        std::isfinite(ms) ? std::trunc(ms / kMsPorDia) : std::trunc(std::fabs(inicio - dia));
    return QString::number(d, 'f', 0);
}

// The machines with an entry in one group, in model order and each name once
// (case-blind, the first machine wins), stably sorted by the entry text as the
// collator orders it.
template <typename Campo>
std::vector<int> ordena(const std::vector<PeriodoMaquina>& maquinas, Campo campo) {
    std::vector<int> r;
    QSet<QString> nomes;
    nomes.reserve(qsizetype(maquinas.size()));
    for (int i = 0; i < int(maquinas.size()); ++i) {
        const PeriodoMaquina& m = maquinas[size_t(i)];
        // campo is a pointer to member that selects antes, apos or dentro.
        if (!(m.*campo)) continue;
        // Duplicates are removed by folded name before sorting, so the lowest model index wins.
        if (nomes.contains(m.chaveNome)) continue;
        nomes.insert(m.chaveNome);
        r.push_back(i);
    }
    // Equal sort keys keep model order because the sort is stable.
    std::stable_sort(r.begin(), r.end(), [&](int a, int b) {
        return (maquinas[size_t(a)].*campo)->chave.compare((maquinas[size_t(b)].*campo)->chave) < 0;
    });
    return r;
}

} // namespace

GradesPeriodo MontaGradesPeriodo(const Modelo& modelo, double inicio, double fim,
                                 const QLocale& locale, double agora) {
    MemoriaPeriodo memoria;
    return MontaGradesPeriodo(modelo, inicio, fim, locale, agora, nullptr, {}, memoria);
}

GradesPeriodo MontaGradesPeriodo(const Modelo& modelo, double inicio, double fim,
                                 const QLocale& locale, double agora,
                                 const MemoriaPeriodo* anterior, const std::vector<int>& iguais,
                                 MemoriaPeriodo& memoria) {
    const LeitorDataMedida leitor(locale, agora);
    const double ini = emMs(inicio), end = emMs(fim);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const DobraCaixa dobra(locale);

    // memoria is cleared first, so nothing from an earlier call survives into the new results.
    memoria = {};
    memoria.inicio = inicio;
    memoria.fim = fim;
    memoria.pivo = leitor.Pivo();
    memoria.locale = locale.name();
    // Entries depend on the range, the two-digit-year pivot and the locale, so a mismatch in any
    // of them discards anterior.
    if (anterior && (anterior->inicio != inicio || anterior->fim != fim ||
                     anterior->pivo != memoria.pivo || anterior->locale != memoria.locale))
        anterior = nullptr;

    const qsizetype n = modelo.Maquinas.size();
    memoria.maquinas.resize(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        // Indices past the end of iguais count as changed.
        const int j = anterior && i < qsizetype(iguais.size()) ? iguais[size_t(i)] : -1;
        // A j outside anterior's machines is also worked out again rather than copied.
        memoria.maquinas[size_t(i)] =
            j >= 0 && j < int(anterior->maquinas.size())
                ? anterior->maquinas[size_t(j)]
                : periodoDaMaquina(modelo.Maquinas[i], leitor, ini, end, collator, dobra);
    }

    const auto& maquinas = memoria.maquinas;
    GradesPeriodo r;
    r.GridAntesData.Cabecalho = {QStringLiteral("Data"), QStringLiteral("Dias"),
                                 QStringLiteral("Nome Máquina")};
    r.GridAntesData.ColunaNome = 2;
    for (int i : ordena(maquinas, &PeriodoMaquina::antes)) {
        const EntradaPeriodo& e = *maquinas[size_t(i)].antes;
        // The row shows the current model's Nome for machine i.
        const QString& nome = modelo.Maquinas[i].Nome;
        // Only the "before" grid has the Dias column.
        r.GridAntesData.Linhas.append({e.data, diasEntre(inicio, e.dia), nome});
        r.GridAntesData.DiaMedida.append(e.dia);
    }
    // The after and within grids share the same two-column layout.
    for (auto [campo, grade] : {std::pair{&PeriodoMaquina::apos, &r.GridAposData},
                                {&PeriodoMaquina::dentro, &r.GridDentroData}}) {
        grade->Cabecalho = {QStringLiteral("Data"), QStringLiteral("Nome Máquina")};
        grade->ColunaNome = 1;
        for (int i : ordena(maquinas, campo)) {
            const EntradaPeriodo& e = *(maquinas[size_t(i)].*campo);
            grade->Linhas.append({e.data, modelo.Maquinas[i].Nome});
            grade->DiaMedida.append(e.dia);
        }
    }
    return r;
}

} // namespace qb::core
