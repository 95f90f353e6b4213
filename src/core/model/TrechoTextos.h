#pragma once

#include <QByteArray>
#include <QLatin1StringView>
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
    // A list reads as one run.
    // NOLINTNEXTLINE(google-explicit-constructor)
    TrechoTextos(const QStringList& textos);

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
            anexaResto(t, i);
            f(std::as_const(t));
        }
    }

    // The very same block (this run or a copy of it), not merely equal texts.
    bool MesmoBloco(const TrechoTextos& o) const { return m_dados == o.m_dados; }
    friend bool operator==(const TrechoTextos& a, const TrechoTextos& b);

private:
    // The shared start is the longest one of all texts, so equal runs are kept
    // alike, field for field. The rests are kept in one byte a character when
    // every one of them is Latin-1 (names with accents included), half what
    // UTF-16 takes; else in UTF-16.
    struct Dados {
        QString prefixo;
        QString restos;            // when some character is beyond Latin-1
        QByteArray restos1;        // else: Latin-1
        std::vector<quint32> fins; // the end of each text's rest within restos or restos1
        qsizetype maiorResto = 0;
    };
    // Where text i's rest starts in restos or restos1; it ends at fins[i].
    qsizetype inicioResto(qsizetype i) const {
        return i ? qsizetype(m_dados->fins[size_t(i - 1)]) : 0;
    }
    void anexaResto(QString& t, qsizetype i) const {
        const Dados& d = *m_dados;
        const qsizetype de = inicioResto(i);
        const qsizetype n = qsizetype(d.fins[size_t(i)]) - de;
        if (d.restos.isEmpty())
            t.append(QLatin1StringView(d.restos1.constData() + de, n));
        else
            t.append(QStringView(d.restos).mid(de, n));
    }
    std::shared_ptr<const Dados> m_dados;
};

} // namespace qb::core
