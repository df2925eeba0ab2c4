/*
 * Keeps a text beside a pointer to each bound record field and moves values between the two. The
 * usual course is bind, show(), type() and then commit(). The form does not own the fields, so the
 * record must outlive it and stay at the same address. Since commit() rewrites untouched fields
 * too, a float of 1234.567 shown as 1234.57 comes back as 1234.57.
 */
#include "cli/Form.h"

#include "common/Display.h"

#include <cmath>
#include <stdexcept>

namespace kordel::cli {

void Form::bindText(const std::string& id, std::string& field)
{
    m_controls.push_back({id, Kind::Text, &field, {}});
}

void Form::bindFloat(const std::string& id, float& field)
{
    m_controls.push_back({id, Kind::Float, &field, {}});
}

void Form::bindInt(const std::string& id, std::int32_t& field)
{
    m_controls.push_back({id, Kind::Int, &field, {}});
}

void Form::show()
{
    // The kind decides the cast of the untyped pointer, so it must match the type given at
    // binding.
    for (Control& c : m_controls) {
        switch (c.kind) {
        case Kind::Text: c.text = *static_cast<std::string*>(c.field); break;
        case Kind::Float: c.text = formatNumber(*static_cast<float*>(c.field)); break;
        case Kind::Int: c.text = std::to_string(*static_cast<std::int32_t*>(c.field)); break;
        }
    }
}

bool Form::commit(Dialogs& dialogs)
{
    // A refusal midway undoes nothing: fields bound earlier already hold their new values, later
    // ones keep the old.
    for (Control& c : m_controls) {
        switch (c.kind) {
        case Kind::Text: *static_cast<std::string*>(c.field) = c.text; break;
        case Kind::Float: {
            const auto v = parseFloatField(c.text);
            if (!v) {
                dialogs.warn("Kordel", kNotANumberMessage, MessageIcon::Warning);
                return false;
            }
            *static_cast<float*>(c.field) = *v;
            break;
        }
        case Kind::Int: {
            const auto v = parseNumber(c.text);
            // The limits are compared as doubles before the cast, so 2147483647 is accepted and
            // 2147483648 refused instead of overflowing.
            if (!v || *v != std::floor(*v) || *v < -2147483648.0 || *v > 2147483647.0) {
                dialogs.warn("Kordel", kNotAnIntegerMessage, MessageIcon::Warning);
                return false;
            }
            *static_cast<std::int32_t*>(c.field) = static_cast<std::int32_t>(*v);
            break;
        }
        }
    }
    return true;
}

// The first match wins. The pointer leads into m_controls, so a further bind call may invalidate
// it.
Form::Control* Form::find(const std::string& id)
{
    for (Control& c : m_controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

const Form::Control* Form::find(const std::string& id) const
{
    for (const Control& c : m_controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

void Form::type(const std::string& id, const std::string& text)
{
    Control* c = find(id);
    if (!c)
        throw std::logic_error("no control bound to " + id);
    c->text = text;
}

const std::string& Form::text(const std::string& id) const
{
    const Control* c = find(id);
    if (!c)
        throw std::logic_error("no control bound to " + id);
    return c->text;
}

bool Form::has(const std::string& id) const
{
    return find(id) != nullptr;
}

}  // namespace kordel::cli
