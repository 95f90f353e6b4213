// libFuzzer entry: any bytes as a measurement file, read in both decimal
// notations and folded twice into a model (the second fold reuses entries).
// Each input is also read with one context kept from input to input, as a
// reading thread reads file after file: it must give what a fresh one gives.
//   cmake --preset fuzz && cmake --build build/fuzz --target fuzz-leitor-medida
//   mkdir -p build/fuzz/corpus
//   build/fuzz/tests/fuzz/fuzz-leitor-medida build/fuzz/corpus
//       ../shared/json-test-suite/test_parsing -dict=tests/fuzz/leitor.dict -max_total_time=600
// A crash input goes to tests/fixtures/fuzz/, which the core tests read.
#include "loading/ArquivoLido.h"
#include "loading/Carregador.h"
#include "model/Modelo.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QChar sep : {QChar(u'.'), QChar(u',')}) {
        const qb::core::ArquivoLido arquivo = qb::core::LeMedida(bytes, sep);
        static qb::core::ContextoLeitura contexto;
        if (!(qb::core::LeMedida(bytes, sep, &contexto) == arquivo)) std::abort();
        qb::core::Modelo modelo(QLocale::c());
        qb::core::Carregador carregador(modelo, 45000.0);
        carregador.PeriodoColetaAtual = 30;
        carregador.MaquinaAtual = QStringLiteral("GRUPO\\MAQ");
        carregador.CarregaArquivo(arquivo);
        carregador.CarregaArquivo(arquivo);
        carregador.MaquinaAtual = QString();
        carregador.CarregaArquivo(arquivo);
    }
    return 0;
}
