/*
 * Builds band paths, reads the least-R² setting and fits the line whose crossing of the newest
 * Alarme_2 gives a band's forecast. The QList overload only views its points as a span. The span
 * version takes the points of the 365 days up to the newest and fits them by least squares, with
 * dates counted from the newest point. It rejects the cases the header lists, then turns the line
 * back into absolute day numbers.
 */
#include "trend/Tendencia.h"

#include <algorithm>

namespace qb::core {

namespace {
void juntaNivel(QString& s, const QString& nome) {
    s += nome;
    // An empty name adds just the separator, so "" then "P" starts the path as "\P\".
    if (!s.endsWith(u'\\')) s += u'\\';
}
} // namespace

QString CaminhoBanda(const QString& maquina, const QString& ponto, const QString& norma,
                     const QString& banda) {
    QString s;
    // The 3 covers the three separators that may be added.
    s.reserve(maquina.size() + ponto.size() + norma.size() + banda.size() + 3);
    juntaNivel(s, maquina);
    juntaNivel(s, ponto);
    juntaNivel(s, norma);
    s += banda;
    return s;
}

QString SerieBanda::Caminho() const {
    return CaminhoBanda(Maquina, Ponto, Norma, Banda);
}

QString ItemPrevisao::Caminho() const {
    return CaminhoBanda(Maquina, Ponto, Norma, Banda);
}

double LeR2Minimo(const QString& texto) {
    QString t = texto.trimmed();
    // A comma is accepted as the decimal mark; the C locale reads only the point. "0,7" gives 0.7,
    // while "1.5" is out of range and gives the default.
    t.replace(u',', u'.');
    bool ok = false;
    const double r = QLocale::c().toDouble(t, &ok);
    return ok && r >= 0 && r <= 1 ? r : kR2MinimoPadrao;
}

std::optional<PrevisaoBanda> CalculaPrevisao(const QList<PontoSerie>& pontos, double agora,
                                             double r2Minimo) {
    return CalculaPrevisao(std::span<const PontoSerie>(pontos.constData(), size_t(pontos.size())),
                           agora, r2Minimo);
}

std::optional<PrevisaoBanda> CalculaPrevisao(std::span<const PontoSerie> pontos, double agora,
                                             double r2Minimo) {
    if (pontos.size() < 3) return std::nullopt;
    const PontoSerie& ultimo = pontos.back();
    if (ultimo.Estado == Critico) return std::nullopt;
    const float limite = ultimo.Alarme_2;
    // Written as a negation so that a NaN limit is rejected too.
    if (!(limite > 0.0f)) return std::nullopt;
    const double desde = ultimo.Data - 365.0;
    // The last year's points, dates taken from the newest one so that the sums
    // keep their precision (day numbers are in the tens of thousands).
    size_t inicio = pontos.size();
    // The points run oldest first, so stepping back stops at the first point older than 365 days
    // before the newest.
    while (inicio > 0 && pontos[inicio - 1].Data >= desde)
        --inicio;
    const size_t n = pontos.size() - inicio;
    if (n < 3) return std::nullopt;
    double sx = 0, sy = 0;
    for (size_t i = inicio; i < pontos.size(); ++i) {
        sx += pontos[i].Data - ultimo.Data;
        sy += double(pontos[i].Valor);
    }
    const double mx = sx / double(n), my = sy / double(n);
    double sxx = 0, sxy = 0, syy = 0;
    for (size_t i = inicio; i < pontos.size(); ++i) {
        const double dx = (pontos[i].Data - ultimo.Data) - mx;
        const double dy = double(pontos[i].Valor) - my;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
    }
    // No spread in dates or values leaves no slope or no R²; a NaN fails here as well.
    if (!(sxx > 0) || !(syy > 0)) return std::nullopt;
    const double b = sxy / sxx;
    if (!(b > 0)) return std::nullopt;
    // value = my + b * (x - mx), x counted from the newest date: at the newest
    // date the line must still be below the limit.
    if (!(my - b * mx < double(limite))) return std::nullopt;
    // This is sxy² / (sxx · syy); the min keeps rounding from giving more than 1.
    const double r2 = std::min(1.0, (sxy / sxx) * (sxy / syy));
    if (!(r2 >= r2Minimo)) return std::nullopt;
    PrevisaoBanda p;
    p.Inclinacao = b;
    // Shifts the line from newest-relative dates back to day 0.
    p.Intercepto = my - b * (mx + ultimo.Data);
    // Solves my + b(x − mx) = limite for x and adds the newest date. For example, mx −30, my 4, b
    // 0.05 and limite 6 give x = −30 + 40 = 10: the line crosses 10 days after the newest point.
    p.DataCruzamento = ultimo.Data + mx + (double(limite) - my) / b;
    p.DiasParaCritico = p.DataCruzamento - agora;
    p.R2 = r2;
    return p;
}

} // namespace qb::core
