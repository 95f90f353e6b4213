#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qb::test {

// Reads CSV back the way a spreadsheet program does (RFC 4180: quoted fields
// may hold the separator, doubled quotes and line breaks; records end in CR LF).
// The byte-order mark, when present, is taken off first.
inline QList<QStringList> LeCsv(const QByteArray& bytes, QChar sep) {
    QString texto = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    QList<QStringList> linhas;
    QStringList linha;
    QString campo;
    bool aspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (aspas) {
            if (c == u'"' && i + 1 < texto.size() && texto[i + 1] == u'"') {
                campo += u'"';
                ++i;
            } else if (c == u'"') {
                aspas = false;
            } else {
                campo += c;
            }
        } else if (c == u'"') {
            aspas = true;
        } else if (c == sep) {
            linha.append(std::exchange(campo, {}));
        } else if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') {
            linha.append(std::exchange(campo, {}));
            linhas.append(std::exchange(linha, {}));
            ++i;
        } else {
            campo += c;
        }
    }
    if (!campo.isEmpty() || !linha.isEmpty()) {
        linha.append(campo);
        linhas.append(linha);
    }
    return linhas;
}

} // namespace qb::test
