#include "summary/GradesPeriodo.h"

#include "model/DiaNumero.h"
#include "model/ListaTexto.h"
#include "summary/LeitorDataMedida.h"

#include <QCollator>
#include <algorithm>
#include <cmath>

namespace qb::core {

namespace {

constexpr double kMsPorDia = 86400000.0;

double emMs(double dia) {
    return std::round(dia * kMsPorDia);
}

struct Entrada {
    QString texto; // date text, tab, Nome: the sort key
    QString nome;
    double dia;
};

class Grupo {
public:
    explicit Grupo(const QLocale& l) : m_nomes(l) {}

    void Adiciona(const QString& data, const QString& nome, double dia) {
        if (m_nomes.IndexOf(nome) >= 0) return;
        m_nomes.Add(nome);
        m_entradas.append({data + u'\t' + nome, nome, dia});
    }

    QList<Entrada> Ordenadas(const QCollator& c) && {
        std::stable_sort(
            m_entradas.begin(), m_entradas.end(),
            [&](const Entrada& a, const Entrada& b) { return c.compare(a.texto, b.texto) < 0; });
        return std::move(m_entradas);
    }

private:
    ListaTexto m_nomes;
    QList<Entrada> m_entradas;
};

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

} // namespace

GradesPeriodo MontaGradesPeriodo(const Modelo& modelo, double inicio, double fim,
                                 const QLocale& locale, double agora) {
    const LeitorDataMedida leitor(locale, agora);
    const double ini = emMs(inicio), end = emMs(fim);
    Grupo antes(locale), apos(locale), dentro(locale);

    for (const TMaquina& m : modelo.Maquinas)
        for (const TPonto& p : m.Ponto)
            for (const TNorma& n : p.Norma)
                for (const TData_Medida& md : n.Data_Medida) {
                    const QString texto = leitor.TrocaSeparadores(md.Data);
                    const std::optional<double> dia = leitor.LeTexto(texto);
                    if (!dia || !std::isfinite(*dia)) continue;
                    const double ms = emMs(*dia);
                    Grupo& g = ms < ini ? antes : ms > end ? apos : dentro;
                    g.Adiciona(texto, m.Nome, *dia);
                }

    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);

    GradesPeriodo r;
    r.GridAntesData.Cabecalho = {QStringLiteral("Data"), QStringLiteral("Dias"),
                                 QStringLiteral("Nome Máquina")};
    r.GridAntesData.ColunaNome = 2;
    for (const Entrada& e : std::move(antes).Ordenadas(collator)) {
        r.GridAntesData.Linhas.append({dataCurta(e.dia, locale), diasEntre(inicio, e.dia), e.nome});
        r.GridAntesData.DiaMedida.append(e.dia);
    }

    for (auto [grupo, grade] : {std::pair{&apos, &r.GridAposData}, {&dentro, &r.GridDentroData}}) {
        grade->Cabecalho = {QStringLiteral("Data"), QStringLiteral("Nome Máquina")};
        grade->ColunaNome = 1;
        for (const Entrada& e : std::move(*grupo).Ordenadas(collator)) {
            grade->Linhas.append({dataCurta(e.dia, locale), e.nome});
            grade->DiaMedida.append(e.dia);
        }
    }
    return r;
}

} // namespace qb::core
