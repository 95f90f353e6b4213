#pragma once

// The rebuild's reading done the plain way, kept as the reference the parallel
// one is checked against: one thread, one file after the other, folded as it
// is read.

#include "loading/ArquivoLido.h"
#include "loading/Carregador.h"
#include "loading/MotivoIlegivel.h"
#include "loading/Varredura.h"
#include "model/Modelo.h"

#include <QList>
#include <QLocale>

namespace qb::test {

inline core::Modelo ReconstroiSequencial(const QList<core::ItemVarredura>& itens, double agora,
                                         const QLocale& locale = QLocale::system()) {
    core::Modelo modelo(locale);
    core::Carregador c(modelo, agora);
    const QChar sep = locale.decimalPoint().at(0);
    core::ContextoLeitura contexto;
    for (const core::ItemVarredura& it : itens) {
        c.MaquinaAtual = it.MaquinaAtual;
        c.PeriodoColetaAtual = core::LePeriodoColeta(it.NomeCadastro);
        const core::ArquivoLido arquivo = core::LeArquivoMedida(it.arquivo, sep, &contexto);
        if (!arquivo.lido)
            modelo.Ilegiveis.append({it.relativo, core::TextoMotivo(arquivo.motivo)});
        c.CarregaArquivo(arquivo);
    }
    return modelo;
}

} // namespace qb::test
