#pragma once

// Measurement files for the trend tests: one channel and one technique with
// dated measurements of bands.

#include <QByteArray>
#include <QByteArrayList>

namespace qb::test {

// One measurement: its "Data" as written in JSON and its band objects.
inline QByteArray Medicao(const char* data, const QByteArrayList& bandas) {
    return QByteArray("{\"Data\":") + data + ",\"Bandas\":[" + bandas.join(',') + "]}";
}

inline QByteArray Arquivo(const char* canal, const char* norma, const QByteArrayList& medicoes) {
    return QByteArray("{\"Canais\":[{\"Nome_do_Canal\":\"") + canal +
           "\",\"Medidas\":[{\"Norma_da_Medida\":\"" + norma + "\",\"Data\":[" +
           medicoes.join(',') + "]}]}]}";
}

// A band named B with limits 2 and 5.
inline QByteArray B(const char* valor, const char* nome = "B") {
    return QByteArray("{\"Nome_da_Banda\":\"") + nome + "\",\"Valor\":" + valor +
           ",\"Alarme_1\":2,\"Alarme_2\":5}";
}

} // namespace qb::test
