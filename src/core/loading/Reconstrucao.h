#pragma once

#include "loading/Varredura.h"
#include "model/Modelo.h"

#include <QLocale>
#include <atomic>
#include <functional>

namespace qb::core {

class CacheArquivos;

// The rebuild's core step: root folder + "now" -> the model and its lists.
// Files are read and parsed on several threads and folded strictly in scan
// order, so the result equals a single-threaded reading bit for bit.
struct OpcoesReconstrucao {
    QLocale locale = QLocale::system();          // decimal separator, case-blind finds
    int threads = 0;                             // 0: one per core
    const std::atomic<bool>* cancelar = nullptr; // set: stop early, result incomplete
    CacheArquivos* cache = nullptr;              // parsed files kept between rebuilds
    // With the cache: the folders a watcher saw change since the cache was
    // last brought up to date (by a rebuild that ran to its end). Files in
    // other folders are taken from the cache without a look at the disk.
    // Null: anything may have changed; every file's status is looked at.
    const PastasMudadas* mudadas = nullptr;
    // Run the reading threads below normal priority, so a window on the same
    // cores keeps answering while a large plant is read.
    bool prioridadeBaixa = false;
    // After each file: machine name of the file, machines read so far
    // ("Lidas = N"), files done, files in all.
    std::function<void(const QString& maquina, int lidas, int feitos, int total)> progresso;
    // On a reading thread, before each file is read (diagnostics). An error it
    // throws, like any error on a reading thread, stops the rebuild and is
    // rethrown by Reconstroi.
    std::function<void(const QString& arquivo)> aoLerArquivo;
};

Modelo Reconstroi(const QString& raiz, double agora, const OpcoesReconstrucao& opcoes = {});

} // namespace qb::core
