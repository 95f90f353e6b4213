#include "loading/LeitorMedida.h"

#include "loading/LeitorJson.h"
#include "loading/TextoParaNumero.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

namespace qb::core {

namespace {

// Member names the reader looks for, one bit each for the first-one rule.
enum Nome : std::uint16_t {
    NCanais = 1 << 0,
    NNomeCanal = 1 << 1,
    NMedidas = 1 << 2,
    NNorma = 1 << 3,
    NData = 1 << 4,
    NBandas = 1 << 5,
    NNomeBanda = 1 << 6,
    NValor = 1 << 7,
    NAlarme1 = 1 << 8,
    NAlarme2 = 1 << 9,
};

template <typename Ch, std::size_t N> bool igual(const Ch* s, const char (&lit)[N]) {
    if constexpr (sizeof(Ch) == 1) {
        return std::memcmp(s, lit, N - 1) == 0;
    } else {
        for (std::size_t i = 0; i < N - 1; ++i)
            if (s[i] != Ch(lit[i])) return false;
        return true;
    }
}

// Which of the names the reader looks for this key is, if any.
template <typename Ch> std::uint16_t nomeDe(const Ch* s, std::size_t n) {
    switch (n) {
    case 4:
        return igual(s, "Data") ? NData : 0;
    case 5:
        return igual(s, "Valor") ? NValor : 0;
    case 6:
        return igual(s, "Canais") ? NCanais : igual(s, "Bandas") ? NBandas : 0;
    case 7:
        return igual(s, "Medidas") ? NMedidas : 0;
    case 8:
        if (!igual(s, "Alarme_")) return 0;
        return s[7] == Ch('1') ? NAlarme1 : s[7] == Ch('2') ? NAlarme2 : 0;
    case 13:
        if (!igual(s, "Nome_d")) return 0;
        return igual(s + 6, "o_Canal") ? NNomeCanal : igual(s + 6, "a_Banda") ? NNomeBanda : 0;
    case 15:
        return igual(s, "Norma_da_Medida") ? NNorma : 0;
    default:
        return 0;
    }
}

} // namespace

template <typename Ch>
LeitorMedida<Ch>::LeitorMedida(ContextoLeitura& contexto) : m_contexto(contexto) {
    m_pilha.reserve(16);
}

template <typename Ch>
ErroJson LeitorMedida<Ch>::Le(Ch* texto, Codificacao codificacao, QChar sep, ArquivoLido& out) {
    m_codificacao = codificacao;
    m_sep = sep;
    m_out = &out;
    reinicia();
    ComLimites<LeitorMedida, Ch> limites(*this, m_codificacao == Codificacao::Utf8);
    const bool ok = LeitorJson<Ch>::Le(texto, limites);
    if (ok && !m_amostras.amostras.empty()) {
        // Kept as long as the file is: copies of exact size, no room to spare.
        AmostrasArquivo r;
        r.nomes = std::exchange(m_amostras.nomes, {});
        r.nomes.squeeze();
        r.chaves = m_amostras.chaves;
        r.variantes = m_amostras.variantes;
        r.datas = m_amostras.datas;
        r.inicios = m_amostras.inicios;
        r.amostras = m_amostras.amostras;
        out.amostras = std::make_shared<const AmostrasArquivo>(std::move(r));
    }
    m_out = nullptr;
    aparaSobras();
    if (ok) return ErroJson::Nenhum;
    return limites.Erro() != ErroJson::Nenhum ? limites.Erro() : ErroJson::Invalido;
}

// Whatever the last file left, a reading stopped half-way included. The
// lists keep their room; what points into the last file's text goes.
template <typename Ch> void LeitorMedida<Ch>::reinicia() {
    m_pilha.clear();
    m_nomeCanal = {};
    m_normas.clear();
    m_amostras.nomes.clear();
    m_amostras.chaves.clear();
    m_amostras.variantes.clear();
    m_amostras.datas.clear();
    m_amostras.inicios.clear();
    m_amostras.amostras.clear();
    m_chaves.clear();
    m_nomesChaves.clear();
    m_chavePorPosicao.clear();
    m_tec.limpa();
    m_med.limpa();
    m_bandaData = {};
    m_bandaSemData = {};
    m_porPosicao.clear();
}

namespace {

// A list that grew far beyond what files usually need (one odd, huge file)
// gives its room back rather than keep it for the rest of the reading.
constexpr std::size_t kSobraMaxima = std::size_t(1) << 16;

template <typename V> void apara(V& v) {
    if (v.capacity() > kSobraMaxima) V().swap(v);
}

} // namespace

// After a file (its lists are emptied when the next one starts).
template <typename Ch> void LeitorMedida<Ch>::aparaSobras() {
    for (auto& a : m_amostrasNormas)
        apara(a);
    if (m_amostrasNormas.size() > kSobraMaxima) m_amostrasNormas = {};
    apara(m_normas);
    apara(m_chavePorPosicao);
    apara(m_porPosicao);
    apara(m_amostras.chaves);
    apara(m_amostras.variantes);
    apara(m_amostras.datas);
    apara(m_amostras.inicios);
    if (m_amostras.amostras.capacity() > kSobraMaxima) m_amostras.amostras = {};
    apara(m_tec.medidas);
    apara(m_tec.datas);
    apara(m_tec.ok);
    apara(m_tec.valores);
    apara(m_tec.inicioOk);
    apara(m_tec.lista);
    apara(m_tec.atuaisSemData);
    apara(m_med.lidas);
    apara(m_med.ok);
    apara(m_med.valores);
}

// ---- where a value stands -------------------------------------------------

template <typename Ch> std::uint16_t LeitorMedida<Ch>::elementosDe(std::uint16_t listas) {
    std::uint16_t r = 0;
    if (listas & PCanais) r |= PCanal;
    if (listas & PMedidas) r |= PTecnica;
    if (listas & PListaData) r |= PMedicao;
    if (listas & PListaSemData) r |= PBandaSemData;
    if (listas & PBandas) r |= PBandaData;
    return r;
}

template <typename Ch>
std::pair<std::uint16_t, typename LeitorMedida<Ch>::Campo> LeitorMedida<Ch>::proximoValor() {
    if (m_pilha.empty()) return {PRaiz, Nenhum};
    const Quadro& q = m_pilha.back();
    if (q.objeto) return {q.proximosPapeis, q.proximoCampo};
    return {elementosDe(q.papeis), Nenhum};
}

template <typename Ch> bool LeitorMedida<Ch>::Key(const Ch* s, SizeType n, bool) {
    Quadro& q = m_pilha.back();
    q.proximosPapeis = 0;
    q.proximoCampo = Nenhum;
    if (q.papeis & kListas) {
        // An object standing for a list: its member values are the elements.
        q.proximosPapeis = elementosDe(q.papeis);
        return true;
    }
    if (!q.papeis) return true;
    // Every member of a technique is a band list for the undated reading.
    if (q.papeis & PTecnica) q.proximosPapeis |= PListaSemData;
    const std::uint16_t nome = nomeDe(s, n);
    if (!nome || (q.vistos & nome)) return true; // only the first member of a name counts
    q.vistos |= nome;
    const std::uint16_t p = q.papeis;
    switch (nome) {
    case NCanais:
        if (p & PRaiz) q.proximosPapeis |= PCanais;
        break;
    case NNomeCanal:
        if (p & PCanal) q.proximoCampo = NomeCanal;
        break;
    case NMedidas:
        if (p & PCanal) q.proximosPapeis |= PMedidas;
        break;
    case NNorma:
        if (p & PTecnica) q.proximoCampo = NomeNorma;
        break;
    case NData:
        if (p & PTecnica) {
            q.proximoCampo = DataTecnica;
            q.proximosPapeis |= PListaData;
        } else if (p & PMedicao) {
            q.proximoCampo = DataMedicao;
        }
        break;
    case NBandas:
        if (p & PMedicao) {
            q.proximoCampo = BandasMedicao;
            q.proximosPapeis |= PBandas;
        }
        break;
    default: { // the four band members
        const int k = nome == NNomeBanda ? 0 : nome == NValor ? 1 : nome == NAlarme1 ? 2 : 3;
        if (p & PBandaData)
            q.proximoCampo = Campo(CampoBandaData + k);
        else if (p & PBandaSemData)
            q.proximoCampo = Campo(CampoBandaSemData + k);
        break;
    }
    }
    return true;
}

template <typename Ch> typename LeitorMedida<Ch>::Captura* LeitorMedida<Ch>::captura(Campo c) {
    switch (c) {
    case Nenhum:
        return nullptr;
    case NomeCanal:
        return &m_nomeCanal;
    case NomeNorma:
        return &m_tec.nome;
    case DataTecnica:
        return &m_tec.listaData;
    case DataMedicao:
        return &m_med.data;
    case BandasMedicao:
        return &m_med.bandas;
    default:
        if (c < CampoBandaSemData) return &m_bandaData.campos[c - CampoBandaData];
        return &m_bandaSemData.campos[c - CampoBandaSemData];
    }
}

// ---- elements: start clears what they collect, end hands it on -------------

template <typename Ch> void LeitorMedida<Ch>::iniciaElementos(std::uint16_t& papeis) {
    if (papeis & PCanal) {
        m_nomeCanal = {};
        m_normas.clear();
    }
    if (papeis & PTecnica) m_tec.limpa();
    if (papeis & PMedicao) m_med.limpa();
    if (papeis & PBandaData) m_bandaData = {};
    if (papeis & PBandaSemData) {
        // After a band it cannot read, the undated reading skips the rest of the list.
        if (m_tec.parou)
            papeis &= std::uint16_t(~PBandaSemData);
        else
            m_bandaSemData = {};
    }
}

template <typename Ch> void LeitorMedida<Ch>::terminaElementos(std::uint16_t papeis) {
    if (papeis & PBandaData) terminaBanda(m_bandaData, false);
    if (papeis & PBandaSemData) terminaBanda(m_bandaSemData, true);
    if (papeis & PMedicao) terminaMedicao();
    if (papeis & PTecnica) terminaTecnica();
    if (papeis & PCanal) terminaCanal();
}

// ---- events ---------------------------------------------------------------

template <typename Ch>
void LeitorMedida<Ch>::escalar(typename Captura::Tipo tipo, const Ch* s, SizeType n, bool logico) {
    auto [papeis, campo] = proximoValor();
    if (Captura* c = captura(campo)) {
        c->tipo = tipo;
        c->p = s;
        c->n = n;
        c->logico = logico;
    }
    // A scalar where an object was expected: an element without members.
    papeis &= kObjetos & ~PRaiz;
    if (papeis) {
        iniciaElementos(papeis);
        terminaElementos(papeis);
    }
}

template <typename Ch> bool LeitorMedida<Ch>::Null() {
    escalar(Captura::Ausente, nullptr, 0, false); // a null member counts as missing
    return true;
}

template <typename Ch> bool LeitorMedida<Ch>::Bool(bool b) {
    escalar(Captura::Logico, nullptr, 0, b);
    return true;
}

template <typename Ch> bool LeitorMedida<Ch>::String(const Ch* s, SizeType n, bool) {
    escalar(Captura::Texto, s, n, false);
    return true;
}

template <typename Ch> bool LeitorMedida<Ch>::RawNumber(const Ch* s, SizeType n, bool) {
    const Campo campo = proximoValor().second;
    bool expoente = false;
    if (campo == Nenhum) {
        // Every number must fit a double, or the whole file does not parse.
        // Without an exponent, only one of over 300 digits can be too large.
        for (SizeType i = 0; i < n && !expoente; ++i)
            expoente = s[i] == Ch('e') || s[i] == Ch('E');
        if (!expoente && n <= 300) {
            escalar(Captura::Numero, s, n, false);
            return true;
        }
    }
    std::optional<json::NumeroJson> num;
    if constexpr (std::is_same_v<Ch, char>) {
        num = json::ConverteNumero(std::string_view(s, n));
    } else {
        m_ascii.assign(n, '\0');
        for (SizeType i = 0; i < n; ++i)
            m_ascii[i] = char(s[i]);
        num = json::ConverteNumero(m_ascii);
    }
    if (!num) return false;
    escalar(Captura::Numero, s, n, false);
    if (Captura* c = captura(campo)) c->numero = *num;
    return true;
}

template <typename Ch> void LeitorMedida<Ch>::abre(bool objeto) {
    auto [papeis, campo] = proximoValor();
    if (Captura* c = captura(campo)) c->tipo = Captura::Composto;
    Quadro q;
    q.objeto = objeto;
    if (std::uint16_t el = papeis & kObjetos) {
        iniciaElementos(el);
        if (objeto)
            q.papeis = el;
        else
            q.elemento = el; // a list where an object was expected: no members
    } else if (papeis & kListas) {
        q.papeis = papeis;
        if (papeis & PListaSemData) {
            m_tec.lista.clear();
            m_tec.parou = false;
        }
    }
    m_pilha.push_back(q);
}

template <typename Ch> void LeitorMedida<Ch>::fecha() {
    const Quadro q = m_pilha.back();
    m_pilha.pop_back();
    if (q.papeis & kListas) {
        if ((q.papeis & PListaSemData) && !m_tec.lista.empty())
            m_tec.ultimaLista = QList<TBanda>(m_tec.lista.begin(), m_tec.lista.end());
    } else if (q.objeto && q.papeis) {
        terminaElementos(q.papeis);
    }
    if (q.elemento) terminaElementos(q.elemento);
}

template <typename Ch> bool LeitorMedida<Ch>::StartObject() {
    abre(true);
    return true;
}
template <typename Ch> bool LeitorMedida<Ch>::EndObject(SizeType) {
    fecha();
    return true;
}
template <typename Ch> bool LeitorMedida<Ch>::StartArray() {
    abre(false);
    return true;
}
template <typename Ch> bool LeitorMedida<Ch>::EndArray(SizeType) {
    fecha();
    return true;
}

// ---- what the collected members give ----------------------------------------

// The name of the band at a position in its measurement: usually the same as
// at that position in the measurement before, which a comparison settles.
template <typename Ch>
std::optional<QString> LeitorMedida<Ch>::nomeBanda(const Captura& c, std::size_t posicao) {
    if (c.tipo != Captura::Texto) return texto(c, true);
    const std::basic_string_view<Ch> bruto(c.p, c.n);
    if (posicao < m_porPosicao.size() && m_porPosicao[posicao].first == bruto)
        return m_porPosicao[posicao].second;
    auto nome = texto(c, true);
    if (posicao >= m_porPosicao.size()) m_porPosicao.resize(posicao + 1);
    m_porPosicao[posicao] = {bruto, *nome};
    return nome;
}

template <typename Ch> void LeitorMedida<Ch>::terminaBanda(Banda& b, bool semData) {
    TBanda banda;
    bool ok = false;
    float num[3] = {0, 0, 0};
    const std::size_t posicao = semData ? m_tec.lista.size() : m_med.lidas.size();
    if (auto nome = nomeBanda(b.campos[0], posicao)) {
        ok = true;
        for (int k = 0; k < 3 && ok; ++k) {
            const auto f = medida(b.campos[k + 1]);
            ok = f.has_value();
            if (ok) num[k] = *f;
        }
        if (ok) {
            banda.Nome = std::move(*nome);
            banda.Estado = Classifica(num[0], num[1], num[2]);
        }
    }
    if (semData) {
        if (!ok) {
            m_tec.parou = true;
            return;
        }
        m_tec.atuaisSemData.push_back({banda.Nome, banda.Estado, int(m_tec.lista.size())});
        m_tec.lista.push_back(std::move(banda));
        return;
    }
    if (ok) m_med.estado = Pior(m_med.estado, banda.Estado);
    m_med.lidas.push_back(std::move(banda));
    m_med.ok.push_back(ok);
    m_med.valores.push_back(ok ? std::array<float, 3>{num[0], num[1], num[2]}
                               : std::array<float, 3>{});
}

// A measurement's bands, as a list of their own or, when a measurement just
// before in the technique has the same names in the same states (as in most
// collections of a healthy machine), that measurement's list shared.
template <typename Ch> QList<TBanda> LeitorMedida<Ch>::bandasDe(std::vector<TBanda>& lidas) {
    constexpr qsizetype kVizinhas = 4; // an alarm going on and off is caught too
    const std::vector<TData_Medida>& antes = m_tec.medidas;
    const auto n = qsizetype(antes.size());
    for (qsizetype i = n - 1; i >= 0 && i >= n - kVizinhas; --i) {
        const QList<TBanda>& b = antes[size_t(i)].Banda;
        if (!b.isEmpty() && std::equal(b.begin(), b.end(), lidas.begin(), lidas.end())) return b;
    }
    return QList<TBanda>(std::make_move_iterator(lidas.begin()),
                         std::make_move_iterator(lidas.end()));
}

template <typename Ch> void LeitorMedida<Ch>::terminaMedicao() {
    Tecnica& t = m_tec;
    if (m_med.data.tipo == Captura::Ausente) {
        t.faltaData = true;
        return;
    }
    const double data = numero(m_med.data);
    if (data > t.maisRecente) t.maisRecente = data;
    if (t.semBandas || t.faltaData) return; // the dated reading stopped before this one
    TData_Medida m;
    if (m_med.data.tipo == Captura::Numero) { // most dates: no QString on the way
        char t[json::kTamanhoTextoNumero];
        m.Data = TextoCurto(QLatin1String(t, qsizetype(json::EscreveTexto(m_med.data.numero, t))));
    } else {
        m.Data = texto(m_med.data, false).value_or(QString());
    }
    t.inicioOk.push_back(t.ok.size());
    if (m_med.bandas.tipo == Captura::Ausente) {
        t.semBandas = true;
    } else {
        m.Estado = m_med.estado;
        m.Banda = bandasDe(m_med.lidas);
        t.ok.insert(t.ok.end(), m_med.ok.begin(), m_med.ok.end());
        t.valores.insert(t.valores.end(), m_med.valores.begin(), m_med.valores.end());
    }
    t.medidas.push_back(std::move(m));
    t.datas.push_back(data);
}

template <typename Ch> void LeitorMedida<Ch>::terminaTecnica() {
    Tecnica& t = m_tec;
    auto nome = texto(t.nome, true);
    if (!nome) return; // a technique without a readable name contributes nothing
    NormaLida n;
    n.nome = std::move(*nome);
    if (m_amostrasNormas.size() <= m_normas.size()) m_amostrasNormas.resize(m_normas.size() + 1);
    std::vector<Amostra>& amostras = m_amostrasNormas[m_normas.size()];
    amostras.clear();
    const bool temLista = t.listaData.tipo != Captura::Ausente;
    const bool semData = !temLista || t.faltaData || t.semBandas; // the undated reading counts
    if (temLista && !t.faltaData) {
        // Every band the dated reading kept, of a measurement with a date that
        // has a place on a time axis.
        for (std::size_t f = 0; f < t.inicioOk.size(); ++f) {
            const double data = t.datas[f];
            if (!(data > 0) || !std::isfinite(data)) continue;
            const std::size_t fim = f + 1 < t.inicioOk.size() ? t.inicioOk[f + 1] : t.ok.size();
            for (std::size_t k = t.inicioOk[f]; k < fim; ++k)
                if (t.ok[k])
                    amostras.push_back(
                        {data, t.valores[k], std::uint32_t(f), std::uint32_t(k - t.inicioOk[f])});
        }
        // Kept with the file for the session: no room to spare.
        n.medidas = QList<TData_Medida>(std::make_move_iterator(t.medidas.begin()),
                                        std::make_move_iterator(t.medidas.end()));
        t.medidas.clear();
        n.maisRecente = t.maisRecente;
        n.primeiraBandaOk = !n.medidas.isEmpty() && !n.medidas[0].Banda.isEmpty() && t.ok[0];
        // The current bands: those read of the newest measurements (dates
        // compared exactly), counted first so that the list is made once.
        std::size_t quantas = semData ? t.atuaisSemData.size() : 0;
        for (qsizetype f = 0; f < n.medidas.size(); ++f) {
            if (t.datas[size_t(f)] != n.maisRecente) continue;
            const std::uint8_t* ok = t.ok.data() + t.inicioOk[size_t(f)];
            quantas += std::size_t(std::count(ok, ok + n.medidas[f].Banda.size(), 1));
        }
        n.atuais.reserve(quantas);
        for (qsizetype f = 0; f < n.medidas.size(); ++f) {
            if (t.datas[size_t(f)] != n.maisRecente) continue;
            const QList<TBanda>& bandas = n.medidas[f].Banda;
            const std::uint8_t* ok = t.ok.data() + t.inicioOk[size_t(f)];
            for (qsizetype i = 0; i < bandas.size(); ++i)
                if (ok[i]) n.atuais.push_back({bandas[i].Nome, bandas[i].Estado, int(i)});
        }
        n.atuaisDatadas = int(n.atuais.size());
    }
    if (semData) {
        n.bandasSemData = t.ultimaLista;
        n.atuais.insert(n.atuais.end(), t.atuaisSemData.begin(), t.atuaisSemData.end());
    }
    for (const BandaAtual& a : n.atuais)
        n.pior = Pior(n.pior, a.estado);
    n.atuais.shrink_to_fit(); // kept with the file for the session
    m_normas.push_back(std::move(n));
}

template <typename Ch> void LeitorMedida<Ch>::terminaCanal() {
    auto nome = texto(m_nomeCanal, true);
    if (!nome) return; // no point for a channel without a readable name
    guardaAmostras(*nome);
    m_out->canais.push_back(
        {std::move(*nome), std::vector<NormaLida>(std::make_move_iterator(m_normas.begin()),
                                                  std::make_move_iterator(m_normas.end()))});
    m_normas.clear();
}

// The channel's dated readings into the file's, each band named by its key.
// Bands repeat their names, and mostly their limits, at the same position from
// measurement to measurement: what was found at a position serves the next one.
template <typename Ch> void LeitorMedida<Ch>::guardaAmostras(const QString& canal) {
    AmostrasArquivo& r = m_amostras;
    // The names by their indexes, each looked up once it is needed.
    std::optional<std::uint32_t> iCanal;
    for (std::size_t k = 0; k < m_normas.size(); ++k) {
        const NormaLida& n = m_normas[k];
        std::optional<std::uint32_t> iNorma;
        m_chavePorPosicao.clear();
        for (const Amostra& a : m_amostrasNormas[k]) {
            const QString& banda = n.medidas[qsizetype(a.medida)].Banda[qsizetype(a.banda)].Nome;
            if (a.banda >= m_chavePorPosicao.size()) m_chavePorPosicao.resize(a.banda + 1);
            ChaveVista& v = m_chavePorPosicao[a.banda];
            const bool mesmoNome = !v.nome.isNull() && v.nome == banda;
            if (!mesmoNome) {
                if (!iCanal) iCanal = indiceNome(canal);
                if (!iNorma) iNorma = indiceNome(n.nome);
                v.chave = indiceChave({*iCanal, *iNorma, indiceNome(banda)});
                v.nome = banda;
            }
            // Limits compared as stored: a limit that is not a number makes a
            // variant of its own each time, which costs room but not truth.
            if (!mesmoNome || v.Alarme_1 != a.valores[1] || v.Alarme_2 != a.valores[2]) {
                v.Alarme_1 = a.valores[1];
                v.Alarme_2 = a.valores[2];
                v.variante = std::uint32_t(r.variantes.size());
                r.variantes.push_back({v.chave, v.Alarme_1, v.Alarme_2});
            }
            if (r.datas.empty() || r.datas.back() != a.data) {
                r.datas.push_back(a.data);
                r.inicios.push_back(std::uint32_t(r.amostras.size()));
            }
            r.amostras.push_back({a.valores[0], v.variante});
        }
    }
}

namespace {

// Where v is in lista, added at its end when it is not there: found by a scan
// while the list is short (a file holds a few dozen names and keys, fewer than
// hashing one would cost) and through tabela once it is longer, the table
// filled with what the list holds the first time.
template <class Lista, class Tabela, class T>
std::uint32_t indiceEm(Lista& lista, Tabela& tabela, const T& v, qsizetype curta) {
    if (qsizetype(lista.size()) < curta) {
        const auto it = std::find(lista.begin(), lista.end(), v);
        if (it != lista.end()) return std::uint32_t(it - lista.begin());
        lista.push_back(v);
        return std::uint32_t(lista.size() - 1);
    }
    if (tabela.isEmpty())
        for (qsizetype i = 0; i < qsizetype(lista.size()); ++i)
            tabela.insert(lista[i], std::uint32_t(i));
    auto it = tabela.constFind(v);
    if (it == tabela.constEnd()) {
        it = tabela.insert(v, std::uint32_t(lista.size()));
        lista.push_back(v);
    }
    return *it;
}

} // namespace

template <typename Ch> std::uint32_t LeitorMedida<Ch>::indiceNome(const QString& nome) {
    return indiceEm(m_amostras.nomes, m_nomesChaves, nome, kPoucasChaves);
}

template <typename Ch> std::uint32_t LeitorMedida<Ch>::indiceChave(const IndicesChave& chave) {
    return indiceEm(m_amostras.chaves, m_chaves, chave, kPoucasChaves);
}

// ---- texts and numbers as the document reader renders them -------------------

template <typename Ch> QString LeitorMedida<Ch>::paraTexto(const Ch* p, SizeType n) {
    if constexpr (std::is_same_v<Ch, char16_t>) {
        return json::TextoUtf16(p, qsizetype(n));
    } else {
        // The caller made sure escapes give plain ASCII and that no text starts
        // with a byte-order mark, so each string decodes on its own as the whole
        // file would.
        if (m_codificacao == Codificacao::Latin1) return QString::fromLatin1(p, qsizetype(n));
        return QString::fromUtf8(p, qsizetype(n));
    }
}

// Names repeat: each distinct one is made once per file and shared with other
// files through the thread's context. Dates are all different.
template <typename Ch> std::optional<QString> LeitorMedida<Ch>::texto(const Captura& c, bool nome) {
    switch (c.tipo) {
    case Captura::Texto: {
        if (!nome) return paraTexto(c.p, c.n); // a date: each its own
        const std::basic_string_view<Ch> chave(c.p, c.n);
        Textos& textos = this->textos();
        auto it = textos.find(chave);
        if (it == textos.end()) {
            // Bounded: a flood of distinct names (odd files) must not grow it forever.
            if (textos.size() >= kSobraMaxima) textos.clear();
            QString t = paraTexto(c.p, c.n);
            it = textos.emplace(std::basic_string<Ch>(chave), m_contexto.Interna(std::move(t)))
                     .first;
        }
        return it->second;
    }
    case Captura::Numero: // a name written as a number (rare), or a date (each its own)
        return nome ? m_contexto.Interna(json::TextoDe(c.numero)) : json::TextoDe(c.numero);
    case Captura::Logico:
        return c.logico ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return std::nullopt;
    }
}

// The characters of a string value, without building a QString when they can
// be viewed or widened in place.
template <typename Ch> QStringView LeitorMedida<Ch>::vista(const Captura& c, QString& guarda) {
    if constexpr (std::is_same_v<Ch, char16_t>) {
        if (!json::MudaNoTextoUtf16(c.p, qsizetype(c.n))) return QStringView(c.p, qsizetype(c.n));
    } else {
        const auto* b = reinterpret_cast<const unsigned char*>(c.p);
        bool ascii = true;
        for (SizeType i = 0; i < c.n && ascii; ++i)
            ascii = b[i] < 0x80;
        if (ascii || m_codificacao == Codificacao::Latin1) {
            m_u16.resize(c.n);
            for (SizeType i = 0; i < c.n; ++i)
                m_u16[i] = char16_t(b[i]);
            return QStringView(m_u16.data(), qsizetype(c.n));
        }
    }
    guarda = paraTexto(c.p, c.n);
    return guarda;
}

template <typename Ch> double LeitorMedida<Ch>::numero(const Captura& c) {
    switch (c.tipo) {
    case Captura::Numero:
        return json::NumeroDe(c.numero);
    case Captura::Texto: {
        QString guarda;
        return json::NumeroDeTexto(vista(c, guarda));
    }
    case Captura::Logico:
        return c.logico ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

// A value or limit: its text converted with TextoParaNumero.
template <typename Ch> std::optional<float> LeitorMedida<Ch>::medida(const Captura& c) {
    switch (c.tipo) {
    case Captura::Numero:
        // A number's text is its shortest round-trip form, which converts back to
        // the same double with either separator.
        if (m_sep == u'.' || m_sep == u',') {
            const float f = float(json::NumeroDe(c.numero));
            if (std::isinf(f)) return std::nullopt;
            return f;
        }
        return TextoParaNumero(json::TextoDe(c.numero), m_sep);
    case Captura::Texto: {
        if (m_sep == u'.' || m_sep == u',') {
            if (auto f = NumeroSimples(c.p, qsizetype(c.n))) return f;
        }
        QString guarda;
        return TextoParaNumero(vista(c, guarda), m_sep);
    }
    default:
        return std::nullopt; // true and false are no numbers; nothing else has a text
    }
}

template class LeitorMedida<char>;
template class LeitorMedida<char16_t>;

} // namespace qb::core
