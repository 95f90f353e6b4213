#include "settings/PastaConfiguracao.h"

#include <QDir>
#include <QStandardPaths>

namespace qb::core {

QString PastaConfiguracao(const QString& titulo) {
    // On Windows this is the local application-data folder, on Linux the XDG
    // configuration folder.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) return {};
    return QDir::toNativeSeparators(QDir::cleanPath(base) + QStringLiteral("/Drevanto/") + titulo +
                                    u'/');
}

QString ArquivoConfiguracao(const QString& pasta, const QString& titulo) {
    QString arquivo = pasta;
    if (!arquivo.endsWith(QDir::separator()) && !arquivo.endsWith(u'/'))
        arquivo += QDir::separator();
    return arquivo + titulo + QStringLiteral(".ini");
}

} // namespace qb::core
