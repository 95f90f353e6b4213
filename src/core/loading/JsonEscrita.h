#pragma once

#include <QString>

namespace qb::core {

// Minimal JSON writer that keeps keys in the order they are written. Numbers
// are written as the JSON reader renders them (json::TextoNumero).
class JsonEscrita {
public:
    JsonEscrita& AbreObjeto();
    JsonEscrita& FechaObjeto();
    JsonEscrita& AbreLista();
    JsonEscrita& FechaLista();
    JsonEscrita& Chave(const QString& k);
    JsonEscrita& Texto(const QString& s);
    JsonEscrita& Inteiro(qint64 v);
    JsonEscrita& Numero(double v);
    JsonEscrita& Booleano(bool b);
    JsonEscrita& Bruto(const QString& json); // an already written value

    const QString& Resultado() const { return m_s; }
    static QString Escapa(const QString& s);

private:
    void virgula();
    QString m_s;
    bool m_primeiro = true;
    bool m_depoisChave = false;
};

} // namespace qb::core
