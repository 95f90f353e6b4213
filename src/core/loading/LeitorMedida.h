#pragma once

#include "loading/ArquivoLido.h"
#include "loading/Json.h"
#include "loading/LimitesJson.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qb::core {

// Reads a measurement file's text in place, event by event, straight into an
// ArquivoLido: no document tree is built. It gives exactly what walking the
// lenient reader's document would give (json.h: Membro, Texto, Numero,
// ParaCadaItem), including its quirks: the first member of a name decides and
// a null member counts as missing; an object stands for the list of its member
// values; a technique object is read both as the dated shape and, member by
// member, as undated band lists, and which reading counts is known only at its
// end.
//
// Ch is char for the bytes of a Latin-1 or UTF-8 file (its strings are then
// taken in that encoding) and char16_t for UTF-16 text.
template <typename Ch> class LeitorMedida {
public:
    enum class Codificacao { Latin1, Utf8, Utf16 };
    using SizeType = unsigned;

    // One reader serves file after file: its working lists keep their room,
    // and the names it met keep their texts, so that a file mostly reads
    // without fresh memory but for what it hands on.
    explicit LeitorMedida(ContextoLeitura& contexto);

    // Parses the NUL-terminated text in place (see LeitorJson for the room it
    // needs after the end), within the limits of LimitesJson.h. Anything but
    // Nenhum when it does not parse; out then holds partial results and must be
    // dropped. Nothing of one file's reading carries over to the next, a
    // reading that failed half-way included.
    ErroJson Le(Ch* texto, Codificacao codificacao, QChar separadorDecimal, ArquivoLido& out);

    // The reader's events.
    bool Null();
    bool Bool(bool b);
    bool RawNumber(const Ch* s, SizeType n, bool);
    bool String(const Ch* s, SizeType n, bool);
    bool StartObject();
    bool Key(const Ch* s, SizeType n, bool);
    bool EndObject(SizeType);
    bool StartArray();
    bool EndArray(SizeType);
    // Numbers always arrive as text (RawNumber).
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(std::int64_t) { return false; }
    bool Uint64(std::uint64_t) { return false; }
    bool Double(double) { return false; }

private:
    // What a value stands for. Object roles and list roles never meet on one value.
    enum Papel : std::uint16_t {
        PRaiz = 1 << 0,
        PCanais = 1 << 1, // the list of channels
        PCanal = 1 << 2,
        PMedidas = 1 << 3, // a channel's list of techniques
        PTecnica = 1 << 4,
        PListaData = 1 << 5,    // a technique's "Data": the list of measurements
        PListaSemData = 1 << 6, // any member of a technique: a list of undated bands
        PMedicao = 1 << 7,
        PBandas = 1 << 8, // a measurement's "Bandas"
        PBandaData = 1 << 9,
        PBandaSemData = 1 << 10,
    };
    static constexpr std::uint16_t kListas =
        PCanais | PMedidas | PListaData | PListaSemData | PBandas;
    static constexpr std::uint16_t kObjetos =
        PRaiz | PCanal | PTecnica | PMedicao | PBandaData | PBandaSemData;

    // Members whose value is kept: names, dates, values and limits, and the two
    // lists whose mere presence matters. Bands have their fields twice: the
    // undated reading's band may be a dated measurement at the same time.
    enum Campo : std::uint8_t {
        Nenhum,
        NomeCanal,
        NomeNorma,
        DataTecnica,
        DataMedicao,
        BandasMedicao,
        CampoBandaData,                        // + 0..3: name, value, limit 1, limit 2
        CampoBandaSemData = CampoBandaData + 4 // + 0..3
    };

    struct Captura {
        enum Tipo : std::uint8_t { Ausente, Texto, Numero, Logico, Composto } tipo = Ausente;
        const Ch* p = nullptr;
        SizeType n = 0;
        json::NumeroJson numero;
        bool logico = false;
    };
    struct Banda {
        Captura campos[4]; // name, value, limit 1, limit 2
    };
    // The measurement being read. Scratch lists keep their room from one
    // measurement to the next; the model's lists are made once, at their size.
    struct Medicao {
        Captura data, bandas;
        std::vector<TBanda> lidas;
        std::vector<std::uint8_t> ok;
        std::vector<std::array<float, 3>> valores; // value and limits of each band read
        EstadoAlarme estado = SemAlarme;
        void limpa() {
            data = bandas = {};
            lidas.clear();
            ok.clear();
            valores.clear();
            estado = SemAlarme;
        }
    };
    // The technique being read, in both shapes at once.
    struct Tecnica {
        Captura nome, listaData;
        bool faltaData = false; // a measurement without "Data": no dated reading at all
        bool semBandas = false; // a measurement without "Bandas" ended the dated reading
        double maisRecente = 0;
        // Handed on as a list of their exact number: this one keeps its room.
        std::vector<TData_Medida> medidas;
        std::vector<double> datas;
        std::vector<std::uint8_t> ok; // which bands were read, all measurements in a row
        std::vector<std::array<float, 3>> valores; // their values and limits, likewise
        std::vector<std::size_t> inicioOk;         // where each measurement's flags start
        std::vector<TBanda> lista;                 // undated: the list being read
        QList<TBanda> ultimaLista;                 // the last one that was not empty
        bool parou = false;                        // the list being read met a band it cannot read
        std::vector<BandaAtual> atuaisSemData;
        void limpa() {
            nome = listaData = {};
            faltaData = semBandas = parou = false;
            maisRecente = 0;
            medidas.clear();
            datas.clear();
            ok.clear();
            valores.clear();
            inicioOk.clear();
            lista.clear();
            ultimaLista.clear();
            atuaisSemData.clear();
        }
    };
    struct Quadro {
        std::uint16_t papeis = 0;
        bool objeto = false;
        std::uint16_t vistos = 0;         // member names met, for the first-one rule
        std::uint16_t proximosPapeis = 0; // of the value after the last key
        Campo proximoCampo = Nenhum;
        std::uint16_t elemento =
            0; // element roles of an array standing where an object was expected
    };

    static std::uint16_t elementosDe(std::uint16_t listas);
    QList<TBanda> bandasDe(std::vector<TBanda>& lidas);
    std::pair<std::uint16_t, Campo> proximoValor();
    Captura* captura(Campo c);
    void iniciaElementos(std::uint16_t& papeis);
    void terminaElementos(std::uint16_t papeis);
    void escalar(typename Captura::Tipo tipo, const Ch* s, SizeType n, bool logico);
    void abre(bool objeto);
    void fecha();

    void terminaBanda(Banda& b, bool semData);
    void terminaMedicao();
    void terminaTecnica();
    void terminaCanal();
    void guardaAmostras(const QString& canal);

    std::optional<QString> texto(const Captura& c, bool nome);
    std::optional<QString> nomeBanda(const Captura& c, std::size_t posicao);
    QStringView vista(const Captura& c, QString& guarda);
    double numero(const Captura& c);
    std::optional<float> medida(const Captura& c);
    QString paraTexto(const Ch* p, SizeType n);

    Codificacao m_codificacao = Codificacao::Latin1;
    QChar m_sep = u'.';
    ContextoLeitura& m_contexto;
    ArquivoLido* m_out = nullptr;
    std::vector<Quadro> m_pilha;
    Captura m_nomeCanal;
    std::vector<NormaLida> m_normas;
    // The dated readings of each technique in m_normas (same index), until the
    // channel's name is known: measurement and band positions, date, values.
    struct Amostra {
        double data;
        std::array<float, 3> valores;
        std::uint32_t medida, banda;
    };
    // Kept with their room: the first m_normas.size() are this channel's.
    std::vector<std::vector<Amostra>> m_amostrasNormas;
    AmostrasArquivo m_amostras; // handed on as a copy of exact size
    // A key's and a name's index in m_amostras, found by a scan while the file
    // has few of them and through these tables, filled when it first has more.
    static constexpr qsizetype kPoucasChaves = 48;
    QHash<IndicesChave, std::uint32_t> m_chaves;
    QHash<QString, std::uint32_t> m_nomesChaves;
    std::uint32_t indiceNome(const QString& nome);
    std::uint32_t indiceChave(const IndicesChave& chave);
    struct ChaveVista {
        QString nome;
        std::uint32_t chave = 0, variante = 0;
        float Alarme_1 = 0, Alarme_2 = 0;
    };
    std::vector<ChaveVista> m_chavePorPosicao;
    Tecnica m_tec;
    Medicao m_med;
    Banda m_bandaData, m_bandaSemData;
    // Names by their raw form, from file to file: they repeat from measurement
    // to measurement and from file to file. Bytes decode one way in a Latin-1
    // file and another in a UTF-8 one: a table for each.
    struct HashBruto {
        using is_transparent = void;
        std::size_t operator()(std::basic_string_view<Ch> s) const noexcept {
            return std::hash<std::basic_string_view<Ch>>{}(s);
        }
    };
    using Textos = std::unordered_map<std::basic_string<Ch>, QString, HashBruto, std::equal_to<>>;
    Textos m_textos[2];
    Textos& textos() { return m_textos[m_codificacao == Codificacao::Utf8 ? 1 : 0]; }
    // This file's band names at each position, as its text has them.
    std::vector<std::pair<std::basic_string_view<Ch>, QString>> m_porPosicao;
    void reinicia();
    void aparaSobras();
    std::u16string m_u16;
    std::string m_ascii;
};

} // namespace qb::core
