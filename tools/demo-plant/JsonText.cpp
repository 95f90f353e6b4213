#include "JsonText.h"

#include <charconv>

namespace qb::demo {

void JsonText::Reset(bool indented) {
    m_s.clear();
    m_levels.clear();
    m_indented = indented;
    m_afterKey = false;
}

void JsonText::newline(std::size_t depth) {
    m_s += "\r\n";
    m_s.append(depth * 2, ' ');
}

void JsonText::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty()) return;
    Level& top = m_levels.back();
    if (!top.empty) m_s += top.inlined ? ", " : ",";
    if (m_indented && !top.inlined) newline(m_levels.size());
    top.empty = false;
}

JsonText& JsonText::BeginObject() {
    beforeValue();
    m_s += '{';
    m_levels.push_back({false, true});
    return *this;
}

JsonText& JsonText::BeginArray(bool inlined) {
    beforeValue();
    m_s += '[';
    const bool parentInlined = !m_levels.empty() && m_levels.back().inlined;
    m_levels.push_back({inlined || parentInlined, true});
    return *this;
}

void JsonText::close(char c) {
    const Level top = m_levels.back();
    m_levels.pop_back();
    if (m_indented && !top.inlined && !top.empty) newline(m_levels.size());
    m_s += c;
}

JsonText& JsonText::EndObject() {
    close('}');
    return *this;
}

JsonText& JsonText::EndArray() {
    close(']');
    return *this;
}

JsonText& JsonText::Key(std::string_view k) {
    String(k);
    m_s += m_indented ? ": " : ":";
    m_afterKey = true;
    return *this;
}

JsonText& JsonText::String(std::string_view s) {
    beforeValue();
    m_s += '"';
    for (char c : s) {
        switch (c) {
        case '"':
            m_s += "\\\"";
            break;
        case '\\':
            m_s += "\\\\";
            break;
        case '\n':
            m_s += "\\n";
            break;
        case '\r':
            m_s += "\\r";
            break;
        case '\t':
            m_s += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                m_s += "\\u00";
                m_s += hex[(c >> 4) & 0xF];
                m_s += hex[c & 0xF];
            } else {
                m_s += c;
            }
        }
    }
    m_s += '"';
    return *this;
}

JsonText& JsonText::Raw(std::string_view token) {
    beforeValue();
    m_s += token;
    return *this;
}

JsonText& JsonText::Int(long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return Raw(std::string_view(buf, std::size_t(r.ptr - buf)));
}

} // namespace qb::demo
