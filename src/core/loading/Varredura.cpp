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
#include <cerrno>
#include <cstring>
#include <optional>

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

// Made at its exact size: a listing keeps the path of every entry, and a text
// grown by appending keeps room to grow further (up to twice its size).
QString junta(const QString& pasta, const QString& nome) {
    const qsizetype barra = pasta.endsWith(u'/') ? 0 : 1;
    QString r(pasta.size() + barra + nome.size(), Qt::Uninitialized);
    QChar* p = std::copy(pasta.cbegin(), pasta.cend(), r.data());
    if (barra) *p++ = u'/';
    std::copy(nome.cbegin(), nome.cend(), p);
    return r;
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

bool ListaPasta(const QString& pasta, std::vector<EntradaPasta>& entradas, int* erro) {
#ifdef Q_OS_UNIX
    DIR* d = ::opendir(BytesDoCaminho(pasta).constData());
    if (!d) {
        if (erro) *erro = errno;
        return false;
    }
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
    if (!dir.exists()) {
        if (erro) *erro = ENOENT;
        return false;
    }
    if (!dir.isReadable()) {
        if (erro) *erro = EACCES;
        return false;
    }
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

// True when caminho (canonical) is the root folder (canonical) or lies below it.
bool dentroDaRaiz(const QString& caminho, const QString& raiz) {
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    if (!caminho.startsWith(raiz, cs)) return false;
    return caminho.size() == raiz.size() || raiz.endsWith(u'/') || caminho[raiz.size()] == u'/';
}

// The registry file's name in a folder: MaiusculaNome of the folder's name.
QString nomeCadastro(const QString& pasta) {
    return MaiusculaNome(ultimoNome(pasta)) + QStringLiteral(".CDT1");
}

// Links whose targets lie outside the root folder are never followed, to a
// folder or to a file. Those the scan would have used (folders, measurement
// files, the folder's registry file) stay in the listing marked fora, to be
// told as unreadable; the others are left out. A link that leads nowhere
// stays as it is: it is read, and fails, as any file that cannot be opened.
void marcaForaDaRaiz(const QString& pasta, CachePastas::Listagem& l, const QString& raiz) {
    QString cadastro; // made when first needed: links are rare
    auto deixa = [&](EntradaPasta& e) {
        if (!e.ligacao) return false;
        const QString alvo = CaminhoCanonico(e.caminho);
        if (alvo.isEmpty() || dentroDaRaiz(alvo, raiz)) return false;
        if (cadastro.isEmpty()) cadastro = nomeCadastro(pasta);
        if (!e.pasta && !EhArquivoMedida(e.nome) &&
            e.nome.compare(cadastro, Qt::CaseInsensitive) != 0)
            return true;
        e.fora = true;
        e.pasta = e.arquivo = false;
        return false;
    };
    auto& es = l.entradas;
    es.erase(std::remove_if(es.begin(), es.end(), deixa), es.end());
}

// The registry file of a folder, looked up in the folder's listing (links out
// of the root never taken): the exact spelling wins when it leads to a
// file, then the first other spelling in name order (the rule of
// ProcuraSemCaixa). Empty when the only one there leads out of the root:
// that one is never read.
QString cadastroNaListagem(const QString& pasta, const CachePastas::Listagem& l) {
    const QString nome = nomeCadastro(pasta);
    const EntradaPasta* exato = nullptr;
    const EntradaPasta* outro = nullptr;
    for (const EntradaPasta& e : l.entradas) {
        if (e.nome.compare(nome, Qt::CaseInsensitive) != 0) continue;
        if (e.nome == nome)
            exato = &e;
        else if (e.arquivo && (!outro || e.nome < outro->nome))
            outro = &e;
    }
    // The exact name as a plain entry exists whatever it is; a link, only
    // when it leads somewhere.
    if (exato && !exato->fora && (!exato->ligacao || existe(junta(pasta, nome))))
        return QDir::toNativeSeparators(junta(pasta, nome));
    if (outro) return QDir::toNativeSeparators(junta(pasta, outro->nome));
    if (exato && exato->fora) return {};
    return QDir::toNativeSeparators(junta(pasta, nome)); // nothing there
}

// raiz: the root folder's canonical path; empty: links are not checked.
std::shared_ptr<const CachePastas::Listagem> lista(const QString& pasta, const QString& relativo,
                                                   const QString& raiz) {
    auto l = std::make_shared<CachePastas::Listagem>();
    std::vector<EntradaPasta>& entradas = l->entradas;
    if (int erro = 0; !ListaPasta(pasta, entradas, &erro)) {
        // Gone since its parent was listed: nothing to tell, the watcher
        // brings another rebuild.
        if (erro != ENOENT && erro != ENOTDIR)
            l->ilegivel = erro == EACCES || erro == EPERM ? MotivoIlegivel::PastaSemPermissao
                                                          : MotivoIlegivel::PastaIlegivel;
        return l;
    }
    if (!raiz.isEmpty()) marcaForaDaRaiz(pasta, *l, raiz);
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
        if (n.medida)
            n.caminho = QDir::toNativeSeparators(n.caminho);
        else if (!n.pasta)
            n.caminho = QString(); // neither scanned nor read: a photo, a registry file
        temMedida = temMedida || n.medida;
    }
    // Worked out now, so that they are kept with the listing.
    if (temMedida) {
        l->pastaNativa = QDir::toNativeSeparators(pasta);
        l->cadastro = cadastroNaListagem(pasta, *l);
        l->nomeMaquina = MaiusculaNome(NomeExibido(ultimoNome(pasta)));
        l->relativo = relativo;
        l->maquina = MaiusculaNome(relativo);
    }
    return l;
}

struct Varredor {
    // The folders already scanned, to meet none twice. A tree without links
    // cannot reach a folder twice, so until the first link each is only noted
    // as its parent's index and its name; at the first link their canonical
    // paths are made, and from then on each folder's is made and looked up.
    struct Vista {
        qsizetype pai = -1; // -1: completo is known from the start
        QString nome, completo;
    };
    std::vector<Vista> vistas;
    QSet<QString> visitadas;
    bool comLigacoes = false;
    const std::function<bool(ItemVarredura&&)>& achou;
    CachePastas* cache = nullptr;
    const std::atomic<bool>* cancelar = nullptr;
    const PastasMudadas* mudadas = nullptr;
    const AoListarPasta& aoListar;
    TomadaInteira* tomadas = nullptr;
    const AoIlegivel& aoIlegivel;
    QString raizCanonica;
    bool segue = true;
    // Folders whose sub-folders were taken whole before the first link: theirs
    // are scanned too, and are noted when the canonical paths are made.
    struct Inteira {
        qsizetype indice;
        QString pasta;
        std::shared_ptr<const PastasAbaixo> abaixo;
    };
    std::vector<Inteira> inteiras;

    // The canonical path of caminho, found below the folder pasta (indice).
    QString completoAbaixo(qsizetype indice, const QString& pasta, const QString& caminho) const {
        return vistas[size_t(indice)].completo + caminho.mid(pasta.size());
    }

    void passaAVerificar() {
        comLigacoes = true;
        visitadas.reserve(qsizetype(vistas.size()) * 2);
        for (Vista& v : vistas) {
            if (v.pai >= 0) v.completo = junta(vistas[size_t(v.pai)].completo, v.nome);
            visitadas.insert(v.completo);
        }
        for (const Inteira& t : inteiras)
            for (const QString& c : t.abaixo->caminhos)
                visitadas.insert(completoAbaixo(t.indice, t.pasta, c));
        inteiras.clear();
    }

    // Notes a folder as scanned: false when it was already. pai: the index of
    // the folder holding it and nome its name there, or pai -1 for the root or
    // a folder reached through a link (its canonical path is worked out).
    bool anota(const QString& pasta, qsizetype pai, const QString& nome, qsizetype& indice) {
        Vista v;
        v.pai = pai;
        if (pai < 0) {
            v.completo = vistas.empty() ? raizCanonica : CaminhoCanonico(pasta);
            if (v.completo.isEmpty()) return false;
            if (!comLigacoes && !vistas.empty()) passaAVerificar();
        } else {
            // Below a canonical folder, a folder that is no link is canonical too.
            v.nome = nome;
            if (comLigacoes) v.completo = junta(vistas[size_t(pai)].completo, nome);
        }
        if (comLigacoes) {
            if (visitadas.contains(v.completo)) return false;
            visitadas.insert(v.completo);
        }
        indice = qsizetype(vistas.size());
        vistas.push_back(std::move(v));
        return true;
    }

    // Takes the folders below pasta whole, as abaixo has them, when none of
    // them changed or was met already.
    bool tomaInteira(const QString& pasta, qsizetype indice,
                     const std::shared_ptr<const CachePastas::Listagem>& l,
                     const std::shared_ptr<const PastasAbaixo>& abaixo) {
        for (const IdentidadePasta& id : abaixo->identidades)
            if (mudadas->contains(id)) return false;
        if (comLigacoes)
            for (const QString& c : abaixo->caminhos)
                if (visitadas.contains(completoAbaixo(indice, pasta, c))) return false;
        if (!tomadas->Toma(l)) return false;
        cache->TomaInteira(pasta, qsizetype(abaixo->caminhos.size()));
        if (comLigacoes)
            for (const QString& c : abaixo->caminhos)
                visitadas.insert(completoAbaixo(indice, pasta, c));
        else
            inteiras.push_back({indice, pasta, abaixo});
        return true;
    }

    // The folder pasta, named exibido as shown in the folder relativoPai
    // (both empty for the root); pai and nome as anota takes them.
    // paiInalterado: the folder holding this one was taken from the cache as
    // unchanged. coletor, when set, receives the folders below this one and
    // itself when everything there was taken as unchanged and whole (the
    // return value tells).
    bool varre(const QString& pasta, const QString& relativoPai, const QString& exibido,
               qsizetype pai, const QString& nome, bool paiInalterado, PastasAbaixo* coletor) {
        // Asked at every folder too: a large tree with few measurement files
        // (a whole disk chosen by mistake) stops at once all the same.
        if (cancelar && cancelar->load(std::memory_order_relaxed)) segue = false;
        if (!segue) return false;
        qsizetype indice = -1;
        if (!anota(pasta, pai, nome, indice)) return false;
        // Made when first needed: a folder taken whole needs none.
        QString relativoProprio;
        bool temRelativo = false;
        auto relativo = [&]() -> const QString& {
            if (!temRelativo) {
                relativoProprio = relativoPai.isEmpty() ? exibido : relativoPai + u'\\' + exibido;
                temRelativo = true;
            }
            return relativoProprio;
        };

        std::shared_ptr<const CachePastas::Listagem> l;
        CachePastas::Chave chave;
        IdentidadePasta identidade;
        // A folder moved away keeps its identity, and another may take its
        // place: only below unchanged folders does an unchanged identity
        // say that the path still names the same folder.
        const bool inalterado = cache && mudadas && paiInalterado &&
                                (l = cache->BuscaInalterada(pasta, *mudadas, &identidade));
        if (cache && !l) l = cache->Busca(pasta, chave);
        if (!l) {
            l = lista(pasta, relativo(), raizCanonica);
            if (cache) cache->Guarda(pasta, chave, l);
        }
        // Never kept by the cache: told at every scan.
        if (aoIlegivel && l->ilegivel != MotivoIlegivel::Nenhum)
            aoIlegivel(relativo().isEmpty() ? QStringLiteral(".") : relativo(), l->ilegivel);
        // Everything below taken as unchanged and whole, so far; what is
        // below is gathered only for a caller that keeps it.
        bool inteira = inalterado;
        const bool temAbaixo = inalterado && tomadas && !l->folha;
        std::shared_ptr<const PastasAbaixo> guardado;
        if (temAbaixo) {
            guardado = tomadas->Entra(l);
            if (guardado && tomaInteira(pasta, indice, l, guardado)) {
                tomadas->Sai(l, guardado);
                if (coletor) coleta(*coletor, pasta, identidade, guardado.get());
                return true;
            }
        }
        // The root's is never needed.
        std::optional<PastasAbaixo> meu;
        if (temAbaixo && pai >= 0) meu.emplace();
        const bool pulaArquivos = aoListar && aoListar(l, inalterado);
        // The context every file of this folder shares, made once.
        ItemVarredura modelo;
        bool temModelo = false;
        for (const EntradaPasta& e : l->entradas) {
            if (!segue) break;
            if (e.fora) {
                if (aoIlegivel)
                    aoIlegivel(relativo().isEmpty() ? e.exibido : relativo() + u'\\' + e.exibido,
                               MotivoIlegivel::ForaDaRaiz);
            } else if (e.pasta) {
                const bool sub = varre(e.caminho, relativo(), e.exibido, e.ligacao ? -1 : indice,
                                       e.nome, inalterado, inteira && meu ? &*meu : nullptr);
                inteira = inteira && sub && !e.ligacao;
            } else if (e.medida && !pulaArquivos) {
                inteira = false;
                const QString& rel = relativo();
                if (!temModelo) {
                    modelo.pasta = l->pastaNativa;
                    modelo.MaquinaAtual = l->relativo == rel ? l->maquina : MaiusculaNome(rel);
                    modelo.NomeMaquina = l->nomeMaquina;
                    modelo.NomeCadastro = l->cadastro;
                    modelo.inalterado = inalterado;
                    modelo.listagem = l;
                    temModelo = true;
                }
                ItemVarredura it = modelo;
                it.arquivo = e.caminho;
                it.relativo = rel.isEmpty() ? e.exibido : rel + u'\\' + e.exibido;
                segue = achou(std::move(it));
            }
        }
        inteira = inteira && segue;
        std::shared_ptr<const PastasAbaixo> abaixo;
        if (inteira && meu) abaixo = std::make_shared<const PastasAbaixo>(std::move(*meu));
        if (temAbaixo) tomadas->Sai(l, abaixo);
        if (inteira && coletor) coleta(*coletor, pasta, identidade, abaixo.get());
        return inteira;
    }

    static void coleta(PastasAbaixo& coletor, const QString& pasta, const IdentidadePasta& id,
                       const PastasAbaixo* abaixo) {
        coletor.caminhos.push_back(pasta);
        coletor.identidades.push_back(id);
        if (!abaixo) return;
        coletor.caminhos.insert(coletor.caminhos.end(), abaixo->caminhos.cbegin(),
                                abaixo->caminhos.cend());
        coletor.identidades.insert(coletor.identidades.end(), abaixo->identidades.cbegin(),
                                   abaixo->identidades.cend());
    }
};

} // namespace

std::vector<EntradaPasta> ListaComoVarredura(const QString& pasta, const QString& raizCanonica) {
    std::vector<EntradaPasta> r =
        lista(QDir::fromNativeSeparators(pasta), QString(), raizCanonica)->entradas;
    r.erase(std::remove_if(r.begin(), r.end(), [](const EntradaPasta& e) { return e.fora; }),
            r.end());
    return r;
}

void VarreDiretorio(const QString& raiz, const std::function<bool(ItemVarredura&&)>& achou,
                    CachePastas* cache, const std::atomic<bool>* cancelar,
                    const PastasMudadas* mudadas, const AoListarPasta& aoListar,
                    TomadaInteira* tomadas, const AoIlegivel& aoIlegivel) {
    const QString pasta = QDir::fromNativeSeparators(raiz);
    const QString raizCanonica = CaminhoCanonico(pasta);
    if (raizCanonica.isEmpty()) return;
    Varredor v{{},       {},         false, achou, cache, cancelar, mudadas, aoListar,
               cache && mudadas ? tomadas : nullptr, aoIlegivel, raizCanonica, true, {}};
    v.varre(pasta, QString(), QString(), -1, QString(), true, nullptr);
}

QList<ItemVarredura> VarreDiretorio(const QString& raiz) {
    QList<ItemVarredura> itens;
    VarreDiretorio(raiz, [&](ItemVarredura&& it) {
        itens.append(std::move(it));
        return true;
    });
    return itens;
}

std::uint16_t LePeriodoColeta(const QString& NomeCadastro, StatusLido* status) {
    auto bytes = LeBytes(NomeCadastro, kMaximoCadastro, nullptr, status);
    if (!bytes) return 0;
    const std::optional<qint64> p = json::InteiroNaRaiz(DecodificaTexto(*bytes), u"PeriodoColeta");
    return static_cast<std::uint16_t>(static_cast<quint64>(p.value_or(0)) & 0xFFFF);
}

} // namespace qb::core
