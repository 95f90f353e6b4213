#include "loading/Varredura.h"

#include "loading/Json.h"
#include "loading/TextoArquivo.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace qb::core {

QString MaiusculaAscii(const QString& s) {
    QString r = s;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return r;
}

bool EhArquivoMedida(const QString& nome) {
    const qsizetype p = nome.lastIndexOf(u'.');
    return p >= 0 && MaiusculaAscii(nome.mid(p)) == QLatin1String(".JSON");
}

QString ProcuraSemCaixa(const QString& pasta, const QString& nome) {
    const QString exato = QDir(pasta).filePath(nome);
    if (QFileInfo::exists(exato)) return QDir::toNativeSeparators(exato);
    const QStringList nomes =
        QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& n : nomes)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return QDir::toNativeSeparators(QDir(pasta).filePath(n));
    return QDir::toNativeSeparators(exato);
}

QString CadastroDaPasta(const QString& pasta) {
    const QString nome = QFileInfo(QDir::cleanPath(pasta)).fileName();
    return ProcuraSemCaixa(pasta, MaiusculaAscii(nome) + QStringLiteral(".CDT1"));
}

namespace {

struct Varredor {
    QString raiz;
    QSet<QString> visitadas; // canonical paths of folders already scanned
    QList<ItemVarredura> itens;

    void varre(const QString& pasta, const QString& relativo) {
        const QString canonica = QFileInfo(pasta).canonicalFilePath();
        if (canonica.isEmpty() || visitadas.contains(canonica)) return;
        visitadas.insert(canonica);

        QDir dir(pasta);
        QFileInfoList entradas = dir.entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        std::stable_sort(entradas.begin(), entradas.end(),
                         [](const QFileInfo& a, const QFileInfo& b) {
                             const int c = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
                             return c != 0 ? c < 0 : a.fileName() < b.fileName();
                         });
        QString cadastro; // looked up once per folder
        bool temCadastro = false;
        for (const QFileInfo& e : entradas) {
            const QString nome = e.fileName();
            if (e.isDir()) {
                varre(e.filePath(),
                      relativo.isEmpty() ? nome : relativo + u'\\' + nome);
            } else if (e.isFile() && EhArquivoMedida(nome)) {
                if (!temCadastro) {
                    cadastro = CadastroDaPasta(pasta);
                    temCadastro = true;
                }
                ItemVarredura it;
                it.arquivo = QDir::toNativeSeparators(e.filePath());
                it.pasta = QDir::toNativeSeparators(pasta);
                it.MaquinaAtual = MaiusculaAscii(relativo);
                it.NomeMaquina = MaiusculaAscii(QFileInfo(QDir::cleanPath(pasta)).fileName());
                it.NomeCadastro = cadastro;
                itens.append(std::move(it));
            }
        }
    }
};

} // namespace

QList<ItemVarredura> VarreDiretorio(const QString& raiz) {
    Varredor v;
    v.raiz = raiz;
    v.varre(QDir::fromNativeSeparators(raiz), QString());
    return std::move(v.itens);
}

std::uint16_t LePeriodoColeta(const QString& NomeCadastro) {
    if (!QFileInfo(NomeCadastro).isFile()) return 0;
    auto bytes = LeBytes(NomeCadastro);
    if (!bytes) return 0;
    json::Document doc;
    if (!json::Parse(DecodificaTexto(*bytes), doc) || !doc.IsObject()) return 0;
    const json::Value* p = json::Membro(doc, u"PeriodoColeta");
    if (!p) return 0;
    return static_cast<std::uint16_t>(static_cast<quint64>(json::Inteiro(*p)) & 0xFFFF);
}

} // namespace qb::core
