/*
 * Turns one registry file into the JSON text of what the registry window would show:
 * RelatorioCadastroJson picks the root folder, reads the file with AbreCadastro and drops a photo
 * the program cannot show, then EscreveCadastroJson writes the fields inside the object it opened.
 */
#include "report/RelatorioCadastro.h"

#include "registry/LeituraCadastro.h"

#include <QDir>
#include <QFileInfo>

namespace qb::core {

void EscreveCadastroJson(const CadastroMaquina& c, JsonEscrita& w) {
    w.Chave(QStringLiteral("Legenda")).Texto(c.Legenda);
    w.Chave(QStringLiteral("Cadastro")).AbreLista();
    for (const QStringList& linha : c.Cadastro) {
        w.AbreLista();
        for (const QString& celula : linha)
            w.Texto(celula);
        w.FechaLista();
    }
    w.FechaLista();
    w.Chave(QStringLiteral("Negrito")).AbreLista();
    for (const QList<bool>& linha : c.Negrito) {
        w.AbreLista();
        for (bool b : linha)
            w.Booleano(b);
        w.FechaLista();
    }
    w.FechaLista();
    w.Chave(QStringLiteral("PeriodoColeta")).Inteiro(c.PeriodoColeta);
    w.Chave(QStringLiteral("Diagnostico")).Texto(c.Diagnostico);
    w.Chave(QStringLiteral("DataDiagnostico")).Texto(c.DataDiagnostico);
    w.Chave(QStringLiteral("Providencias")).Texto(c.Providencias);
    w.Chave(QStringLiteral("DataProvidencias")).Texto(c.DataProvidencias);
    w.Chave(QStringLiteral("Historico")).AbreLista();
    for (const LinhaHistorico& h : c.Historico)
        w.AbreLista().Texto(h.Data).Texto(h.Titulo).Texto(h.Descritivo).FechaLista();
    w.FechaLista();
    w.Chave(QStringLiteral("Foto")).Booleano(!c.Foto.isEmpty());
}

QString RelatorioCadastroJson(const QString& arquivo, const QString& raiz, const QLocale& locale,
                              const FotoMostravel& mostravel) {
    QString r = raiz;
    // Without a root, takes the folder above the file's folder, so a/b/c/f gives a/b; backslashes
    // are first turned into slashes so that QFileInfo splits on them.
    if (r.isEmpty()) {
        QString a = arquivo;
        a.replace(u'\\', u'/');
        r = QDir::cleanPath(QFileInfo(a).absolutePath() + QStringLiteral("/.."));
    }
    JsonEscrita w;
    w.AbreObjeto();
    CadastroMaquina c = AbreCadastro(arquivo, r, locale);
    // A file that is there but does not decode is no photo the window shows.
    if (!c.Foto.isEmpty() && !(mostravel && mostravel(c.Foto))) c.Foto.clear();
    EscreveCadastroJson(c, w);
    w.FechaObjeto();
    return w.Resultado();
}

} // namespace qb::core
