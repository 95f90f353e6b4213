/*
 * Finds each machine's bands whose newest reading is in alarm and ranks them worst first.
 * CalculaBandasEmAlarme feeds each machine's samples through MontadorSeries and sorts with
 * PiorQue. It copies the lists of machines that iguais maps to the previous result. DaMaquina and
 * Sob then read these sorted lists. NumeroTabela and DataTabela give the number and date texts
 * shared by the tip and the CSV columns.
 */
#include "summary/PiorBanda.h"

#include "model/DiaNumero.h"
#include "trees/SeparaPartes.h"
#include "trend/SeriesMaquina.h"

#include <algorithm>
#include <cmath>

namespace qb::core {

namespace {

// The share is Valor over Alarme_2; for example, Valor 3 and Alarme_2 4 give 0.75. A limit of zero
// or below, or a non-finite quotient, gives 0.
double fracao(const PontoSerie& p) {
    const double f = double(p.Valor) / double(p.Alarme_2);
    return p.Alarme_2 > 0 && std::isfinite(f) ? f : 0.0;
}

// A case-insensitive prefix test, so an empty partes matches every path.
bool comeca(const QStringList& caminho, const QStringList& partes) {
    if (partes.size() > caminho.size()) return false;
    for (qsizetype k = 0; k < partes.size(); ++k)
        if (caminho[k].compare(partes[k], Qt::CaseInsensitive) != 0) return false;
    return true;
}

} // namespace

bool PiorQue(const BandaEmAlarme& a, const BandaEmAlarme& b) {
    if (a.Ultimo.Estado != b.Ultimo.Estado) return a.Ultimo.Estado > b.Ultimo.Estado;
    const double fa = fracao(a.Ultimo), fb = fracao(b.Ultimo);
    if (fa != fb) return fa > fb;
    // The final tie-break on the path makes the order strict for bands with equal state and share.
    return a.Caminho() < b.Caminho();
}

std::optional<BandaEmAlarme> BandasEmAlarme::DaMaquina(int i) const {
    // A negative or out-of-range index, or a machine with no band in alarm, gives nullopt.
    if (i < 0 || size_t(i) >= porMaquina.size() || porMaquina[size_t(i)].isEmpty()) return {};
    return porMaquina[size_t(i)].first();
}

std::optional<BandaEmAlarme> BandasEmAlarme::Sob(const QStringList& partes) const {
    const BandaEmAlarme* pior = nullptr;
    for (const QList<BandaEmAlarme>& bandas : porMaquina) {
        // Each machine's bands come worst first: its first match is its worst.
        const auto b = std::find_if(bandas.begin(), bandas.end(),
                                    [&](const BandaEmAlarme& b) { return comeca(b.Partes, partes); });
        // PiorQue is strict, so on a tie the band of the earlier machine is kept.
        if (b != bandas.end() && (!pior || PiorQue(*b, *pior))) pior = &*b;
    }
    if (!pior) return {};
    return *pior;
}

std::shared_ptr<const BandasEmAlarme> CalculaBandasEmAlarme(const Modelo& modelo,
                                                            const QLocale& locale,
                                                            const BandasEmAlarme* anterior,
                                                            const std::vector<int>& iguais) {
    auto r = std::make_shared<BandasEmAlarme>();
    r->porMaquina.resize(size_t(modelo.Maquinas.size()));
    MontadorSeries montador(locale);
    for (qsizetype i = 0; i < modelo.Maquinas.size(); ++i) {
        const TMaquina& m = modelo.Maquinas[i];
        // When iguais is shorter than the model, the machine counts as changed. A copied list
        // comes already sorted, so the continue skips the sort.
        const int j = size_t(i) < iguais.size() ? iguais[size_t(i)] : -1;
        if (anterior && j >= 0 && size_t(j) < anterior->porMaquina.size()) {
            r->porMaquina[size_t(i)] = anterior->porMaquina[size_t(j)];
            continue;
        }
        // Only a machine in alarm has a reason to tell.
        if (m.Estado < Alerta || i >= modelo.Amostras.size()) continue;
        QList<BandaEmAlarme>& bandas = r->porMaquina[size_t(i)];
        montador.ParaCadaSerie(modelo.Amostras[i],
                               [&](const ChaveAmostra& n, std::span<const PontoSerie> pontos) {
                                   // A series counts only when its last point is at Alerta or
                                   // above; an empty series adds nothing.
                                   if (pontos.empty() || pontos.back().Estado < Alerta) return;
                                   BandaEmAlarme b{m.Nome, n.canal, n.norma, n.banda, {},
                                                   pontos.back()};
                                   b.Partes = SeparaPartes(b.Caminho());
                                   bandas.append(std::move(b));
                               });
        std::stable_sort(bandas.begin(), bandas.end(), PiorQue);
    }
    return r;
}

QString NumeroTabela(double v, const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // 'g' with 6 significant digits: 0.5 gives 0.5, and 1234567 gives 1.23457e+06.
    return l.toString(v, 'g', 6);
}

QString DataTabela(double dia, const QLocale& locale) {
    const QDateTime d = DataHoraDeDia(dia);
    // A day number at or below zero, or one DataHoraDeDia cannot turn into a valid date and time,
    // gives an empty text.
    return d.isValid() && dia > 0 ? locale.toString(d.date(), QLocale::ShortFormat) : QString();
}

QString DicaPiorBanda(const BandaEmAlarme& b, const QLocale& locale) {
    const PontoSerie& u = b.Ultimo;
    return QStringLiteral("Pior banda: %1\nValor: %2   Alarme_1: %3   Alarme_2: %4\nMedida em %5")
        .arg(b.Caminho(), NumeroTabela(u.Valor, locale), NumeroTabela(u.Alarme_1, locale),
             NumeroTabela(u.Alarme_2, locale), DataTabela(u.Data, locale));
}

QStringList CabecalhoPiorBanda() {
    return {QStringLiteral("Pior Banda"), QStringLiteral("Valor"), QStringLiteral("Alarme_1"),
            QStringLiteral("Alarme_2"), QStringLiteral("Data")};
}

QList<bool> NumericaPiorBanda() {
    return {false, true, true, true, false};
}

QStringList TextosPiorBanda(const std::optional<BandaEmAlarme>& b, const QLocale& locale) {
    // With no band, as many empty texts as there are header columns, so CSV rows keep their width.
    if (!b) return QStringList(CabecalhoPiorBanda().size());
    const PontoSerie& u = b->Ultimo;
    return {b->Caminho(), NumeroTabela(u.Valor, locale), NumeroTabela(u.Alarme_1, locale),
            NumeroTabela(u.Alarme_2, locale), DataTabela(u.Data, locale)};
}

} // namespace qb::core
