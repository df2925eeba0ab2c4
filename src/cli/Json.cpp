/*
 * Converts between JSON text and Json trees. Json::parse gives the text to Parser, a recursive
 * descent over one shared offset: each value routine starts on the first byte of its construct,
 * leaves the offset just past its end, and throws JsonError at the first error, so no partial tree
 * gets out. Json::dump walks a tree the other way through write. Numbers travel as decimal text in
 * both directions, and the float and double constructors make that text with shortest.
 */
#include "cli/Json.h"

#include <charconv>
#include <cmath>

namespace kordel::cli {

namespace {

// The shortest decimal text that reads back as the same value, in plain
// notation unless that would be long (very large or very small values).
template <class T>
std::string shortest(T v)
{
    // The plain form of an extreme double runs to more than 300 characters (1e308 has 309 digits),
    // which 400 bytes hold.
    char buf[400];
    const auto fixed = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    // 1e20 stays plain with its 21 digits; 1e300 would take 301, so the second call picks the
    // shorter form and gives 1e+300.
    if (fixed.ec == std::errc() && fixed.ptr - buf <= 24)
        return std::string(buf, fixed.ptr);
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// T stays float or double all the way: 0.1f gives 0.1, while the same value widened to double
// first would give 0.10000000149011612.
template <class T>
void assignNumber(Json::Type& type, std::string& text, T v)
{
    // JSON has no literal for nan or the infinities, so they become strings, and a reader must
    // look at type() before taking text() for a number.
    if (std::isnan(v)) {
        type = Json::Type::String;
        text = "nan";
    } else if (std::isinf(v)) {
        type = Json::Type::String;
        text = v > 0 ? "inf" : "-inf";
    } else {
        type = Json::Type::Number;
        text = shortest(v);
    }
}

void writeString(std::string& out, const std::string& s)
{
    out += '"';
    // The bytes are read as unsigned: as plain char, those from 0x80 up could be negative and land
    // in the c < 0x20 branch, which would break UTF-8 text.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                static const char* hex = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

class Parser {
public:
    explicit Parser(std::string_view s) : m_s(s) {}

    Json document()
    {
        skipSpace();
        Json v = value(0);
        skipSpace();
        if (m_i != m_s.size())
            error("unexpected text after the JSON value");
        return v;
    }

private:
    // The outermost value has depth 0 and value refuses depth 65, so 65 nested arrays parse if the
    // innermost is empty, and a 66th is refused. This bounds the recursion here and, for parsed
    // trees, in write.
    static constexpr int kMaxDepth = 64;

    [[noreturn]] void error(const std::string& what) const
    {
        throw JsonError(what + " at offset " + std::to_string(m_i));
    }

    void skipSpace()
    {
        while (m_i < m_s.size() && (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\n' || m_s[m_i] == '\r'))
            ++m_i;
    }

    bool literal(std::string_view word)
    {
        // substr stops at the end of the text, so a short remainder simply compares unequal. A
        // mismatch consumes nothing, which lets value try one word after another.
        if (m_s.substr(m_i, word.size()) != word)
            return false;
        m_i += word.size();
        return true;
    }

    Json value(int depth)
    {
        if (depth > kMaxDepth)
            error("nesting too deep");
        if (m_i >= m_s.size())
            error("unexpected end of the JSON text");
        const char c = m_s[m_i];
        if (c == '{')
            return object(depth);
        if (c == '[')
            return array(depth);
        if (c == '"')
            return Json(string());
        if (c == '-' || (c >= '0' && c <= '9'))
            return number();
        if (literal("true"))
            return Json(true);
        if (literal("false"))
            return Json(false);
        if (literal("null"))
            return Json(nullptr);
        error("not a JSON value");
    }

    Json object(int depth)
    {
        Json obj = Json::object();
        ++m_i;
        skipSpace();
        // The empty object is settled before the loop, because inside it a key is required. A
        // comma before the closing brace therefore ends in "expected a key".
        if (m_i < m_s.size() && m_s[m_i] == '}') {
            ++m_i;
            return obj;
        }
        for (;;) {
            skipSpace();
            if (m_i >= m_s.size() || m_s[m_i] != '"')
                error("expected a key");
            const std::string key = string();
            // Must come before set, which would silently replace the earlier member.
            if (obj.find(key))
                error("the key \"" + key + "\" appears twice");
            skipSpace();
            if (m_i >= m_s.size() || m_s[m_i] != ':')
                error("expected ':'");
            ++m_i;
            skipSpace();
            obj.set(key, value(depth + 1));
            skipSpace();
            if (m_i < m_s.size() && m_s[m_i] == ',') {
                ++m_i;
                continue;
            }
            if (m_i < m_s.size() && m_s[m_i] == '}') {
                ++m_i;
                return obj;
            }
            error("expected ',' or '}'");
        }
    }

    Json array(int depth)
    {
        Json arr = Json::array();
        ++m_i;
        skipSpace();
        if (m_i < m_s.size() && m_s[m_i] == ']') {
            ++m_i;
            return arr;
        }
        for (;;) {
            skipSpace();
            arr.push(value(depth + 1));
            skipSpace();
            if (m_i < m_s.size() && m_s[m_i] == ',') {
                ++m_i;
                continue;
            }
            if (m_i < m_s.size() && m_s[m_i] == ']') {
                ++m_i;
                return arr;
            }
            error("expected ',' or ']'");
        }
    }

    Json number()
    {
        // Only the grammar is checked and the characters are kept as they stand: 1.50 stays 1.50,
        // and 1e999 passes, so range is a matter for whoever converts text().
        const std::size_t start = m_i;
        auto digits = [this] {
            const std::size_t from = m_i;
            while (m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '9')
                ++m_i;
            return m_i > from;
        };
        if (m_s[m_i] == '-')
            ++m_i;
        // A leading zero stands alone: of 012 only the 0 is consumed, and the caller then refuses
        // the 12.
        if (m_i < m_s.size() && m_s[m_i] == '0')
            ++m_i;
        else if (!digits())
            error("malformed number");
        if (m_i < m_s.size() && m_s[m_i] == '.') {
            ++m_i;
            if (!digits())
                error("malformed number");
        }
        if (m_i < m_s.size() && (m_s[m_i] == 'e' || m_s[m_i] == 'E')) {
            ++m_i;
            if (m_i < m_s.size() && (m_s[m_i] == '+' || m_s[m_i] == '-'))
                ++m_i;
            if (!digits())
                error("malformed number");
        }
        return Json::number(std::string(m_s.substr(start, m_i - start)));
    }

    unsigned hex4()
    {
        if (m_i + 4 > m_s.size())
            error("truncated \\u escape");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = m_s[m_i++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
            else error("bad \\u escape");
        }
        return v;
    }

    // Splits cp into six-bit groups behind a lead byte that tells the length: 0xE9 gives 0xC0 | 3
    // and 0x80 | 0x29, the bytes C3 A9. Surrogates must be ruled out beforehand, as string does.
    static void appendUtf8(std::string& out, unsigned cp)
    {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Checks that the bytes from m_i form one valid UTF-8 sequence and copies it.
    void utf8Sequence(std::string& out)
    {
        const auto b0 = static_cast<unsigned char>(m_s[m_i]);
        int len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || m_i + static_cast<std::size_t>(len) > m_s.size())
            error("invalid UTF-8 in a string");
        // Keeps the payload bits of the lead byte, with mask 0x1F, 0x0F or 0x07 for length 2, 3 or
        // 4. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        unsigned cp = b0 & (0x7F >> len);
        for (int k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(m_s[m_i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80)
                error("invalid UTF-8 in a string");
            cp = (cp << 6) | (b & 0x3F);
        }
        // The smallest code point that needs each length, indexed by len; it rejects overlong
        // forms such as C0 80, which decodes to 0.
        static constexpr unsigned kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            error("invalid UTF-8 in a string");
        out.append(m_s.substr(m_i, static_cast<std::size_t>(len)));
        m_i += static_cast<std::size_t>(len);
    }

    std::string string()
    {
        ++m_i;  // opening quote
        std::string out;
        for (;;) {
            if (m_i >= m_s.size())
                error("unterminated string");
            const auto c = static_cast<unsigned char>(m_s[m_i]);
            if (c == '"') {
                ++m_i;
                return out;
            }
            if (c < 0x20)
                error("control character in a string");
            if (c == '\\') {
                ++m_i;
                if (m_i >= m_s.size())
                    error("unterminated string");
                const char e = m_s[m_i++];
                switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned cp = hex4();
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (!literal("\\u"))
                            error("unpaired surrogate");
                        const unsigned low = hex4();
                        if (low < 0xDC00 || low > 0xDFFF)
                            error("unpaired surrogate");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        error("unpaired surrogate");
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default: error("bad escape in a string");
                }
                continue;
            }
            if (c < 0x80) {
                out += static_cast<char>(c);
                ++m_i;
            } else {
                utf8Sequence(out);
            }
        }
    }

    std::string_view m_s;
    // Never exceeds m_s.size(); literal relies on this, as substr throws for a start beyond the
    // end.
    std::size_t m_i = 0;
};

}  // namespace

Json::Json(float v)
{
    assignNumber(m_type, m_text, v);
}

Json::Json(double v)
{
    assignNumber(m_type, m_text, v);
}

// Does not look at m_type: the value must come from array(), since write prints items for that
// type only. The returned reference lasts until the next push, which may move the items.
Json& Json::push(Json value)
{
    m_items.push_back(std::move(value));
    return m_items.back();
}

// A replaced value keeps its place in the output and a new key goes last. The returned reference
// lasts until another key is added.
Json& Json::set(const std::string& key, Json value)
{
    for (auto& member : m_members)
        if (member.first == key) {
            member.second = std::move(value);
            return member.second;
        }
    m_members.emplace_back(key, std::move(value));
    return m_members.back().second;
}

// Gives nullptr for a missing key; a key that holds null gives a pointer to a null Json, so the
// two cases can be told apart.
const Json* Json::find(const std::string& key) const
{
    for (const auto& member : m_members)
        if (member.first == key)
            return &member.second;
    return nullptr;
}

std::string Json::dump(int indent) const
{
    std::string out;
    write(out, indent, 0);
    out += '\n';
    return out;
}

void Json::write(std::string& out, int indent, int level) const
{
    // With indent 2, an element at level 2 gets four spaces. With indent 0 nothing is added, which
    // keeps the whole value on one line.
    const auto newline = [&](int lvl) {
        if (indent > 0) {
            out += '\n';
            out.append(static_cast<std::size_t>(indent * lvl), ' ');
        }
    };
    switch (m_type) {
    case Type::Null: out += "null"; break;
    case Type::Bool: out += m_bool ? "true" : "false"; break;
    case Type::Number: out += m_text; break;
    case Type::String: writeString(out, m_text); break;
    case Type::Array:
        if (m_items.empty()) {
            out += "[]";
            break;
        }
        out += '[';
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (i)
                out += ',';
            newline(level + 1);
            m_items[i].write(out, indent, level + 1);
        }
        newline(level);
        out += ']';
        break;
    case Type::Object:
        if (m_members.empty()) {
            out += "{}";
            break;
        }
        out += '{';
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            if (i)
                out += ',';
            newline(level + 1);
            writeString(out, m_members[i].first);
            out += indent > 0 ? ": " : ":";
            m_members[i].second.write(out, indent, level + 1);
        }
        newline(level);
        out += '}';
        break;
    }
}

Json Json::parse(std::string_view text)
{
    return Parser(text).document();
}

}  // namespace kordel::cli
