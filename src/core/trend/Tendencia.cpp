#include "trend/Tendencia.h"

namespace qb::core {

namespace {
void juntaNivel(QString& s, const QString& nome) {
    s += nome;
    if (!s.endsWith(u'\\')) s += u'\\';
}
} // namespace

QString CaminhoBanda(const QString& maquina, const QString& ponto, const QString& norma,
                     const QString& banda) {
    QString s;
    s.reserve(maquina.size() + ponto.size() + norma.size() + banda.size() + 3);
    juntaNivel(s, maquina);
    juntaNivel(s, ponto);
    juntaNivel(s, norma);
    s += banda;
    return s;
}

QString SerieBanda::Caminho() const {
    return CaminhoBanda(Maquina, Ponto, Norma, Banda);
}

QString ItemPrevisao::Caminho() const {
    return CaminhoBanda(Maquina, Ponto, Norma, Banda);
}

std::optional<PrevisaoBanda> CalculaPrevisao(const QList<PontoSerie>& pontos) {
    return CalculaPrevisao(std::span<const PontoSerie>(pontos.constData(), size_t(pontos.size())));
}

std::optional<PrevisaoBanda> CalculaPrevisao(std::span<const PontoSerie> pontos) {
    if (pontos.size() < 3) return std::nullopt;
    const PontoSerie& ultimo = pontos.back();
    const float limite = ultimo.Alarme_2;
    if (!(limite > 0.0f)) return std::nullopt;
    const double desde = ultimo.Data - 365.0;
    // The last year's points, dates taken from the newest one so that the sums
    // keep their precision (day numbers are in the tens of thousands).
    size_t inicio = pontos.size();
    while (inicio > 0 && pontos[inicio - 1].Data >= desde)
        --inicio;
    const size_t n = pontos.size() - inicio;
    if (n < 3) return std::nullopt;
    double sx = 0, sy = 0;
    for (size_t i = inicio; i < pontos.size(); ++i) {
        sx += pontos[i].Data - ultimo.Data;
        sy += double(pontos[i].Valor);
    }
    const double mx = sx / double(n), my = sy / double(n);
    double sxx = 0, sxy = 0;
    for (size_t i = inicio; i < pontos.size(); ++i) {
        const double dx = (pontos[i].Data - ultimo.Data) - mx;
        sxx += dx * dx;
        sxy += dx * (double(pontos[i].Valor) - my);
    }
    if (!(sxx > 0)) return std::nullopt;
    const double b = sxy / sxx;
    if (!(b > 0)) return std::nullopt;
    PrevisaoBanda p;
    p.Inclinacao = b;
    // value = my + b * (x - mx), x counted from the newest date
    p.Intercepto = my - b * (mx + ultimo.Data);
    const double cruzamento = mx + (double(limite) - my) / b; // from the newest date
    p.DataCruzamento = ultimo.Data + cruzamento;
    p.DiasParaCritico = std::max(0.0, cruzamento);
    return p;
}

} // namespace qb::core
