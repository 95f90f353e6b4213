#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qb::demo {

// Builds one JSON document as UTF-8 text, indented with CRLF line ends (as the
// Windows collection software writes them) or compact. Keys keep their order.
class JsonText {
public:
    explicit JsonText(bool indented = true) : m_indented(indented) {}

    JsonText& BeginObject();
    JsonText& EndObject();
    // An inlined array keeps its elements on one line even in indented text.
    JsonText& BeginArray(bool inlined = false);
    JsonText& EndArray();
    JsonText& Key(std::string_view k);
    JsonText& String(std::string_view s);
    JsonText& Raw(std::string_view token); // a number or literal, written as given
    JsonText& Int(long long v);
    JsonText& Bool(bool b) { return Raw(b ? "true" : "false"); }

    const std::string& Text() const { return m_s; }
    void Reset(bool indented);

private:
    struct Level {
        bool inlined;
        bool empty;
    };
    void beforeValue();
    void newline(std::size_t depth);
    void close(char c);

    std::string m_s;
    std::vector<Level> m_levels;
    bool m_indented;
    bool m_afterKey = false;
};

} // namespace qb::demo
