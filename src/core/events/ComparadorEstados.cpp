/*
 * Turns each reading of a root into a Leitura. For each machine in the new model, it reuses the
 * known state when the record and readings are the same objects as last time. Otherwise it works
 * out the state with EstadoDaMaquina and records it when it differs. An event is added only when
 * the alarm state itself changes, and never on the first reading. Machines missing from the model
 * become removals. m_anterior holds the previous model for the next identity check.
 */
#include "events/ComparadorEstados.h"

#include "events/PiorBanda.h"

#include <QSet>
#include <algorithm>

namespace qb::core {

namespace {

// The same machine record and readings (shared, not copied) as in the previous model.
bool mesmoObjeto(const Modelo& novo, qsizetype i, const Modelo* anterior) {
    // With no previous model, as on the first call, every machine is evaluated.
    if (!anterior) return false;
    const TMaquina& m = novo.Maquinas[i];
    const int j = anterior->IndiceMaquina(m.Nome);
    if (j < 0) return false;
    const TMaquina& a = anterior->Maquinas[j];
    // isSharedWith compares shared data, not contents: an equal but rebuilt point list still
    // counts as changed.
    if (a.Estado != m.Estado || !a.Ponto.isSharedWith(m.Ponto)) return false;
    const AmostrasMaquina nenhuma;
    // A machine with no entry in Amostras is compared with an empty sample set.
    const AmostrasMaquina& am = i < novo.Amostras.size() ? novo.Amostras[i] : nenhuma;
    const AmostrasMaquina& aa = j < anterior->Amostras.size() ? anterior->Amostras[j] : nenhuma;
    return am == aa; // shared_ptrs: by identity
}

} // namespace

ComparadorEstados::ComparadorEstados(std::optional<EstadosMaquinas> conhecidos,
                                     const QLocale& locale)
    : m_conhecidos(conhecidos.value_or(EstadosMaquinas{})), m_primeira(!conhecidos),
      m_dobra(locale) {}

Leitura ComparadorEstados::Compara(std::shared_ptr<const Modelo> modelo, double agora) {
    Leitura r;
    const Modelo& m = *modelo;
    const AmostrasMaquina nenhuma;
    QSet<QString> presentes;
    presentes.reserve(m.Maquinas.size());
    for (qsizetype i = 0; i < m.Maquinas.size(); ++i) {
        const TMaquina& maq = m.Maquinas[i];
        presentes.insert(maq.Nome);
        // The skip also needs a known state, so a shared machine that is not in m_conhecidos is
        // still evaluated.
        if (mesmoObjeto(m, i, m_anterior.get()) && m_conhecidos.contains(maq.Nome)) continue;
        const EstadoMaquina agoraEstado = EstadoDaMaquina(
            maq.Nome, maq.Estado, i < m.Amostras.size() ? m.Amostras[i] : nenhuma, m_dobra);
        const auto it = m_conhecidos.constFind(maq.Nome);
        // An identical state leaves the machine out of Atualizados entirely.
        if (it != m_conhecidos.constEnd() && *it == agoraEstado) continue;
        if (!m_primeira) {
            std::optional<EstadoAlarme> de;
            if (it != m_conhecidos.constEnd()) de = it->Estado;
            // A new machine (de empty) or a changed Estado makes an event. A change in only Data
            // or Banda updates Atualizados with no event.
            if (!de || *de != agoraEstado.Estado)
                r.Eventos.append({agora,
                                  maq.Nome,
                                  de,
                                  agoraEstado.Estado,
                                  agoraEstado.Data,
                                  agoraEstado.Banda,
                                  {},
                                  0});
        }
        r.Atualizados.insert(maq.Nome, agoraEstado);
        m_conhecidos.insert(maq.Nome, agoraEstado);
    }
    for (auto it = m_conhecidos.cbegin(); it != m_conhecidos.cend(); ++it)
        if (!presentes.contains(it.key())) r.Removidos.append(it.key());
    // Sorted by name so the removal events come in a fixed order, not in hash order.
    std::sort(r.Removidos.begin(), r.Removidos.end());
    for (const QString& nome : std::as_const(r.Removidos)) {
        // take removes the machine from the known states and returns its last state for the event.
        const EstadoMaquina antes = m_conhecidos.take(nome);
        if (!m_primeira)
            r.Eventos.append(
                {agora, nome, antes.Estado, std::nullopt, antes.Data, antes.Banda, {}, 0});
    }
    // Only the first call is silent; every later reading reports.
    m_primeira = false;
    m_anterior = std::move(modelo);
    return r;
}

} // namespace qb::core
