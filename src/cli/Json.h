#pragma once
// A small JSON value for the batch tool: objects keep their keys in the order
// they were written, numbers keep the decimal text they were read from (so a
// typed value is read as a 4-byte float from its own text), and floats are
// written so that they read back exactly.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kordel::cli {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : m_type(Type::Bool), m_bool(b) {}
    Json(int v) : m_type(Type::Number), m_text(std::to_string(v)) {}
    Json(long long v) : m_type(Type::Number), m_text(std::to_string(v)) {}
    Json(std::size_t v) : m_type(Type::Number), m_text(std::to_string(v)) {}
    Json(float v);   // shortest text that reads back as the same float; nan/inf as strings
    Json(double v);  // likewise for a double
    Json(const char* s) : m_type(Type::String), m_text(s) {}
    Json(std::string s) : m_type(Type::String), m_text(std::move(s)) {}

    static Json array() { Json j; j.m_type = Type::Array; return j; }
    static Json object() { Json j; j.m_type = Type::Object; return j; }
    static Json number(std::string text) { Json j; j.m_type = Type::Number; j.m_text = std::move(text); return j; }

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }

    // Arrays and objects.
    Json& push(Json value);
    Json& set(const std::string& key, Json value);  // replaces an existing key in place
    const Json* find(const std::string& key) const;
    const std::vector<Json>& items() const { return m_items; }
    const std::vector<std::pair<std::string, Json>>& members() const { return m_members; }

    // Scalars. text() is the string's value or the number's decimal text.
    bool boolean() const { return m_bool; }
    const std::string& text() const { return m_text; }

    std::string dump(int indent = 2) const;

    // Strict JSON (RFC 8259) with a nesting limit; duplicate keys are an
    // error. Throws JsonError naming the offset.
    static Json parse(std::string_view text);

private:
    void write(std::string& out, int indent, int level) const;

    Type m_type = Type::Null;
    bool m_bool = false;
    std::string m_text;
    std::vector<Json> m_items;
    std::vector<std::pair<std::string, Json>> m_members;
};

}  // namespace kordel::cli
