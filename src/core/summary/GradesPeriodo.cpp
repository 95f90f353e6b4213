#include "summary/GradesPeriodo.h"

#include "model/DiaNumero.h"
#include "model/ListaTexto.h"
#include "summary/LeitorDataMedida.h"

#include <algorithm>
#include <cmath>

namespace qb::core {

namespace {

constexpr double kMsPorDia = 86400000.0;

double emMs(double dia) {
    return std::round(dia * kMsPorDia);
}

// The first measurement of the machine, in model order, that falls in each group.
PeriodoMaquina periodoDaMaquina(const TMaquina& m, const LeitorDataMedida& leitor, double ini,
                                double end, const QCollator& collator) {
    PeriodoMaquina r;
    for (const TPonto& p : m.Ponto)
        for (const TNorma& n : p.Norma)
            for (const TData_Medida& md : n.Data_Medida) {
                const std::optional<double> dia = leitor.Le(md.Data);
                if (!dia || !std::isfinite(*dia)) continue;
                const double ms = emMs(*dia);
                std::optional<EntradaPeriodo>& g = ms < ini   ? r.antes
                                                   : ms > end ? r.apos
                                                              : r.dentro;
                if (g) continue;
                QString entrada = leitor.TrocaSeparadores(md.Data) + u'\t' + m.Nome;
                QCollatorSortKey chave = collator.sortKey(entrada);
                g = EntradaPeriodo{std::move(entrada), std::move(chave), *dia};
                if (r.antes && r.apos && r.dentro) return r;
            }
    return r;
}

QString dataCurta(double dia, const QLocale& l) {
    const QDateTime dt = DataHoraDeDia(dia);
    return dt.isValid() ? l.toString(dt.date(), QLocale::ShortFormat) : QString();
}

QString diasEntre(double inicio, double dia) {
    const double ms = std::fabs(emMs(inicio) - emMs(dia));
    const double d =
        std::isfinite(ms) ? std::trunc(ms / kMsPorDia) : std::trunc(std::fabs(inicio - dia));
    return QString::number(d, 'f', 0);
}

// The machines with an entry in one group, in model order and each name once
// (case-blind, the first machine wins), stably sorted by the entry text as the
// collator orders it.
template <typename Campo>
std::vector<int> ordena(const Modelo& modelo, const std::vector<PeriodoMaquina>& maquinas,
                        Campo campo, const QLocale& locale) {
    std::vector<int> r;
    ListaTexto nomes(locale);
    for (int i = 0; i < int(maquinas.size()); ++i) {
        if (!(maquinas[size_t(i)].*campo)) continue;
        if (nomes.IndexOf(modelo.Maquinas[i].Nome) >= 0) continue;
        nomes.Add(modelo.Maquinas[i].Nome);
        r.push_back(i);
    }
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

    memoria = {};
    memoria.inicio = inicio;
    memoria.fim = fim;
    memoria.pivo = leitor.Pivo();
    memoria.locale = locale.name();
    if (anterior && (anterior->inicio != inicio || anterior->fim != fim ||
                     anterior->pivo != memoria.pivo || anterior->locale != memoria.locale))
        anterior = nullptr;

    const qsizetype n = modelo.Maquinas.size();
    memoria.maquinas.resize(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        const int j = anterior && i < qsizetype(iguais.size()) ? iguais[size_t(i)] : -1;
        memoria.maquinas[size_t(i)] =
            j >= 0 && j < int(anterior->maquinas.size())
                ? anterior->maquinas[size_t(j)]
                : periodoDaMaquina(modelo.Maquinas[i], leitor, ini, end, collator);
    }

    const auto& maquinas = memoria.maquinas;
    GradesPeriodo r;
    r.GridAntesData.Cabecalho = {QStringLiteral("Data"), QStringLiteral("Dias"),
                                 QStringLiteral("Nome Máquina")};
    r.GridAntesData.ColunaNome = 2;
    for (int i : ordena(modelo, maquinas, &PeriodoMaquina::antes, locale)) {
        const double dia = maquinas[size_t(i)].antes->dia;
        const QString& nome = modelo.Maquinas[i].Nome;
        r.GridAntesData.Linhas.append({dataCurta(dia, locale), diasEntre(inicio, dia), nome});
        r.GridAntesData.DiaMedida.append(dia);
    }
    for (auto [campo, grade] : {std::pair{&PeriodoMaquina::apos, &r.GridAposData},
                                {&PeriodoMaquina::dentro, &r.GridDentroData}}) {
        grade->Cabecalho = {QStringLiteral("Data"), QStringLiteral("Nome Máquina")};
        grade->ColunaNome = 1;
        for (int i : ordena(modelo, maquinas, campo, locale)) {
            const double dia = (maquinas[size_t(i)].*campo)->dia;
            grade->Linhas.append({dataCurta(dia, locale), modelo.Maquinas[i].Nome});
            grade->DiaMedida.append(dia);
        }
    }
    return r;
}

} // namespace qb::core
