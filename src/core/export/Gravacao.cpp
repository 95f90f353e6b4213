/*
 * Writes files whole or not at all and words any failure in Portuguese. For each name, prepara
 * picks the destination (following a link) and a temporary in the same folder, and escreve puts
 * the bytes there. GravaArquivos renames the temporaries into place only after every write
 * succeeded, removing them on any failure. MotivoFalhaGravacao maps an errno value to a reason and
 * advice; FalhaDeGravacao and falha turn it into the sentence the caller shows.
 */
#include "export/Gravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

namespace qb::core {

QString MotivoFalhaGravacao(int codigo) {
#ifdef EDQUOT
    // EDQUOT is tested before the switch, and only where the platform defines it, because
    // std::errc has no name for it.
    if (codigo == EDQUOT)
        return QStringLiteral("a cota de disco do usuário acabou: libere espaço e tente de novo");
#endif
    switch (std::errc(codigo)) {
    case std::errc::no_space_on_device:
        return QStringLiteral("o disco está cheio: libere espaço e tente de novo");
    case std::errc::file_too_large:
        return QStringLiteral("o arquivo passa do tamanho que o sistema permite: grave em outro "
                              "disco ou peça ao administrador que aumente o limite");
    case std::errc::read_only_file_system:
        return QStringLiteral("o disco só permite leitura: escolha uma pasta em outro disco");
    case std::errc::permission_denied:
    case std::errc::operation_not_permitted:
        return QStringLiteral("sem permissão para gravar ali: escolha outra pasta ou peça acesso "
                              "ao administrador");
    case std::errc::no_such_file_or_directory:
        return QStringLiteral("a pasta não existe: escolha uma pasta que exista");
    case std::errc::not_a_directory:
        return QStringLiteral("parte do caminho é um arquivo, não uma pasta: escolha outra pasta");
    case std::errc::is_a_directory:
        return QStringLiteral("já existe uma pasta com esse nome: escolha outro nome");
    case std::errc::file_exists:
        return QStringLiteral("já existe um arquivo com esse nome: escolha outro nome");
    case std::errc::filename_too_long:
        return QStringLiteral("o nome é longo demais: escolha um nome ou uma pasta mais curtos");
    case std::errc::device_or_resource_busy:
    case std::errc::text_file_busy:
        return QStringLiteral("o arquivo está em uso: feche-o no outro programa e tente de novo");
    case std::errc::io_error:
        return QStringLiteral("o disco ou a rede falhou ao gravar: verifique a conexão ou o "
                              "disco e tente de novo");
    case std::errc::too_many_files_open:
    case std::errc::too_many_files_open_in_system:
        return QStringLiteral("há arquivos abertos demais: feche outros programas e tente de "
                              "novo");
    default:
        break;
    }
    // Codes the switch does not name fall here. 0 gives the general advice; code 123 gives the
    // same advice with "(erro 123)" in it.
    return codigo == 0 ? QStringLiteral("o sistema recusou a gravação: verifique o espaço livre e "
                                        "as permissões da pasta e tente de novo")
                       : QStringLiteral("o sistema recusou a gravação (erro %1): verifique o "
                                        "espaço livre e as permissões da pasta e tente de novo")
                             .arg(codigo);
}

QString FalhaDeGravacao(const QString& oQue, int codigo) {
    QString motivo = MotivoFalhaGravacao(codigo);
    // Every branch returns non-empty text, so motivo[0] exists. Raising it makes the reason start
    // a sentence: "Não foi possível gravar X. O disco está cheio: ...".
    motivo[0] = motivo[0].toUpper();
    return QStringLiteral("%1. %2.").arg(oQue, motivo);
}

namespace {

QString falha(const QString& arquivo, int codigo) {
    return FalhaDeGravacao(
        QStringLiteral("Não foi possível gravar %1").arg(QDir::toNativeSeparators(arquivo)),
        codigo);
}

// One file on its way: the name it ends under and the temporary it is written
// to first (none: written in place).
struct Gravando {
    QString nome; // as the caller gave it, for messages
    QString destino;
    QString temporario;
};

// Where the bytes for `arquivo` go, or the error code that stops them.
Gravando prepara(const QString& arquivo, std::optional<int>& codigo) {
    Gravando g{arquivo, arquivo, {}};
    // A link that exists resolves to its target's canonical path. A dangling link uses its target
    // as written, so the file it names gets created. An empty target keeps the name itself.
    if (const QFileInfo info(arquivo); info.isSymLink()) {
        const QString alvo = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
        if (!alvo.isEmpty()) g.destino = alvo;
    }
    const QFileInfo destino(g.destino);
    if (destino.isDir()) {
        // A folder cannot be replaced by a file, so the write stops with EISDIR ("já existe uma
        // pasta com esse nome").
        codigo = EISDIR;
        return g;
    }
    // temporario stays empty here, which tells escreve to write in place.
    if (destino.exists() && !destino.isFile()) return g; // a device or a pipe
    // The temporary sits in the destination's own folder, so the later rename stays on one disk.
    // Example name: ".relatorio.csv.0a1b2c3d.tmp", a dot prefix plus eight hex digits of a random
    // number.
    g.temporario = destino.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp")
            .arg(destino.fileName())
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    return g;
}

// std::filesystem needs the native form: a wide string on Windows, and elsewhere the byte encoding
// QFile uses for file names.
std::filesystem::path caminhoNativo(const QString& s) {
#ifdef Q_OS_WIN
    return std::filesystem::path(s.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(s).toStdString());
#endif
}

// Writes the bytes to g's temporary (or in place): nothing, or the system's
// error code (0 when it gave none). A temporary not written whole is removed.
std::optional<int> escreve(const Gravando& g, const QByteArray& conteudo) {
    const bool noLugar = g.temporario.isEmpty();
    QFile f(noLugar ? g.destino : g.temporario);
    // Unbuffered: each call reaches the system, whose code is then in errno.
    const QIODevice::OpenMode modo = QIODevice::WriteOnly | QIODevice::Unbuffered |
                                     (noLugar ? QIODevice::OpenMode() : QIODevice::NewOnly);
    // errno is cleared first, so a failure that sets nothing reports 0 and gets the general
    // advice.
    errno = 0;
    if (!f.open(modo)) return errno;
    std::optional<int> codigo;
    if (f.write(conteudo) != conteudo.size()) codigo = errno;
    f.close();
    // close can fail after a full write. f.error() catches that case, as long as no write error
    // was recorded already.
    if (!codigo && f.error() != QFileDevice::NoError) codigo = errno;
    if (noLugar) return codigo;
    if (codigo)
        QFile::remove(g.temporario);
    else if (const QFileInfo antigo(g.destino); antigo.exists())
        f.setPermissions(antigo.permissions()); // the replaced file's
    return codigo;
}

int renomeia(const Gravando& g) {
    std::error_code ec;
    std::filesystem::rename(caminhoNativo(g.temporario), caminhoNativo(g.destino), ec);
    // default_error_condition maps the platform's error to the generic errno category, so the
    // std::errc cases in MotivoFalhaGravacao also match Windows errors.
    return ec ? ec.default_error_condition().value() : 0;
}

} // namespace

QString GravaArquivos(const QList<ArquivoGravado>& arquivos) {
    QList<Gravando> feitos;
    // Only temporaries are removed. An in-place write (a device or a pipe) cannot be undone and
    // stays written.
    const auto desfaz = [&] {
        for (const Gravando& g : feitos)
            if (!g.temporario.isEmpty()) QFile::remove(g.temporario);
    };
    for (const ArquivoGravado& a : arquivos) {
        std::optional<int> codigo;
        const Gravando g = prepara(a.Caminho, codigo);
        // A code from prepara (a folder) stops the loop before anything is written.
        if (!codigo) codigo = escreve(g, a.Conteudo);
        if (codigo) {
            desfaz();
            return falha(a.Caminho, *codigo);
        }
        feitos.append(g);
    }
    for (qsizetype i = 0; i < feitos.size(); ++i) {
        const Gravando& g = feitos[i];
        if (g.temporario.isEmpty()) continue;
        if (const int codigo = renomeia(g); codigo != 0) {
            // Entries before i were renamed, so they have no temporary. Entry i keeps its
            // temporary after the failed rename, and it is removed together with those of the
            // later entries.
            feitos.remove(0, i); // renamed already: no temporaries left there
            desfaz();
            return falha(g.nome, codigo);
        }
    }
    return {};
}

QString GravaArquivo(const QString& arquivo, const QByteArray& conteudo) {
    // One file is handled as a set of one, with the same temporary-and-rename path.
    return GravaArquivos({{arquivo, conteudo}});
}

} // namespace qb::core
