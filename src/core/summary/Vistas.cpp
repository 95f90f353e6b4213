#include "summary/Vistas.h"

#include "trend/PrevisaoPlanta.h"

#include <exception>
#include <thread>

namespace qb::core {

std::vector<int> MaquinasIguais(const Modelo& novo, const Modelo& anterior) {
    std::vector<int> r(size_t(novo.Maquinas.size()), -1);
    const AmostrasMaquina nenhuma;
    for (qsizetype i = 0; i < novo.Maquinas.size(); ++i) {
        const TMaquina& m = novo.Maquinas[i];
        const int j = anterior.IndiceMaquina(m.Nome);
        if (j < 0) continue;
        const TMaquina& a = anterior.Maquinas[j];
        if (a.Estado != m.Estado || !a.Ponto.isSharedWith(m.Ponto)) continue;
        const AmostrasMaquina& am = i < novo.Amostras.size() ? novo.Amostras[i] : nenhuma;
        const AmostrasMaquina& aa = j < anterior.Amostras.size() ? anterior.Amostras[j] : nenhuma;
        if (am != aa) continue; // the files' readings, compared by identity
        r[size_t(i)] = j;
    }
    return r;
}

namespace {

// The model with what everything else reads of it: the statistics and pies.
Vistas comeca(std::shared_ptr<const Modelo> modelo) {
    Vistas v;
    v.modelo = std::move(modelo);
    v.estatistica = CriaEstatistica(*v.modelo);
    v.graficos = CriaGraficos(v.estatistica, *v.modelo);
    return v;
}

// The parts of v that do not depend on the statistics.
void calculaResto(Vistas& v, double inicio, double fim, double agora, const QLocale& locale,
                  const Vistas* anterior, double previsaoAte) {
    const Modelo& m = *v.modelo;
    v.agora = agora;
    const Vistas::Memoria* mem = anterior && anterior->modelo ? anterior->memoria.get() : nullptr;
    // The overdue list stands while its days do (the rebuild keeps it then):
    // so does its grid.
    if (mem && mem->periodo.locale == locale.name() &&
        anterior->modelo->ListaAtraso.Itens().isSharedWith(m.ListaAtraso.Itens()))
        v.atraso = anterior->atraso;
    else
        v.atraso = MontaGradeAtraso(m.ListaAtraso, locale);
    const std::vector<int> iguais = mem ? MaquinasIguais(m, *anterior->modelo) : std::vector<int>{};
    auto memoria = std::make_shared<Vistas::Memoria>();
    v.periodo = MontaGradesPeriodo(m, inicio, fim, locale, agora, mem ? &mem->periodo : nullptr,
                                   iguais, memoria->periodo);
    v.Previsao = CalculaPrevisaoPlanta(m, locale, agora, mem ? &anterior->Previsao : nullptr,
                                       mem ? &mem->previsao : nullptr, iguais, memoria->previsao, 0,
                                       previsaoAte);
    const bool mesmoLocale = mem && mem->periodo.locale == locale.name();
    v.bandasEmAlarme = CalculaBandasEmAlarme(
        m, locale, mesmoLocale ? anterior->bandasEmAlarme.get() : nullptr, iguais);
    v.memoria = std::move(memoria);
}

} // namespace

Vistas CalculaVistas(std::shared_ptr<const Modelo> modelo, double inicio, double fim, double agora,
                     const QLocale& locale, const Vistas* anterior, double previsaoAte) {
    Vistas v = comeca(std::move(modelo));
    calculaResto(v, inicio, fim, agora, locale, anterior, previsaoAte);
    return v;
}

namespace {

std::shared_ptr<ArvoreCaminhos> alimenta(std::unique_ptr<ArvoreCaminhos> a,
                                         const QStringList& entradas) {
    a->Reserva(a->NumNos() + entradas.size() + entradas.size() / 4);
    for (const QString& e : entradas)
        a->MontaArvore(e);
    a->Compacta();
    return a;
}

std::shared_ptr<ArvoreCaminhos> alimenta(std::unique_ptr<ArvoreCaminhos> a,
                                         const ListaSegmentos& entradas) {
    a->Reserva(a->NumNos() + entradas.Count() + entradas.Count() / 4);
    entradas.ParaCada([&](const QString& e) { a->MontaArvore(e); });
    a->Compacta();
    return a;
}

std::unique_ptr<ArvoreCaminhos> copiaOuNova(const std::shared_ptr<const ArvoreCaminhos>& a) {
    return a ? a->Clona() : std::make_unique<ArvoreCaminhos>();
}

} // namespace

void MontaArvores(Vistas& v, const Vistas* anterior) {
    // A tree the previous views made from the very entries it would be made
    // from now is that tree: the common case of a new reading that leaves
    // every band in the state it had. It is shared, not copied.
    const Vistas* a = anterior && anterior->modelo ? anterior : nullptr;
    const Estatistica& e = v.estatistica;
    auto pontos = [&](std::shared_ptr<const ArvoreCaminhos> Vistas::*arvore,
                      ArvorePontos Estatistica::*lista) {
        if (a && a->*arvore && (a->estatistica.*lista).Entradas == (e.*lista).Entradas)
            v.*arvore = a->*arvore;
        else
            v.*arvore = alimenta(std::make_unique<ArvoreCaminhos>(), (e.*lista).Entradas);
    };
    pontos(&Vistas::TreePontoAla2, &Estatistica::TreePontoAla2);
    pontos(&Vistas::TreePontoAla1, &Estatistica::TreePontoAla1);
    pontos(&Vistas::TreePontoSemAla, &Estatistica::TreePontoSemAla);

    // The detail tree shown was fed the previous model's list: when few of its
    // entries changed, only those are applied.
    const ListaSegmentos& entradas = v.modelo->ListaDetalhe;
    if (a && a->TreeListDetalhe && a->modelo->ListaDetalhe.MesmosSegmentos(entradas)) {
        v.TreeListDetalhe = a->TreeListDetalhe;
    } else if (auto detalhe = copiaOuNova(anterior ? anterior->TreeListDetalhe : nullptr);
               a && a->TreeListDetalhe &&
               detalhe->TrocaEntradas(a->modelo->ListaDetalhe, entradas)) {
        v.TreeListDetalhe = std::move(detalhe);
    } else {
        detalhe->ZeraEstadosDetalhe();
        v.TreeListDetalhe = alimenta(std::move(detalhe), entradas);
    }

    // Pruned to what the list reaches, the defect tree made from the same list
    // again is the same.
    if (a && a->TreeListDefeitos &&
        a->modelo->ListaDefeitos.Itens() == v.modelo->ListaDefeitos.Itens()) {
        v.TreeListDefeitos = a->TreeListDefeitos;
        return;
    }
    auto defeitos = copiaOuNova(anterior ? anterior->TreeListDefeitos : nullptr);
    defeitos->IniciaMarcacao();
    auto d = alimenta(std::move(defeitos), v.modelo->ListaDefeitos.Itens());
    d->RemoveNaoAlcancados();
    v.TreeListDefeitos = std::move(d);
}

Vistas MontaVistas(std::shared_ptr<const Modelo> modelo, double inicio, double fim, double agora,
                   const QLocale& locale, const Vistas* anterior, double previsaoAte) {
    Vistas v = comeca(std::move(modelo));
    // The trees read the model and the statistics and write only their own
    // members of v; the rest is worked out meanwhile. Either side's error is
    // rethrown once both are done.
    std::exception_ptr erroArvores;
    std::thread arvores([&] {
        try {
            MontaArvores(v, anterior);
        } catch (...) {
            erroArvores = std::current_exception();
        }
    });
    std::exception_ptr erro;
    try {
        calculaResto(v, inicio, fim, agora, locale, anterior, previsaoAte);
    } catch (...) {
        erro = std::current_exception();
    }
    arvores.join();
    if (erro) std::rethrow_exception(erro);
    if (erroArvores) std::rethrow_exception(erroArvores);
    return v;
}

} // namespace qb::core
