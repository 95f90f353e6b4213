/*
 * Checks that PastaConfiguracao builds Drevanto/Quelbrim/ under XDG_CONFIG_HOME and that
 * ArquivoConfiguracao appends Quelbrim.ini after exactly one separator.
 */
#include "settings/PastaConfiguracao.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qb::core {
namespace {

TEST(PastaConfiguracao, LiesBelowTheUsersConfigurationFolder) {
    QTemporaryDir home;
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    const bool had = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    const QString pasta = PastaConfiguracao();
    // The variable is restored or unset before any check, so a failed expectation cannot leak the
    // temporary path into later tests.
    if (had)
        qputenv("XDG_CONFIG_HOME", old);
    else
        qunsetenv("XDG_CONFIG_HOME");

    EXPECT_EQ(pasta, home.path() + QStringLiteral("/Drevanto/Quelbrim/"));
    EXPECT_EQ(ArquivoConfiguracao(pasta), pasta + QStringLiteral("Quelbrim.ini"));
    EXPECT_EQ(ArquivoConfiguracao(home.path()), home.path() + QStringLiteral("/Quelbrim.ini"));
    // An empty folder yields a path at the root.
    EXPECT_EQ(ArquivoConfiguracao(QString()), QStringLiteral("/Quelbrim.ini"));
}

} // namespace
} // namespace qb::core
