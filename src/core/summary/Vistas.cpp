#include "summary/Vistas.h"

#include "trend/PrevisaoPlanta.h"

namespace qb::core {

Vistas CalculaVistas(std::shared_ptr<const Modelo> modelo, double inicio, double fim, double agora,
                     const QLocale& locale) {
    Vistas v;
    const Modelo& m = *modelo;
    v.atraso = MontaGradeAtraso(m.ListaAtraso, locale);
    v.estatistica = CriaEstatistica(m);
    v.graficos = CriaGraficos(v.estatistica, m);
    v.periodo = MontaGradesPeriodo(m, inicio, fim, locale, agora);
    v.Previsao = CalculaPrevisaoPlanta(m, locale);
    v.modelo = std::move(modelo);
    return v;
}

namespace {

std::shared_ptr<ArvoreCaminhos> alimenta(std::unique_ptr<ArvoreCaminhos> a,
                                         const QStringList& entradas) {
    a->Reserva(a->NumNos() + entradas.size() + entradas.size() / 4);
    for (const QString& e : entradas)
        a->MontaArvore(e);
    return a;
}

std::unique_ptr<ArvoreCaminhos> copiaOuNova(const std::shared_ptr<const ArvoreCaminhos>& a) {
    return a ? a->Clona() : std::make_unique<ArvoreCaminhos>();
}

} // namespace

void MontaArvores(Vistas& v, const Vistas* anterior) {
    const Estatistica& e = v.estatistica;
    v.TreePontoAla2 = alimenta(std::make_unique<ArvoreCaminhos>(), e.TreePontoAla2.Entradas);
    v.TreePontoAla1 = alimenta(std::make_unique<ArvoreCaminhos>(), e.TreePontoAla1.Entradas);
    v.TreePontoSemAla = alimenta(std::make_unique<ArvoreCaminhos>(), e.TreePontoSemAla.Entradas);

    auto detalhe = copiaOuNova(anterior ? anterior->TreeListDetalhe : nullptr);
    detalhe->ZeraEstadosDetalhe();
    v.TreeListDetalhe = alimenta(std::move(detalhe), v.modelo->ListaDetalhe.Itens());

    auto defeitos = copiaOuNova(anterior ? anterior->TreeListDefeitos : nullptr);
    defeitos->IniciaMarcacao();
    auto d = alimenta(std::move(defeitos), v.modelo->ListaDefeitos.Itens());
    d->RemoveNaoAlcancados();
    v.TreeListDefeitos = std::move(d);
}

Vistas MontaVistas(std::shared_ptr<const Modelo> modelo, double inicio, double fim, double agora,
                   const QLocale& locale, const Vistas* anterior) {
    Vistas v = CalculaVistas(std::move(modelo), inicio, fim, agora, locale);
    MontaArvores(v, anterior);
    return v;
}

} // namespace qb::core
