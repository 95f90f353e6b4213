#include "loading/Varredura.h"

#include "loading/CachePastas.h"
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

QString MaiusculaNome(const QString& s) {
    const char16_t* const u = reinterpret_cast<const char16_t*>(s.utf16());
    const qsizetype n = s.size();
    if (std::all_of(u, u + n, [](char16_t c) { return c < 0x80; })) return MaiusculaAscii(s);
    QString r;
    r.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = u[i];
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), u[++i]);
        char32_t m = QChar::toUpper(c);
        // A capital that is another letter to a case-blind comparison would
        // make the name miss its own folder.
        if (m != c && QChar::toCaseFolded(m) != QChar::toCaseFolded(c)) m = c;
        if (QChar::requiresSurrogates(m)) {
            r.append(QChar(QChar::highSurrogate(m)));
            r.append(QChar(QChar::lowSurrogate(m)));
        } else {
            r.append(QChar(char16_t(m)));
        }
    }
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
    return ProcuraSemCaixa(pasta, MaiusculaNome(nome) + QStringLiteral(".CDT1"));
}

namespace {

// The registry file of a folder, looked up in the folder's listing first: most
// answers need no further look at the disk (see ProcuraSemCaixa for the rule).
QString cadastroNaListagem(const QString& pasta, const std::vector<EntradaPasta>& entradas) {
    const QString nome =
        MaiusculaNome(QFileInfo(QDir::cleanPath(pasta)).fileName()) + QStringLiteral(".CDT1");
    bool parecido = false;
    for (const EntradaPasta& e : entradas) {
        if (e.nome.compare(nome, Qt::CaseInsensitive) != 0) continue;
        // The exact name as a plain entry exists whatever it is; anything else
        // (a link, another spelling) takes the full rule.
        if (e.nome == nome && !e.ligacao)
            return QDir::toNativeSeparators(QDir(pasta).filePath(nome));
        parecido = true;
    }
    if (!parecido) return QDir::toNativeSeparators(QDir(pasta).filePath(nome)); // nothing there
    return ProcuraSemCaixa(pasta, nome);
}

std::shared_ptr<const CachePastas::Listagem> lista(const QString& pasta, const QString& relativo) {
    auto l = std::make_shared<CachePastas::Listagem>();
    QFileInfoList entradas = QDir(pasta).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    std::stable_sort(entradas.begin(), entradas.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const int c = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.fileName() < b.fileName();
    });
    l->entradas.reserve(size_t(entradas.size()));
    bool temMedida = false;
    for (const QFileInfo& e : entradas) {
        EntradaPasta n{e.fileName(), e.filePath(), e.isDir(), e.isFile(), e.isSymLink()};
        n.medida = !n.pasta && n.arquivo && EhArquivoMedida(n.nome);
        if (n.medida) n.caminho = QDir::toNativeSeparators(n.caminho);
        temMedida = temMedida || n.medida;
        l->entradas.push_back(std::move(n));
    }
    // Worked out now, so that they are kept with the listing.
    if (temMedida) {
        l->pastaNativa = QDir::toNativeSeparators(pasta);
        l->cadastro = cadastroNaListagem(pasta, l->entradas);
        l->nomeMaquina = MaiusculaNome(QFileInfo(QDir::cleanPath(pasta)).fileName());
        l->relativo = relativo;
        l->maquina = MaiusculaNome(relativo);
    }
    return l;
}

struct Varredor {
    QSet<QString> visitadas; // canonical paths of folders already scanned
    const std::function<bool(ItemVarredura&&)>& achou;
    CachePastas* cache = nullptr;
    bool segue = true;

    // canonica: the folder's canonical path when the caller knows it (a plain
    // sub-folder of a canonical folder), else empty.
    void varre(const QString& pasta, const QString& relativo, QString canonica) {
        if (!segue) return;
        if (canonica.isEmpty()) canonica = QFileInfo(pasta).canonicalFilePath();
        if (canonica.isEmpty() || visitadas.contains(canonica)) return;
        visitadas.insert(canonica);

        std::shared_ptr<const CachePastas::Listagem> l;
        CachePastas::Chave chave;
        if (cache) l = cache->Busca(pasta, chave);
        if (!l) {
            l = lista(pasta, relativo);
            if (cache) cache->Guarda(pasta, chave, l);
        }
        // The context every file of this folder shares, made once.
        ItemVarredura modelo;
        bool temModelo = false;
        for (const EntradaPasta& e : l->entradas) {
            if (!segue) return;
            if (e.pasta) {
                // Below a canonical folder, a folder that is no link is canonical too.
                QString canonicaFilha;
                if (!e.ligacao)
                    canonicaFilha =
                        canonica.endsWith(u'/') ? canonica + e.nome : canonica + u'/' + e.nome;
                varre(e.caminho, relativo.isEmpty() ? e.nome : relativo + u'\\' + e.nome,
                      canonicaFilha);
            } else if (e.medida) {
                if (!temModelo) {
                    modelo.pasta = l->pastaNativa;
                    modelo.MaquinaAtual =
                        l->relativo == relativo ? l->maquina : MaiusculaNome(relativo);
                    modelo.NomeMaquina = l->nomeMaquina;
                    modelo.NomeCadastro = l->cadastro;
                    temModelo = true;
                }
                ItemVarredura it = modelo;
                it.arquivo = e.caminho;
                segue = achou(std::move(it));
            }
        }
    }
};

} // namespace

void VarreDiretorio(const QString& raiz, const std::function<bool(ItemVarredura&&)>& achou,
                    CachePastas* cache) {
    Varredor v{{}, achou, cache};
    v.varre(QDir::fromNativeSeparators(raiz), QString(), QString());
}

QList<ItemVarredura> VarreDiretorio(const QString& raiz) {
    QList<ItemVarredura> itens;
    VarreDiretorio(raiz, [&](ItemVarredura&& it) {
        itens.append(std::move(it));
        return true;
    });
    return itens;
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
