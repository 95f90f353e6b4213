#include "export/Csv.h"

#include <QDir>
#include <QSaveFile>

namespace qb::core {

QChar SeparadorCsv(const QLocale& locale) {
    return locale.decimalPoint() == QLatin1String(",") ? u';' : u',';
}

QString CampoCsv(const QString& texto, QChar separador) {
    const bool aspas = texto.contains(separador) || texto.contains(u'"') || texto.contains(u'\n') ||
                       texto.contains(u'\r') ||
                       (!texto.isEmpty() && (texto.front().isSpace() || texto.back().isSpace()));
    if (!aspas) return texto;
    QString r = texto;
    r.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + r + u'"';
}

QByteArray TextoCsv(const Tabela& tabela, const QLocale& locale) {
    const QChar sep = SeparadorCsv(locale);
    const int colunas = tabela.Colunas();
    QString texto;
    const auto linha = [&](const QStringList& l) {
        for (int c = 0; c < colunas; ++c) {
            if (c > 0) texto += sep;
            texto += CampoCsv(l.value(c), sep);
        }
        texto += QLatin1String("\r\n");
    };
    if (!tabela.Cabecalho.isEmpty()) linha(tabela.Cabecalho);
    for (const QStringList& l : tabela.Linhas)
        linha(l);
    return QByteArrayLiteral("\xEF\xBB\xBF") + texto.toUtf8();
}

QString GravaArquivo(const QString& arquivo, const QByteArray& conteudo) {
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        return QStringLiteral("Não foi possível gravar %1: %2")
            .arg(QDir::toNativeSeparators(arquivo), f.errorString());
    return {};
}

QString GravaCsv(const QString& arquivo, const Tabela& tabela, const QLocale& locale) {
    return GravaArquivo(arquivo, TextoCsv(tabela, locale));
}

} // namespace qb::core
