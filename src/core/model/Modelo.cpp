/*
 * Holds the machine tree together with three lookup hashes that have to match it. Machines are
 * found by name through a hash. Points and techniques are searched linearly up to kLinear entries,
 * and past that through hashes whose keys join the parent indexes and the name. The Adiciona
 * methods append and update these hashes in the same step. SubstituiMaquina removes a machine's
 * old keys before putting in the new record, and TomaMaquinas copies the arrays and hashes
 * together so every stored index still refers to the same element.
 */
#include "model/Modelo.h"

namespace qb::core {

namespace {
// Separators that digits never contain keep keys apart: machine 3 with point "P" gives "3",
// U+0001, "P", which no other machine and name can produce.
QString chavePonto(int m, const QString& nome) {
    return QString::number(m) + QChar(1) + nome;
}
// Machine 3, point 4, technique "N": "3", U+0002, "4", U+0001, "N".
QString chaveNorma(int m, int p, const QString& nome) {
    return QString::number(m) + QChar(2) + QString::number(p) + QChar(1) + nome;
}
} // namespace

Modelo::Modelo(const QLocale& locale)
    : ListaDetalhe(locale), ListaDefeitos(locale), MaquinasAtrasadas(locale), ListaAtraso(locale),
      DefeitosAlerta(locale), ContagemAlerta(locale), DefeitosCritico(locale),
      ContagemCritico(locale) {}

int Modelo::IndiceMaquina(const QString& nome) const {
    return m_maquinas.value(nome, -1);
}

namespace {
// First entry of a list named exactly so, or -1.
template <typename L> int procura(const L& lista, const QString& nome) {
    // Exact, case-sensitive comparison; the first match wins.
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (lista[i].Nome == nome) return int(i);
    return -1;
}
} // namespace

int Modelo::IndicePonto(int maquina, const QString& nome) const {
    const auto& pontos = Maquinas[maquina].Ponto;
    // With up to 16 points the hash holds none of this machine's, so the linear search is the only
    // way to find them.
    if (pontos.size() <= kLinear) return procura(pontos, nome);
    return m_pontos.value(chavePonto(maquina, nome), -1);
}

int Modelo::IndiceNorma(int maquina, int ponto, const QString& nome) const {
    const auto& normas = Maquinas[maquina].Ponto[ponto].Norma;
    if (normas.size() <= kLinear) return procura(normas, nome);
    return m_normas.value(chaveNorma(maquina, ponto, nome), -1);
}

int Modelo::AdicionaMaquina(const QString& nome) {
    TMaquina m;
    m.Nome = nome;
    Maquinas.append(std::move(m));
    Amostras.append(AmostrasMaquina());
    const int i = int(Maquinas.size()) - 1;
    // When the name is repeated, the hash keeps the first machine's index; the new machine is
    // still appended and its own index is returned.
    if (!m_maquinas.contains(nome)) m_maquinas.insert(nome, i);
    return i;
}

int Modelo::AdicionaMaquina(const TMaquina& maquina, const AmostrasMaquina& amostras) {
    Maquinas.append(maquina);
    Amostras.append(amostras);
    const int i = int(Maquinas.size()) - 1;
    if (!m_maquinas.contains(maquina.Nome)) m_maquinas.insert(maquina.Nome, i);
    // A whole record can arrive with lists longer than kLinear, so their hash entries are made
    // here.
    indexaLongas(i);
    return i;
}

void Modelo::TomaMaquinas(const Modelo& outro) {
    // The hash keys carry machine indexes, so the hashes are only valid next to the very arrays
    // they were built from.
    Maquinas = outro.Maquinas;
    Amostras = outro.Amostras;
    m_maquinas = outro.m_maquinas;
    m_pontos = outro.m_pontos;
    m_normas = outro.m_normas;
}

void Modelo::SubstituiMaquina(int i, const TMaquina& maquina, const AmostrasMaquina& amostras) {
    // Since the name stays the same, m_maquinas needs no change.
    Q_ASSERT(Maquinas[i].Nome == maquina.Nome);
    // The old keys are computed from the old record's names, so they have to be removed before it
    // is overwritten.
    esqueceLongas(i);
    Maquinas[i] = maquina;
    Amostras[i] = amostras;
    indexaLongas(i);
}

// Drops what indexaLongas recorded for the machine.
void Modelo::esqueceLongas(int maquina) {
    const auto& pontos = Maquinas[maquina].Ponto;
    for (int p = 0; p < int(pontos.size()); ++p) {
        // Only lists longer than kLinear have entries in the hashes, so only those are removed.
        if (pontos.size() > kLinear) m_pontos.remove(chavePonto(maquina, pontos[p].Nome));
        const auto& normas = pontos[p].Norma;
        if (normas.size() > kLinear)
            for (int n = 0; n < int(normas.size()); ++n)
                m_normas.remove(chaveNorma(maquina, p, normas[n].Nome));
    }
}

// The hashes of a machine's lists that outgrew the linear search.
void Modelo::indexaLongas(int maquina) {
    const auto& pontos = Maquinas[maquina].Ponto;
    for (int p = 0; p < int(pontos.size()); ++p) {
        if (pontos.size() > kLinear) {
            const QString chave = chavePonto(maquina, pontos[p].Nome);
            // For repeated names, the first position is kept, as procura finds it.
            if (!m_pontos.contains(chave)) m_pontos.insert(chave, p);
        }
        const auto& normas = pontos[p].Norma;
        if (normas.size() > kLinear)
            for (int n = 0; n < int(normas.size()); ++n) {
                const QString chave = chaveNorma(maquina, p, normas[n].Nome);
                if (!m_normas.contains(chave)) m_normas.insert(chave, n);
            }
    }
}

int Modelo::AdicionaPonto(int maquina, const QString& nome) {
    auto& pontos = Maquinas[maquina].Ponto;
    TPonto p;
    p.Nome = nome;
    pontos.append(std::move(p));
    const int i = int(pontos.size()) - 1;
    auto indexa = [&](int k) {
        const QString chave = chavePonto(maquina, pontos[k].Nome);
        if (!m_pontos.contains(chave)) m_pontos.insert(chave, k);
    };
    // The 17th point brings in all 17 at once; each point after that adds only itself.
    if (pontos.size() == kLinear + 1)
        for (int k = 0; k <= i; ++k)
            indexa(k); // the list outgrew the linear search
    else if (pontos.size() > kLinear + 1)
        indexa(i);
    return i;
}

int Modelo::AdicionaNorma(int maquina, int ponto, const QString& nome) {
    auto& normas = Maquinas[maquina].Ponto[ponto].Norma;
    TNorma n;
    n.Nome = nome;
    normas.append(std::move(n));
    const int i = int(normas.size()) - 1;
    auto indexa = [&](int k) {
        const QString chave = chaveNorma(maquina, ponto, normas[k].Nome);
        if (!m_normas.contains(chave)) m_normas.insert(chave, k);
    };
    // The same threshold for a point's techniques: the 17th adds every key, and later ones only
    // their own.
    if (normas.size() == kLinear + 1)
        for (int k = 0; k <= i; ++k)
            indexa(k);
    else if (normas.size() > kLinear + 1)
        indexa(i);
    return i;
}

void Modelo::Limpa() {
    Maquinas.clear();
    Amostras.clear();
    m_maquinas.clear();
    m_pontos.clear();
    m_normas.clear();
    Ilegiveis.clear();
    // ListaDetalhe is cleared on its own because it is not a ListaTexto; the loop clears the seven
    // that are.
    ListaDetalhe.Clear();
    for (ListaTexto* l : {&ListaDefeitos, &MaquinasAtrasadas, &ListaAtraso, &DefeitosAlerta,
                          &ContagemAlerta, &DefeitosCritico, &ContagemCritico})
        l->Clear();
}

} // namespace qb::core
