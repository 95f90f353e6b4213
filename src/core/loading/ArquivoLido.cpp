#include "loading/ArquivoLido.h"

#include "loading/LeitorMedida.h"
#include "loading/TextoArquivo.h"

#include <cstring>

namespace qb::core {

EstadoAlarme Classifica(float valor, float alarme1, float alarme2) {
    if (alarme1 > 0.0f && alarme2 > 0.0f) {
        if (valor > alarme2) return Critico;
        if (valor > alarme1) return Alerta;
        return Normal;
    }
    return SemAlarme;
}

ContextoLeitura::ContextoLeitura() = default;
ContextoLeitura::~ContextoLeitura() = default;

LeitorMedida<char>& ContextoLeitura::Leitor8() {
    if (!m_leitor8) m_leitor8 = std::make_unique<LeitorMedida<char>>(*this);
    return *m_leitor8;
}

LeitorMedida<char16_t>& ContextoLeitura::Leitor16() {
    if (!m_leitor16) m_leitor16 = std::make_unique<LeitorMedida<char16_t>>(*this);
    return *m_leitor16;
}

QString ContextoLeitura::Interna(QString s) {
    if (s.isEmpty()) return {};
    auto it = m_nomes.constFind(s);
    if (it != m_nomes.constEnd()) return *it;
    // Bounded: a flood of distinct names (odd files) must not grow it forever.
    if (m_nomes.size() > 65536) m_nomes.clear();
    m_nomes.insert(s);
    return s;
}

namespace {

// Readable room after the end mark (LeitorJson looks ahead with vector loads).
constexpr size_t kFolga = 16;

using Leitor8 = LeitorMedida<char>;
using Leitor16 = LeitorMedida<char16_t>;

bool comeca(const char* p, qsizetype n, const char* prefixo, qsizetype k) {
    return n >= k && std::memcmp(p, prefixo, size_t(k)) == 0;
}

// A "\u" escape beyond ASCII. Parsed in place, it would become bytes of the
// parser's own encoding (UTF-8) among the file's, so such files take the
// general way. Conservative: a "\u" that only looks like an escape counts too.
bool temEscapeAlem(const char* p, qsizetype n) {
    const char* fim = p + n;
    for (const char* b = p; (b = static_cast<const char*>(std::memchr(b, '\\', size_t(fim - b))));
         ++b) {
        if (fim - b < 6 || b[1] != 'u') continue;
        if (!(b[2] == '0' && b[3] == '0' && b[4] >= '0' && b[4] <= '7')) return true;
    }
    return false;
}

// U+FEFF or U+FFFE in UTF-8: the document reader's text conversion drops the
// first and swaps bytes after the second at the start of a string.
bool temMarcaUtf8(const char* p, qsizetype n) {
    const char* fim = p + n;
    for (const char* b = p; (b = static_cast<const char*>(std::memchr(b, '\xEF', size_t(fim - b))));
         ++b) {
        if (fim - b < 3) break;
        if ((b[1] == '\xBB' && b[2] == '\xBF') || (b[1] == '\xBF' && b[2] == '\xBE')) return true;
    }
    return false;
}

ArquivoLido ilegivel(MotivoIlegivel motivo) {
    ArquivoLido arq;
    arq.motivo = motivo;
    return arq;
}

ArquivoLido leUtf16(std::vector<char16_t>& texto, QChar sep, ContextoLeitura& c) {
    texto.resize(texto.size() + 1 + kFolga / sizeof(char16_t), u'\0'); // the end mark and room
    ArquivoLido arq;
    const ErroJson erro = c.Leitor16().Le(texto.data(), Leitor16::Codificacao::Utf16, sep, arq);
    if (erro != ErroJson::Nenhum) return ilegivel(MotivoDe(erro));
    arq.lido = true;
    return arq;
}

// Reads the bytes of a file, in place when its encoding allows it. The bytes
// are decoded as DecodificaTexto does: UTF-16 after FF FE, UTF-8 after a
// byte-order mark or when valid with a multi-byte sequence, else Latin-1. A
// Latin-1 or UTF-8 file is parsed as bytes, its strings decoded one by one,
// which gives the same texts as decoding the whole file first; the rest (UTF-16,
// broken UTF-8 after a mark, escapes beyond ASCII) is decoded first.
ArquivoLido leBytes(char* b, qsizetype n, QChar sep, ContextoLeitura& c) {
    std::vector<char16_t>& unidades = c.unidades;
    if (comeca(b, n, "\xFF\xFE", 2)) {
        const qsizetype k = (n - 2) / 2;
        unidades.resize(size_t(k)); // kept from file to file: little fresh memory to clear
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            if (k > 0) std::memcpy(unidades.data(), b + 2, size_t(k) * 2);
        } else {
            const auto* src = reinterpret_cast<const unsigned char*>(b + 2);
            for (qsizetype i = 0; i < k; ++i)
                unidades[size_t(i)] = char16_t(src[2 * i] | (src[2 * i + 1] << 8));
        }
        return leUtf16(unidades, sep, c);
    }
    auto codificacao = Leitor8::Codificacao::Latin1;
    qsizetype inicio = 0;
    bool direto = true;
    bool multi = false;
    if (comeca(b, n, "\xEF\xBB\xBF", 3)) {
        codificacao = Leitor8::Codificacao::Utf8;
        // QString::fromUtf8 drops one more mark right after the first.
        inicio = comeca(b + 3, n - 3, "\xEF\xBB\xBF", 3) ? 6 : 3;
        direto = Utf8Valido(b + 3, n - 3, &multi); // invalid bytes become U+FFFD
    } else if (Utf8Valido(b, n, &multi) && multi) {
        codificacao = Leitor8::Codificacao::Utf8;
    }
    direto = direto && !temEscapeAlem(b + inicio, n - inicio) &&
             (codificacao == Leitor8::Codificacao::Latin1 || !temMarcaUtf8(b + inicio, n - inicio));
    if (!direto) {
        const QString texto = DecodificaTexto(QByteArray::fromRawData(b, n));
        unidades.assign(reinterpret_cast<const char16_t*>(texto.utf16()),
                        reinterpret_cast<const char16_t*>(texto.utf16()) + texto.size());
        return leUtf16(unidades, sep, c);
    }
    b[n] = '\0'; // the caller leaves room for it and for kFolga more
    ArquivoLido arq;
    const ErroJson erro = c.Leitor8().Le(b + inicio, codificacao, sep, arq);
    if (erro != ErroJson::Nenhum) return ilegivel(MotivoDe(erro));
    arq.lido = true;
    return arq;
}

} // namespace

ArquivoLido LeMedida(const QByteArray& bytes, QChar sep, ContextoLeitura* contexto) {
    ContextoLeitura local;
    ContextoLeitura& c = contexto ? *contexto : local;
    // Parsing in place writes into the text: a copy, with room after the end.
    if (c.buffer.size() < size_t(bytes.size()) + 1 + kFolga)
        c.buffer.resize(size_t(bytes.size()) + 1 + kFolga);
    std::memcpy(c.buffer.data(), bytes.constData(), size_t(bytes.size()));
    return leBytes(c.buffer.data(), bytes.size(), sep, c);
}

ArquivoLido LeArquivoMedida(const QString& path, QChar sep, ContextoLeitura* contexto,
                            StatusLido* status) {
    ContextoLeitura local;
    ContextoLeitura& c = contexto ? *contexto : local;
    qsizetype n = 0;
    const MotivoIlegivel motivo = LeBytesEm(path, c.buffer, n, 1 + kFolga, kMaximoMedida, status);
    if (motivo != MotivoIlegivel::Nenhum) return ilegivel(motivo);
    return leBytes(c.buffer.data(), n, sep, c);
}

} // namespace qb::core
