#include "loading/Varredura.h"

#include <atomic>

#include "loading/CachePastas.h"
#include "loading/CaminhoNativo.h"
#include "loading/Json.h"
#include "loading/StatusArquivo.h"
#include "loading/TextoArquivo.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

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

namespace {

QString junta(const QString& pasta, const QString& nome) {
    return pasta.endsWith(u'/') ? pasta + nome : pasta + u'/' + nome;
}

// The last name of a path ('/' between levels), empty for "/".
QString ultimoNome(const QString& pasta) {
    const QString limpo = QDir::cleanPath(pasta);
    return limpo.mid(limpo.lastIndexOf(u'/') + 1);
}

bool existe(const QString& caminho) {
#ifdef Q_OS_UNIX
    struct stat st {};
    return StatusArquivo(caminho, st);
#else
    return QFileInfo::exists(caminho);
#endif
}

} // namespace

bool ListaPasta(const QString& pasta, std::vector<EntradaPasta>& entradas) {
#ifdef Q_OS_UNIX
    DIR* d = ::opendir(BytesDoCaminho(pasta).constData());
    if (!d) return false;
    const int fd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
        EntradaPasta x;
        x.nome = CaminhoDeBytes(n, qsizetype(std::strlen(n)));
        x.exibido = NomeExibido(x.nome);
        x.caminho = junta(pasta, x.nome);
        unsigned char tipo = e->d_type;
        struct stat st {};
        if (tipo == DT_UNKNOWN && ::fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) == 0)
            tipo = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
        x.ligacao = tipo == DT_LNK;
        x.pasta =
            tipo == DT_DIR || (x.ligacao && ::fstatat(fd, n, &st, 0) == 0 && S_ISDIR(st.st_mode));
        x.arquivo = !x.pasta;
        entradas.push_back(std::move(x));
    }
    ::closedir(d);
    return true;
#else
    const QDir dir(pasta);
    if (!dir.exists()) return false;
    const QFileInfoList infos = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& e : infos) {
        EntradaPasta x;
        x.nome = e.fileName();
        x.exibido = NomeExibido(x.nome);
        x.caminho = junta(pasta, x.nome);
        x.ligacao = e.isSymLink();
        x.pasta = e.isDir();
        x.arquivo = !x.pasta;
        entradas.push_back(std::move(x));
    }
    return true;
#endif
}

QString ProcuraSemCaixa(const QString& pasta, const QString& nome) {
    const QString exato = junta(pasta, nome);
    if (existe(exato)) return QDir::toNativeSeparators(exato);
    std::vector<EntradaPasta> entradas;
    ListaPasta(pasta, entradas);
    std::sort(entradas.begin(), entradas.end(),
              [](const EntradaPasta& a, const EntradaPasta& b) { return a.nome < b.nome; });
    for (const EntradaPasta& e : entradas)
        if (e.arquivo && e.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return QDir::toNativeSeparators(e.caminho);
    return QDir::toNativeSeparators(exato);
}

QString CadastroDaPasta(const QString& pasta) {
    return ProcuraSemCaixa(pasta, MaiusculaNome(ultimoNome(pasta)) + QStringLiteral(".CDT1"));
}

namespace {

// The registry file of a folder, looked up in the folder's listing first: most
// answers need no further look at the disk (see ProcuraSemCaixa for the rule).
QString cadastroNaListagem(const QString& pasta, const std::vector<EntradaPasta>& entradas) {
    const QString nome = MaiusculaNome(ultimoNome(pasta)) + QStringLiteral(".CDT1");
    bool parecido = false;
    for (const EntradaPasta& e : entradas) {
        if (e.nome.compare(nome, Qt::CaseInsensitive) != 0) continue;
        // The exact name as a plain entry exists whatever it is; anything else
        // (a link, another spelling) takes the full rule.
        if (e.nome == nome && !e.ligacao) return QDir::toNativeSeparators(junta(pasta, nome));
        parecido = true;
    }
    if (!parecido) return QDir::toNativeSeparators(junta(pasta, nome)); // nothing there
    return ProcuraSemCaixa(pasta, nome);
}

std::shared_ptr<const CachePastas::Listagem> lista(const QString& pasta, const QString& relativo) {
    auto l = std::make_shared<CachePastas::Listagem>();
    std::vector<EntradaPasta>& entradas = l->entradas;
    ListaPasta(pasta, entradas);
    // Ordered by the names as shown, ignoring letter case; names shown alike
    // keep an order of their own.
    std::sort(entradas.begin(), entradas.end(), [](const EntradaPasta& a, const EntradaPasta& b) {
        if (const int c = a.exibido.compare(b.exibido, Qt::CaseInsensitive)) return c < 0;
        if (a.exibido != b.exibido) return a.exibido < b.exibido;
        return a.nome < b.nome;
    });
    bool temMedida = false;
    for (EntradaPasta& n : entradas) {
        l->folha = l->folha && !n.pasta;
        n.medida = n.arquivo && EhArquivoMedida(n.nome);
        if (n.medida) n.caminho = QDir::toNativeSeparators(n.caminho);
        temMedida = temMedida || n.medida;
    }
    // Worked out now, so that they are kept with the listing.
    if (temMedida) {
        l->pastaNativa = QDir::toNativeSeparators(pasta);
        l->cadastro = cadastroNaListagem(pasta, l->entradas);
        l->nomeMaquina = MaiusculaNome(NomeExibido(ultimoNome(pasta)));
        l->relativo = relativo;
        l->maquina = MaiusculaNome(relativo);
    }
    return l;
}

struct Varredor {
    QSet<QString> visitadas; // canonical paths of folders already scanned
    const std::function<bool(ItemVarredura&&)>& achou;
    CachePastas* cache = nullptr;
    const std::atomic<bool>* cancelar = nullptr;
    const PastasMudadas* mudadas = nullptr;
    const AoListarPasta& aoListar;
    bool segue = true;

    // canonica: the folder's canonical path when the caller knows it (a plain
    // sub-folder of a canonical folder), else empty. paiInalterado: the folder
    // holding this one was taken from the cache as unchanged.
    void varre(const QString& pasta, const QString& relativo, QString canonica,
               bool paiInalterado) {
        // Asked at every folder too: a large tree with few measurement files
        // (a whole disk chosen by mistake) stops at once all the same.
        if (cancelar && cancelar->load(std::memory_order_relaxed)) segue = false;
        if (!segue) return;
        if (canonica.isEmpty()) canonica = CaminhoCanonico(pasta);
        if (canonica.isEmpty() || visitadas.contains(canonica)) return;
        visitadas.insert(canonica);

        std::shared_ptr<const CachePastas::Listagem> l;
        CachePastas::Chave chave;
        // A folder moved away keeps its identity, and another may take its
        // place: only below unchanged folders does an unchanged identity
        // say that the path still names the same folder.
        const bool inalterado =
            cache && mudadas && paiInalterado && (l = cache->BuscaInalterada(pasta, *mudadas));
        if (cache && !l) l = cache->Busca(pasta, chave);
        if (!l) {
            l = lista(pasta, relativo);
            if (cache) cache->Guarda(pasta, chave, l);
        }
        const bool pulaArquivos = aoListar && aoListar(l, inalterado);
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
                varre(e.caminho, relativo.isEmpty() ? e.exibido : relativo + u'\\' + e.exibido,
                      canonicaFilha, inalterado);
            } else if (e.medida && !pulaArquivos) {
                if (!temModelo) {
                    modelo.pasta = l->pastaNativa;
                    modelo.MaquinaAtual =
                        l->relativo == relativo ? l->maquina : MaiusculaNome(relativo);
                    modelo.NomeMaquina = l->nomeMaquina;
                    modelo.NomeCadastro = l->cadastro;
                    modelo.inalterado = inalterado;
                    modelo.listagem = l;
                    temModelo = true;
                }
                ItemVarredura it = modelo;
                it.arquivo = e.caminho;
                it.relativo = relativo.isEmpty() ? e.exibido : relativo + u'\\' + e.exibido;
                segue = achou(std::move(it));
            }
        }
    }
};

} // namespace

std::vector<EntradaPasta> ListaComoVarredura(const QString& pasta) {
    return lista(QDir::fromNativeSeparators(pasta), QString())->entradas;
}

void VarreDiretorio(const QString& raiz, const std::function<bool(ItemVarredura&&)>& achou,
                    CachePastas* cache, const std::atomic<bool>* cancelar,
                    const PastasMudadas* mudadas, const AoListarPasta& aoListar) {
    Varredor v{{}, achou, cache, cancelar, mudadas, aoListar};
    v.varre(QDir::fromNativeSeparators(raiz), QString(), QString(), true);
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
    auto bytes = LeBytes(NomeCadastro, kMaximoCadastro);
    if (!bytes) return 0;
    json::Document doc;
    if (!json::Parse(DecodificaTexto(*bytes), doc) || !doc.IsObject()) return 0;
    const json::Value* p = json::Membro(doc, u"PeriodoColeta");
    if (!p) return 0;
    return static_cast<std::uint16_t>(static_cast<quint64>(json::Inteiro(*p)) & 0xFFFF);
}

} // namespace qb::core
