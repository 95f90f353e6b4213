#include "loading/ArquivoLido.h"

#include "loading/Internador.h"
#include "loading/Json.h"
#include "loading/TextoArquivo.h"
#include "loading/TextoParaNumero.h"

namespace qb::core {

using json::Membro;
using json::ParaCadaItem;
using json::Value;

EstadoAlarme Classifica(float valor, float alarme1, float alarme2) {
    if (alarme1 > 0.0f && alarme2 > 0.0f) {
        if (valor > alarme2) return Critico;
        if (valor > alarme1) return Alerta;
        return Normal;
    }
    return SemAlarme;
}

namespace {

bool leBanda(const Value& v, QChar sep, BandaLida& out) {
    const Value* nome = Membro(v, u"Nome_da_Banda");
    if (!nome) return false;
    auto nomeTxt = json::Texto(*nome);
    if (!nomeTxt) return false;
    float num[3];
    const char16_t* campos[3] = {u"Valor", u"Alarme_1", u"Alarme_2"};
    for (int k = 0; k < 3; ++k) {
        const Value* m = Membro(v, campos[k]);
        if (!m) return false;
        auto t = json::Texto(*m);
        if (!t) return false;
        auto f = TextoParaNumero(*t, sep);
        if (!f) return false;
        num[k] = *f;
    }
    out.ok = true;
    out.nome = Internador::Global().Interna(*nomeTxt);
    out.estado = Classifica(num[0], num[1], num[2]);
    return true;
}

// Dated shape. Returns false when the reading fails outside a single band.
bool leDatada(const Value& tec, QChar sep, NormaLida& n) {
    const Value* lista = Membro(tec, u"Data");
    if (!lista) return false;

    double maisRecente = 0;
    bool falhou = false;
    ParaCadaItem(*lista, [&](const Value& e) {
        if (falhou) return;
        const Value* d = Membro(e, u"Data");
        if (!d) {
            falhou = true;
            return;
        }
        const double x = json::Numero(*d);
        if (x > maisRecente) maisRecente = x;
    });
    if (falhou) return false;
    n.maisRecente = maisRecente;

    ParaCadaItem(*lista, [&](const Value& e) {
        if (falhou) return;
        const Value* d = Membro(e, u"Data");
        MedidaLida m;
        m.dataTexto = json::Texto(*d).value_or(QString());
        m.data = json::Numero(*d);
        const Value* bandas = Membro(e, u"Bandas");
        if (!bandas) {
            m.semBandas = true;
            n.medidas.push_back(std::move(m));
            falhou = true;
            return;
        }
        ParaCadaItem(*bandas, [&](const Value& b) {
            BandaLida bl;
            leBanda(b, sep, bl);
            m.bandas.push_back(std::move(bl));
        });
        n.medidas.push_back(std::move(m));
    });
    return !falhou;
}

void leSemData(const Value& tec, QChar sep, NormaLida& n) {
    n.semData = true;
    if (!tec.IsObject()) return;
    for (const auto& membro : tec.GetObject()) {
        std::vector<BandaLida> lista;
        bool parou = false;
        ParaCadaItem(membro.value, [&](const Value& b) {
            if (parou) return;
            BandaLida bl;
            if (!leBanda(b, sep, bl)) {
                parou = true;
                return;
            }
            lista.push_back(std::move(bl));
        });
        n.listas.push_back(std::move(lista));
    }
}

} // namespace

ArquivoLido LeMedida(const QByteArray& bytes, QChar sep) {
    ArquivoLido arq;
    json::Document doc;
    if (!json::Parse(DecodificaTexto(bytes), doc)) return arq;
    arq.lido = true;
    const Value* canais = Membro(doc, u"Canais");
    if (!canais) return arq;
    ParaCadaItem(*canais, [&](const Value& c) {
        const Value* nome = Membro(c, u"Nome_do_Canal");
        if (!nome) return;
        auto nomeTxt = json::Texto(*nome);
        if (!nomeTxt) return;
        CanalLido canal;
        canal.nome = Internador::Global().Interna(*nomeTxt);
        if (const Value* medidas = Membro(c, u"Medidas")) {
            ParaCadaItem(*medidas, [&](const Value& tec) {
                // A technique object without a readable name contributes nothing.
                const Value* nn = Membro(tec, u"Norma_da_Medida");
                if (!nn) return;
                auto nnTxt = json::Texto(*nn);
                if (!nnTxt) return;
                NormaLida norma;
                norma.nome = Internador::Global().Interna(*nnTxt);
                if (!leDatada(tec, sep, norma)) leSemData(tec, sep, norma);
                canal.normas.push_back(std::move(norma));
            });
        }
        arq.canais.push_back(std::move(canal));
    });
    return arq;
}

ArquivoLido LeArquivoMedida(const QString& path, QChar sep) {
    auto bytes = LeBytes(path);
    if (!bytes) return {};
    return LeMedida(*bytes, sep);
}

} // namespace qb::core
