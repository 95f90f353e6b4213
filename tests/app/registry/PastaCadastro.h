#pragma once

// A temporary root folder with machine folders, registry files and photos for
// the registry window's tests.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace qb::app::teste {

class PastaCadastro {
public:
    QString raiz() const { return m_dir.path(); }

    // The path the main window passes for the machine folder rel ('\' between
    // levels): root, rel and the folder's last name with ".CDT1".
    QString cadastro(const QString& rel) const {
        const QString nome = rel.section(u'\\', -1);
        return raiz() + u'\\' + rel + u'\\' + nome + QStringLiteral(".CDT1");
    }

    // Writes the machine's registry file as UTF-16 with its byte-order mark,
    // the encoding that keeps accents.
    void escreveCadastro(const QString& rel, const QString& json) const {
        QByteArray b("\xFF\xFE", 2);
        b.append(reinterpret_cast<const char*>(json.utf16()), json.size() * 2);
        escreve(rel, rel.section(u'\\', -1) + QStringLiteral(".CDT1"), b);
    }

    void escreve(const QString& rel, const QString& nome, const QByteArray& bytes) const {
        const QString pasta = raiz() + u'/' + QString(rel).replace(u'\\', u'/');
        QDir().mkpath(pasta);
        QFile f(pasta + u'/' + nome);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }

    void escreveFoto(const QString& rel, const QImage& foto, const char* formato = "JPG") const {
        const QString pasta = raiz() + u'/' + QString(rel).replace(u'\\', u'/');
        QDir().mkpath(pasta);
        foto.save(pasta + u'/' + rel.section(u'\\', -1) + QStringLiteral(".jpg"), formato, 95);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace qb::app::teste
