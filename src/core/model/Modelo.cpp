#include "model/Modelo.h"

namespace qb::core {

namespace {
QString chavePonto(int m, const QString& nome) {
    return QString::number(m) + QChar(1) + nome;
}
QString chaveNorma(int m, int p, const QString& nome) {
    return QString::number(m) + QChar(2) + QString::number(p) + QChar(1) + nome;
}
} // namespace

Modelo::Modelo(const QLocale& locale)
    : ListaDetalhe(locale), ListaDefeitos(locale), MaquinasAtrasadas(locale), ListaAtraso(locale),
      DefeitosAlerta(locale), ContagemAlerta(locale), DefeitosCritico(locale),
      ContagemCritico(locale) {}

int Modelo::IndiceMaquina(const QString& nome) const { return m_maquinas.value(nome, -1); }

int Modelo::IndicePonto(int maquina, const QString& nome) const {
    if (Maquinas[maquina].Ponto.isEmpty()) return -1;
    return m_pontos.value(chavePonto(maquina, nome), -1);
}

int Modelo::IndiceNorma(int maquina, int ponto, const QString& nome) const {
    if (Maquinas[maquina].Ponto[ponto].Norma.isEmpty()) return -1;
    return m_normas.value(chaveNorma(maquina, ponto, nome), -1);
}

int Modelo::AdicionaMaquina(const QString& nome) {
    TMaquina m;
    m.Nome = nome;
    Maquinas.append(std::move(m));
    const int i = int(Maquinas.size()) - 1;
    if (!m_maquinas.contains(nome)) m_maquinas.insert(nome, i);
    return i;
}

int Modelo::AdicionaPonto(int maquina, const QString& nome) {
    auto& pontos = Maquinas[maquina].Ponto;
    TPonto p;
    p.Nome = nome;
    pontos.append(std::move(p));
    const int i = int(pontos.size()) - 1;
    if (!m_pontos.contains(chavePonto(maquina, nome))) m_pontos.insert(chavePonto(maquina, nome), i);
    return i;
}

int Modelo::AdicionaNorma(int maquina, int ponto, const QString& nome) {
    auto& normas = Maquinas[maquina].Ponto[ponto].Norma;
    TNorma n;
    n.Nome = nome;
    normas.append(std::move(n));
    const int i = int(normas.size()) - 1;
    if (!m_normas.contains(chaveNorma(maquina, ponto, nome))) m_normas.insert(chaveNorma(maquina, ponto, nome), i);
    return i;
}

void Modelo::Limpa() {
    Maquinas.clear();
    m_maquinas.clear();
    m_pontos.clear();
    m_normas.clear();
    for (ListaTexto* l : {&ListaDetalhe, &ListaDefeitos, &MaquinasAtrasadas, &ListaAtraso,
                          &DefeitosAlerta, &ContagemAlerta, &DefeitosCritico, &ContagemCritico})
        l->Clear();
}

} // namespace qb::core
