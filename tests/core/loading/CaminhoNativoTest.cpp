#include "loading/CaminhoNativo.h"
#include "Harness.h"

#include <gtest/gtest.h>

namespace qb::core {
namespace {

// Every byte sequence comes back from its path whole, and is shown with one
// U+FFFD per byte that is not part of well-formed UTF-8.
TEST(CaminhoNativo, NamesKeepEveryByteAndShowTheOddOnesAsReplacement) {
    const QString fffd(QChar::ReplacementCharacter);
    const std::pair<QByteArray, QString> casos[] = {
        {"Bomba 02.json", QStringLiteral("Bomba 02.json")},
        {"Ventila\xC3\xA7\xC3\xA3o", QStringLiteral("Ventilação")},                   // UTF-8
        {"M\xC7QUINA", QStringLiteral("M") + fffd + QStringLiteral("QUINA")},         // Latin-1 Ç
        {"medi\xE3o.json", QStringLiteral("medi") + fffd + QStringLiteral("o.json")}, // Latin-1 ã
        {"\xC3\xA7\xE7", QStringLiteral("ç") + fffd},         // both in one name
        {"\xEF\xBB\xBFmarca", QStringLiteral("\uFEFFmarca")}, // a leading mark stays
        {"\xF0\x9F\x98\x80", QStringLiteral("\U0001F600")},   // four bytes
        {"\xED\xB2\x80", fffd + fffd + fffd},                 // an encoded surrogate
        {"\xC0\xAF", fffd + fffd},                            // an overlong form
        {"\xE2\x82", fffd + fffd},                            // cut short
        {QByteArray("\x80\xFF", 2), fffd + fffd},
    };
    for (const auto& [bytes, exibido] : casos) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString caminho = CaminhoDeBytes(bytes);
        EXPECT_EQ(BytesDoCaminho(caminho), bytes);
        EXPECT_EQ(NomeExibido(caminho), exibido);
        const QString longo = QStringLiteral("/raiz/") + caminho + QStringLiteral("/m.json");
        EXPECT_EQ(BytesDoCaminho(longo), "/raiz/" + bytes + "/m.json");
    }
    // Any other text is written as UTF-8, as the system takes it.
    EXPECT_EQ(BytesDoCaminho(QStringLiteral("/tmp/Ação")), QByteArray("/tmp/A\xC3\xA7\xC3\xA3o"));
}

} // namespace
} // namespace qb::core
