/*
 * Gives each slice index a colour and a hatch pattern from fixed tables, cycling through them, and
 * builds a chart's slice list from a core pie. Slices without a colour of their own get the colour
 * of their index.
 */
#include "charts/PieColors.h"

#include "summary/Graficos.h"

#include <iterator>

namespace qb::app {

QColor pieAutomaticColor(int index) {
    static const QColor palette[] = {
        QColor(78, 121, 167), QColor(242, 142, 43), QColor(225, 87, 89),   QColor(118, 183, 178),
        QColor(89, 161, 79),  QColor(237, 201, 72), QColor(176, 122, 161), QColor(255, 157, 167),
        QColor(156, 117, 95), QColor(186, 176, 172)};
    constexpr int n = static_cast<int>(std::size(palette));
    // The double modulo also maps negative indices into range: -1 gives 9, the last colour.
    return palette[((index % n) + n) % n];
}

Qt::BrushStyle pieAutomaticPattern(int index) {
    // Ten colours against seven patterns: the pairs repeat only after 70 slices.
    static const Qt::BrushStyle patterns[] = {
        Qt::BDiagPattern, Qt::FDiagPattern, Qt::DiagCrossPattern, Qt::HorPattern,
        Qt::VerPattern,   Qt::CrossPattern, Qt::Dense5Pattern};
    constexpr int n = static_cast<int>(std::size(patterns));
    return patterns[((index % n) + n) % n];
}

QList<PieSlice> pieSlices(const core::Pizza& p, bool patterns) {
    QList<PieSlice> r;
    r.reserve(p.Fatias.size());
    for (int i = 0; i < p.Fatias.size(); ++i) {
        const core::FatiaPizza& f = p.Fatias[i];
        PieSlice s;
        s.label = f.Rotulo;
        s.value = f.Valor;
        // An explicit colour from the core wins; otherwise the slice gets its index's palette
        // colour.
        s.color = f.Cor ? QColor::fromRgb(QRgb(*f.Cor)) : pieAutomaticColor(i);
        s.pattern = patterns ? pieAutomaticPattern(i) : Qt::SolidPattern;
        // With share set, PieLayout shows this text on the mark instead of computing the percent
        // itself.
        s.share = f.Percentual; // the statistics grid's figure
        r.append(s);
    }
    return r;
}

} // namespace qb::app
