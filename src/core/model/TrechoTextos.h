#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <initializer_list>
#include <memory>
#include <vector>

namespace qb::core {

// An ordered run of texts kept in one block: the start they all share once,
// then the rest of each, one after the other. A measurement file's detail
// entries (its machine's path, a point, a technique, a band and a state each)
// cost their own few characters and an offset, not a text apiece. Made once,
// then read only; copies share the block.
class TrechoTextos {
public:
    TrechoTextos() = default;
    TrechoTextos(std::initializer_list<QString> textos) : TrechoTextos(QStringList(textos)) {}
    TrechoTextos(const QStringList& textos); // NOLINT(google-explicit-constructor): a list reads as one

    // Makes a run text by text; Termina hands it over and starts afresh,
    // keeping its room for the next run. A text is added whole (Adiciona) or
    // appended piece by piece to Escreve() and then ended with Fecha.
    class Construtor {
    public:
        void Adiciona(QStringView texto) {
            m_textos.append(texto);
            Fecha();
        }
        QString& Escreve() { return m_textos; }
        void Fecha();
        TrechoTextos Termina();
        void Recomeca(); // drops what was added since the last Termina

    private:
        QString m_textos;
        std::vector<quint32> m_fins;
    };

    qsizetype size() const { return m_dados ? qsizetype(m_dados->fins.size()) : 0; }
    bool isEmpty() const { return !m_dados; }
    QString at(qsizetype i) const;
    QString operator[](qsizetype i) const { return at(i); }
    QStringList Itens() const;

    // f(const QString&) for each text in order, the text made in one buffer:
    // valid during the call only (a copy taken of it is the caller's own).
    template <class F> void ParaCada(F&& f) const {
        if (!m_dados) return;
        const Dados& d = *m_dados;
        QString t;
        t.reserve(d.prefixo.size() + d.maiorResto);
        t.append(d.prefixo);
        for (qsizetype i = 0; i < size(); ++i) {
            t.truncate(d.prefixo.size());
            t.append(resto(i));
            f(std::as_const(t));
        }
    }

    // The very same block (this run or a copy of it), not merely equal texts.
    bool MesmoBloco(const TrechoTextos& o) const { return m_dados == o.m_dados; }
    friend bool operator==(const TrechoTextos& a, const TrechoTextos& b);

private:
    // The shared start is the longest one of all texts, so equal runs are kept
    // alike, field for field.
    struct Dados {
        QString prefixo;
        QString restos;
        std::vector<quint32> fins; // the end of each text's rest within restos
        qsizetype maiorResto = 0;
    };
    QStringView resto(qsizetype i) const {
        const auto& f = m_dados->fins;
        const qsizetype de = i ? qsizetype(f[size_t(i - 1)]) : 0;
        return QStringView(m_dados->restos).mid(de, qsizetype(f[size_t(i)]) - de);
    }
    std::shared_ptr<const Dados> m_dados;
};

} // namespace qb::core
