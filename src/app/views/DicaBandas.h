#pragma once

#include "summary/PiorBanda.h"
#include "trees/ArvoreModel.h"

#include <QLocale>

#include <memory>

namespace qb::app {

// A tree node's tip from a reading's bands in alarm: its worst band below it.
inline ArvoreModel::Dica DicaBandas(std::shared_ptr<const core::BandasEmAlarme> bandas) {
    if (!bandas) return {};
    return [bandas = std::move(bandas)](const QStringList& partes) {
        const auto b = bandas->Sob(partes);
        return b ? core::DicaPiorBanda(*b, QLocale()) : QString();
    };
}

} // namespace qb::app
