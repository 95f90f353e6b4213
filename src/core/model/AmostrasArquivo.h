#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace qb::core {

// The dated band readings of one measurement file, kept compact for the trends:
// one entry per band of a dated measurement the reading kept whose value and
// limits converted and whose date is above 0, in reading order. Entries of one
// date in a row share it (datas and inicios), and each names its band and
// limits by an index into the file's variants: a band's limits seldom change
// from one collection to the next, so a file has few of those.
struct AmostraBanda {
    float Valor = 0;
    std::uint32_t variante = 0; // index in AmostrasArquivo::variantes
    friend bool operator==(const AmostraBanda&, const AmostraBanda&) = default;
};

// A file's entries, kept as two arrays: the values, and the variants in 16
// bits while every one fits. A file has a few dozen variants, so an entry
// takes 6 bytes instead of 8 (a large plant keeps millions of them); one
// whose limits keep changing (each a variant) past 65,535 has its variants
// kept in 32 bits. Reads as a list of AmostraBanda, by value.
class ListaAmostras {
public:
    std::size_t size() const noexcept { return m_valores.size(); }
    bool empty() const noexcept { return m_valores.empty(); }
    AmostraBanda operator[](std::size_t k) const noexcept {
        return {m_valores[k], m_largas ? m_variantes32[k] : m_variantes16[k]};
    }
    void push_back(const AmostraBanda& a) {
        if (!m_largas && a.variante > 0xFFFF) {
            m_variantes32.assign(m_variantes16.begin(), m_variantes16.end());
            m_variantes16 = {};
            m_largas = true;
        }
        m_valores.push_back(a.Valor);
        if (m_largas)
            m_variantes32.push_back(a.variante);
        else
            m_variantes16.push_back(std::uint16_t(a.variante));
    }
    void clear() noexcept {
        m_valores.clear();
        m_variantes16.clear();
        m_variantes32.clear();
        m_largas = false;
    }
    std::size_t capacity() const noexcept { return m_valores.capacity(); }
    void shrink_to_fit() {
        m_valores.shrink_to_fit();
        m_variantes16.shrink_to_fit();
        m_variantes32.shrink_to_fit();
    }

    class const_iterator {
    public:
        const_iterator(const ListaAmostras* l, std::size_t k) : m_l(l), m_k(k) {}
        AmostraBanda operator*() const { return (*m_l)[m_k]; }
        const_iterator& operator++() {
            ++m_k;
            return *this;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        const ListaAmostras* m_l;
        std::size_t m_k;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const ListaAmostras& a, const ListaAmostras& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (!(a[k] == b[k])) return false;
        return true;
    }

private:
    std::vector<float> m_valores;
    std::vector<std::uint16_t> m_variantes16; // while every variant fits
    std::vector<std::uint32_t> m_variantes32; // once one does not
    bool m_largas = false;
};

struct ChaveAmostra {
    QString canal, norma, banda; // as the file spells them
    friend bool operator==(const ChaveAmostra&, const ChaveAmostra&) = default;
};

// A key as a file keeps it: its three names as indexes into the file's names.
// A file has a few names and tens of keys, and is kept as long as its
// readings are: three indexes cost a sixth of three texts.
struct IndicesChave {
    std::uint32_t canal = 0, norma = 0, banda = 0; // in AmostrasArquivo::nomes
    friend bool operator==(const IndicesChave&, const IndicesChave&) = default;
    friend size_t qHash(const IndicesChave& c, size_t seed = 0) noexcept {
        return qHashMulti(seed, c.canal, c.norma, c.banda);
    }
};

struct VarianteAmostra {
    std::uint32_t chave = 0; // index in AmostrasArquivo::chaves
    float Alarme_1 = 0, Alarme_2 = 0;
    friend bool operator==(const VarianteAmostra&, const VarianteAmostra&) = default;
};

struct AmostrasArquivo {
    QList<QString> nomes;             // the names the keys use, each once
    std::vector<IndicesChave> chaves; // in order of first appearance
    std::vector<VarianteAmostra> variantes;
    // Day numbers: amostras from inicios[k] up to inicios[k + 1] (or the end)
    // were read on datas[k].
    std::vector<double> datas;
    std::vector<std::uint32_t> inicios;
    ListaAmostras amostras;
    friend bool operator==(const AmostrasArquivo&, const AmostrasArquivo&) = default;

    ChaveAmostra Chave(std::size_t i) const {
        const IndicesChave& c = chaves[i];
        return {nomes[c.canal], nomes[c.norma], nomes[c.banda]};
    }

    // f(date, entry) for every entry in order.
    template <typename F> void ParaCada(F&& f) const {
        size_t d = 0;
        for (size_t k = 0; k < amostras.size(); ++k) {
            while (d + 1 < inicios.size() && inicios[d + 1] <= k)
                ++d;
            f(datas[d], amostras[k]);
        }
    }
};

// A machine's files' readings in scan order; files with no dated reading are left out.
using AmostrasMaquina = QList<std::shared_ptr<const AmostrasArquivo>>;

} // namespace qb::core
