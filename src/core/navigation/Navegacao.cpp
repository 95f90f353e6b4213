/*
 * These functions turn a root folder and the texts of a clicked cell or node into a machine name
 * and a registry path. Each path has the form folder + name + ".CDT1", where the name is the
 * folder's last component.
 */
#include "navigation/Navegacao.h"

#include <algorithm>

namespace qb::core {

namespace {
// The last name of a backslash-terminated folder text. A root folder typed with
// slashes (the native form off Windows) still ends in its own name.
QString ultimoNome(const QString& comBarraFinal) {
    QString s = comBarraFinal;
    // Both trailing separators are dropped before the last name is taken. For example,
    // "/dados/planta/" with a backslash appended becomes "/dados/planta", which gives "planta".
    if (s.endsWith(u'\\')) s.chop(1);
    if (s.endsWith(u'/')) s.chop(1);
    return s.mid(std::max(s.lastIndexOf(u'\\'), s.lastIndexOf(u'/')) + 1);
}
} // namespace

QString ComBarra(const QString& s) {
    return s.endsWith(u'\\') ? s : s + u'\\';
}

DestinoCadastro AbreCadastroDaGrade(const QString& raiz, const QString& maquina) {
    // For example, raiz "C:\P" and maquina "M1" give the folder "C:\P\M1\" and the registry
    // "C:\P\M1\M1.CDT1". An empty maquina leaves the root folder itself.
    const QString f = ComBarra(ComBarra(raiz) + maquina);
    DestinoCadastro d;
    d.NomeMaquina = ultimoNome(f);
    d.NomeCadastro = f + d.NomeMaquina + QStringLiteral(".CDT1");
    return d;
}

DestinoCadastro AbreCadastroDaArvore(const QString& raiz, const QStringList& textos) {
    if (textos.isEmpty()) return {};
    QString t;
    // Each text goes in front of the path built so far, so {"M1", "Area"} becomes "Area\M1\".
    // Because of the leading backslash, raiz needs no trailing one.
    for (const QString& s : textos)
        t = s + u'\\' + t;
    t = u'\\' + t; // the invisible root node's empty text
    DestinoCadastro d;
    d.NomeMaquina = textos.first();
    d.NomeCadastro = raiz + t + d.NomeMaquina + QStringLiteral(".CDT1");
    return d;
}

DestinoCadastro CadastroDaArvoreDefeitos(const QString& raiz, const QStringList& textos) {
    if (textos.isEmpty()) return {};
    QString p, a, b;
    // For {"M1", "Area", "Nivel", "Defeito"}, p becomes "Defeito\Nivel\Area\M1\", with a =
    // "Defeito\" and b = "Nivel\". Removing both leaves "Area\M1\", whose name is "M1".
    for (int i = 0; i < textos.size(); ++i) {
        const QString& s = textos[i];
        if (!s.isEmpty()) p = s + u'\\' + p;
        if (i > 0 && !s.isEmpty()) {
            b = a;
            a = s + u'\\';
        }
    }
    if (!a.isEmpty()) {
        const qsizetype k = p.indexOf(a);
        if (k >= 0) p.remove(k, a.size());
    }
    if (!b.isEmpty()) {
        const qsizetype k = p.indexOf(b);
        if (k >= 0) p.remove(k, b.size());
    }
    DestinoCadastro d;
    d.NomeMaquina = ultimoNome(p);
    d.NomeCadastro = ComBarra(raiz) + p + d.NomeMaquina + QStringLiteral(".CDT1");
    return d;
}

} // namespace qb::core
