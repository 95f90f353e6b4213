#include "registry/ArquivosCadastro.h"

#include "loading/CachePastas.h"
#include "loading/CaminhoNativo.h"
#include "loading/TextoArquivo.h"
#include "loading/Varredura.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#if defined(Q_OS_WIN)
#define NOMINMAX
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace qb::core {

namespace {

#if defined(Q_OS_WIN)
constexpr Qt::CaseSensitivity kCaixaCaminho = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kCaixaCaminho = Qt::CaseSensitive;
#endif

// Absolute, cleaned path with '/' between levels; '\' separates levels in the
// texts the window receives on every system.
QString absoluto(const QString& s) {
    QString t = s;
    t.replace(u'\\', u'/');
    return QDir::cleanPath(QFileInfo(t).absoluteFilePath());
}

// True when caminho is base or lies below it; resto gets the part below base.
bool abaixoDe(const QString& caminho, const QString& base, Qt::CaseSensitivity cs, QString* resto) {
    const QString prefixo = base.endsWith(u'/') ? base : base + u'/';
    if (caminho.compare(base, cs) == 0) {
        if (resto) resto->clear();
        return true;
    }
    if (!caminho.startsWith(prefixo, cs)) return false;
    if (resto) *resto = caminho.mid(prefixo.size());
    return true;
}

// The entry called nome in pasta, ignoring letter case (the exact spelling
// wins), links that lead nowhere included; empty when there is none. A name
// whose bytes are not UTF-8 is found by how it is shown (U+FFFD for each odd
// byte), which is how the window's texts hold it; the path returned keeps its
// real bytes (see CaminhoNativo.h).
QString procura(const QString& pasta, const QString& nome, bool soPastas) {
    const QString exato = pasta + u'/' + nome;
    const TipoCaminho t = TipoDe(exato);
    if (soPastas ? t.pasta : (t.existe || t.ligacao)) return exato;
    std::vector<EntradaPasta> entradas;
    ListaPasta(pasta, entradas);
    std::sort(entradas.begin(), entradas.end(),
              [](const EntradaPasta& a, const EntradaPasta& b) { return a.nome < b.nome; });
    for (const EntradaPasta& e : entradas)
        if ((!soPastas || e.pasta) && e.exibido.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta + u'/' + e.nome;
    return {};
}

// The name an old-style registry file takes: the one asked for, unless it shows
// bytes of the folder's own name that are not UTF-8; then that name with their
// real bytes, as the scan looks for it.
QString nomeDoCadastro(const QString& pasta, const QString& pedido) {
    const QString proprio =
        MaiusculaAscii(pasta.mid(pasta.lastIndexOf(u'/') + 1)) + QStringLiteral(".CDT1");
    if (proprio != pedido && NomeExibido(proprio).compare(pedido, Qt::CaseInsensitive) == 0)
        return proprio;
    return pedido;
}

// "Cadastro.CDT1" with the extension replaced: up to the last '.' of the name.
QString comExtensao(const QString& nome, const QString& ext) {
    const qsizetype p = nome.lastIndexOf(u'.');
    return (p >= 0 ? nome.left(p) : nome) + ext;
}

} // namespace

bool MoveSemSubstituir(const QString& de, const QString& para) {
#if defined(Q_OS_WIN)
    const QString a = QDir::toNativeSeparators(de), b = QDir::toNativeSeparators(para);
    // without MOVEFILE_REPLACE_EXISTING the move fails when the target exists
    return MoveFileExW(reinterpret_cast<LPCWSTR>(a.utf16()), reinterpret_cast<LPCWSTR>(b.utf16()),
                       0) != 0;
#else
    const QByteArray a = BytesDoCaminho(de), b = BytesDoCaminho(para);
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // The file system has no atomic no-replace rename: look, then rename.
    struct stat st;
    if (::lstat(b.constData(), &st) == 0 || errno != ENOENT) return false;
    return ::rename(a.constData(), b.constData()) == 0;
#endif
}

ArquivosCadastro ResolveCadastro(const QString& nome, const QString& raiz) {
    if (nome.trimmed().isEmpty() || raiz.trimmed().isEmpty()) return {};
    const QString raizAbs = absoluto(raiz);
    const QString raizReal = CaminhoCanonico(raizAbs);
    if (raizReal.isEmpty() || !TipoDe(raizReal).pasta) return {};

    // The text of the request first: ".." levels are resolved here and may not
    // leave the root.
    const QString pedido = absoluto(nome);
    const qsizetype barra = pedido.lastIndexOf(u'/');
    const QString arquivo = pedido.mid(barra + 1);
    QString relativo;
    const QString pastaPedida = barra > 0 ? pedido.left(barra) : QStringLiteral("/");
    if (arquivo.isEmpty() || !abaixoDe(pastaPedida, raizAbs, Qt::CaseInsensitive, &relativo))
        return {};

    // Then the disk: each level found ignoring case, and the folder reached must
    // really lie below the root (no link leads out of it).
    const QStringList niveis = relativo.split(u'/', Qt::SkipEmptyParts);
    QString achada = raizReal;
    for (const QString& n : niveis) {
        achada = procura(achada, n, true);
        if (achada.isEmpty()) return {};
    }
    const QString pasta = CaminhoCanonico(achada);
    if (pasta.isEmpty() || !abaixoDe(pasta, raizReal, kCaixaCaminho, nullptr)) return {};

    const auto arquivoDentro = [&](const QString& p) {
        if (p.isEmpty() || !TipoDe(p).comum) return false;
        const QString real = CaminhoCanonico(p);
        return !real.isEmpty() && abaixoDe(real, raizReal, kCaixaCaminho, nullptr);
    };

    ArquivosCadastro r;
    QString cadastro = procura(pasta, arquivo, false);
    if (cadastro.isEmpty()) {
        const QString antigo = procura(pasta, QStringLiteral("Cadastro.CDT1"), false);
        const QString novo = pasta + u'/' + nomeDoCadastro(achada, arquivo);
        if (arquivoDentro(antigo) && MoveSemSubstituir(antigo, novo)) {
            cadastro = novo;
            r.Movido = true;
        }
    }
    if (!arquivoDentro(cadastro)) return r;

    r.Cadastro = QDir::toNativeSeparators(cadastro);
    r.Legenda = niveis.join(u'\\');
    const QString foto = procura(pasta, comExtensao(arquivo, QStringLiteral(".jpg")), false);
    if (arquivoDentro(foto)) {
        const auto tamanho = TamanhoArquivoComum(foto);
        if (tamanho && *tamanho > 0) r.Foto = QDir::toNativeSeparators(foto);
    }
    return r;
}

std::optional<QByteArray> LeFoto(const QString& foto) {
    auto bytes = LeBytes(foto, kMaximoFoto);
    if (!bytes || bytes->isEmpty()) return std::nullopt;
    return bytes;
}

} // namespace qb::core
