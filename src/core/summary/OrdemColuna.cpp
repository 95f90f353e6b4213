/*
 * Ranks the sort keys of two cells. classe puts each key in a class, and ComparaChaves orders by
 * class first. Within a class, numbers compare as doubles and texts through the collator.
 */
#include "summary/OrdemColuna.h"

namespace qb::core {

namespace {

// 0: no key, 1: number, 2: text.
int classe(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return 2;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return 1;
    default:
        // Types not listed above count as numbers when QVariant can convert them to double,
        // otherwise as texts.
        return v.canConvert<double>() ? 1 : 2;
    }
}

} // namespace

int ComparaChaves(const QVariant& a, const QVariant& b, const QCollator& collator) {
    const int ca = classe(a), cb = classe(b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 1) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : y < x ? 1 : 0;
    }
    if (ca == 2) return collator.compare(a.toString(), b.toString());
    return 0;
}

} // namespace qb::core
