#include <QtGlobal>

#if defined(__linux__)

#include "platform/InotifyWatcher.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qb::core {
namespace {

void Grava(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Watching set up on a thread of its own answers with enabled(ok), after which
// it reports like a watcher switched on at once; a stop before the answer
// cancels it.
TEST(InotifyWatcher, EnablingInTheBackground) {
    QTemporaryDir root;
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("G%1/M%1").arg(i))));
    const QString arquivo = root.filePath(QStringLiteral("G49/M49/m.json"));
    Grava(arquivo, "0123");

    InotifyWatcher w;
    QSignalSpy pronto(&w, &FolderWatcher::enabled);
    QSignalSpy nomes(&w, &FolderWatcher::namesChanged);
    QSignalSpy conteudo(&w, &FolderWatcher::contentsChanged);
    w.setRoot(root.path());

    w.enableInBackground();
    EXPECT_EQ(pronto.count(), 0); // never before it returns
    ASSERT_TRUE(pronto.wait(5000));
    EXPECT_TRUE(pronto.at(0).at(0).toBool());
    Grava(arquivo, "01234567"); // deep below, size changed
    ASSERT_TRUE(nomes.wait(5000));
    EXPECT_GE(conteudo.count(), 1);

    // Stopped before the walk answers: no answer, nothing reported.
    w.enableInBackground();
    w.setEnabled(false);
    EXPECT_FALSE(pronto.wait(300));
    EXPECT_EQ(pronto.count(), 1);

    // A folder that is not there fails, also in the background.
    w.setRoot(root.filePath(QStringLiteral("nada")));
    w.enableInBackground();
    ASSERT_TRUE(pronto.wait(5000));
    EXPECT_FALSE(pronto.last().at(0).toBool());
    EXPECT_FALSE(w.errorString().isEmpty());
}

} // namespace
} // namespace qb::core

#endif
