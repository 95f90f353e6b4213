#include "loading/TextoArquivo.h"

#include "loading/CaminhoNativo.h"
#include "loading/StatusArquivo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#define NOMINMAX
#include <windows.h>
#endif

namespace qb::core {

bool Utf8Valido(const char* bytes, qsizetype n, bool* multi) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    *multi = false;
    for (qsizetype i = 0; i < n;) {
        // Runs of ASCII eight bytes at a time: most of a file is.
        std::uint64_t w;
        while (i + 8 <= n && (std::memcpy(&w, p + i, 8), (w & 0x8080808080808080u) == 0))
            i += 8;
        if (i >= n) break;
        unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        const int len = SequenciaUtf8(p + i, n - i, cp);
        if (!len) return false;
        *multi = true;
        i += len;
    }
    return true;
}

QString DecodificaTexto(const QByteArray& b) {
    if (b.size() >= 2 && uchar(b[0]) == 0xFF && uchar(b[1]) == 0xFE) {
        const qsizetype units = (b.size() - 2) / 2;
        QString s(units, Qt::Uninitialized);
        const auto* src = reinterpret_cast<const uchar*>(b.constData() + 2);
        auto* dst = reinterpret_cast<char16_t*>(s.data());
        for (qsizetype i = 0; i < units; ++i)
            dst[i] = char16_t(src[2 * i] | (src[2 * i + 1] << 8));
        return s;
    }
    if (b.size() >= 3 && uchar(b[0]) == 0xEF && uchar(b[1]) == 0xBB && uchar(b[2]) == 0xBF)
        return QString::fromUtf8(b.constData() + 3, b.size() - 3);
    bool multi = false;
    if (Utf8Valido(b.constData(), b.size(), &multi) && multi) return QString::fromUtf8(b);
    return QString::fromLatin1(b);
}

namespace {

// A regular file opened for reading without blocking, closed when it goes.
class Aberto {
public:
    Aberto() = default;
    Q_DISABLE_COPY_MOVE(Aberto)
    ~Aberto() {
#ifdef Q_OS_UNIX
        if (m_fd >= 0) ::close(m_fd);
#else
        if (m_h != INVALID_HANDLE_VALUE) ::CloseHandle(m_h);
#endif
    }

    // Opens path and checks, on the opened handle, that it is a regular file.
    MotivoIlegivel Abre(const QString& path) {
#ifdef Q_OS_UNIX
        // O_NONBLOCK: opening a named pipe for reading would wait for a writer;
        // a regular file reads the same with or without it.
        const QByteArray nome = BytesDoCaminho(path);
        do {
            m_fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        } while (m_fd < 0 && errno == EINTR);
        if (m_fd < 0) return MotivoIlegivel::NaoAbre;
        struct stat st {};
        if (::fstat(m_fd, &st) != 0) return MotivoIlegivel::NaoAbre;
        m_aberto = StatusDe(st);
        if (!S_ISREG(st.st_mode)) return MotivoIlegivel::NaoComum;
        m_tamanho = st.st_size;
#else
        // The handle must be a file on a disk, not a device reached through a
        // reserved name (NUL, COM1) nor a folder. Others may read the file
        // meanwhile, not write it.
        m_h = ::CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (m_h == INVALID_HANDLE_VALUE) return MotivoIlegivel::NaoAbre;
        BY_HANDLE_FILE_INFORMATION info{};
        if (::GetFileType(m_h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(m_h, &info) ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return MotivoIlegivel::NaoComum;
        m_tamanho = (qint64(info.nFileSizeHigh) << 32) | qint64(info.nFileSizeLow);
#endif
        return MotivoIlegivel::Nenhum;
    }

    qint64 Tamanho() const {
        return m_tamanho;
    } // as seen when opened
    // The file's status when it was opened, and now (unknown where the system
    // gives none by handle).
    const StatusArquivoLido& StatusAberto() const {
        return m_aberto;
    }
    StatusArquivoLido StatusAgora() const {
#ifdef Q_OS_UNIX
        struct stat st {};
        if (m_fd >= 0 && ::fstat(m_fd, &st) == 0) return StatusDe(st);
#endif
        return {};
    }

    // Up to quer bytes; 0 at the end, -1 on an error.
    qint64 Le(char* onde, qint64 quer) {
#ifdef Q_OS_UNIX
        for (;;) {
            const ssize_t r = ::read(m_fd, onde, size_t(quer));
            if (r >= 0 || errno != EINTR) return r;
        }
#else
        DWORD r = 0;
        const DWORD pede = DWORD(std::min<qint64>(quer, qint64(1) << 30));
        return ::ReadFile(m_h, onde, pede, &r, nullptr) ? qint64(r) : -1;
#endif
    }

private:
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    HANDLE m_h = INVALID_HANDLE_VALUE;
#endif
    qint64 m_tamanho = 0;
    StatusArquivoLido m_aberto;
};

// Reads the whole regular file f opens at path into destino, which is grown
// (never shrunk) to hold the file's n bytes and folga bytes after them.
template <typename Buffer>
MotivoIlegivel leAberto(Aberto& f, const QString& path, Buffer& destino, qsizetype& n,
                        qsizetype folga, qint64 maxBytes) {
    if (const MotivoIlegivel m = f.Abre(path); m != MotivoIlegivel::Nenhum) return m;
    if (f.Tamanho() > maxBytes) return MotivoIlegivel::GrandeDemais;
    auto cabe = [&](qint64 bytes) {
        if (qint64(destino.size()) < bytes) destino.resize(decltype(destino.size())(bytes));
    };
    // Read up to the size seen at opening and no further: a file someone keeps
    // appending to would otherwise be read for as long as they write. One that
    // shrank meanwhile ends where it ends now.
    const qint64 tamanho = f.Tamanho();
    cabe(tamanho + folga);
    qint64 lidos = 0;
    while (lidos < tamanho) {
        const qint64 r = f.Le(destino.data() + lidos, tamanho - lidos);
        if (r < 0) return MotivoIlegivel::NaoAbre;
        if (r == 0) break;
        lidos += r;
    }
    n = qsizetype(lidos);
    return MotivoIlegivel::Nenhum;
}

// The same, opening the file itself; status, when given, gets its status as read.
template <typename Buffer>
MotivoIlegivel leTudo(const QString& path, Buffer& destino, qsizetype& n, qsizetype folga,
                      qint64 maxBytes, StatusLido* status) {
    Aberto f;
    const MotivoIlegivel m = leAberto(f, path, destino, n, folga, maxBytes);
    if (status) {
        status->aberto = f.StatusAberto();
        // A file refused before its reading is taken as it was opened.
        status->lido = m == MotivoIlegivel::Nenhum ? f.StatusAgora() : f.StatusAberto();
    }
    return m;
}

} // namespace

std::optional<QByteArray> LeBytes(const QString& path, qint64 maxBytes, MotivoIlegivel* motivo,
                                  StatusLido* status) {
    QByteArray data;
    qsizetype n = 0;
    const MotivoIlegivel m = leTudo(path, data, n, 0, maxBytes, status);
    if (motivo) *motivo = m;
    if (m != MotivoIlegivel::Nenhum) return std::nullopt;
    data.truncate(n);
    return data;
}

MotivoIlegivel LeBytesEm(const QString& path, std::vector<char>& destino, qsizetype& n,
                         qsizetype folga, qint64 maxBytes, StatusLido* status) {
    return leTudo(path, destino, n, folga, maxBytes, status);
}

std::optional<qint64> TamanhoArquivoComum(const QString& path) {
    Aberto f;
    if (f.Abre(path) != MotivoIlegivel::Nenhum) return std::nullopt;
    return f.Tamanho();
}

} // namespace qb::core
