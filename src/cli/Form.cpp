/*
 * Keeps a dialog's controls in memory, so that a duty can be typed and chosen by code. Texts,
 * entries and selections sit in one vector searched by field name. The date stands apart as a
 * single count of seconds, which showDate sets, pickDate changes and pickedDate returns whatever
 * value it is passed.
 */
#include "cli/Form.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>

namespace kordel::cli {

Form::Control& Form::control(std::string_view field)
{
    // bind() makes no control for a Date field, so looking one up by name ends in the throw too.
    for (Control& c : m_controls)
        if (c.field == field)
            return c;
    throw std::logic_error("no control bound to " + std::string(field));
}

const Form::Control& Form::control(std::string_view field) const
{
    return const_cast<Form*>(this)->control(field);
}

std::string Form::text(std::string_view field) const
{
    return control(field).text;
}

void Form::setText(std::string_view field, const std::string& text)
{
    control(field).text = text;
}

void Form::setItems(std::string_view field, const std::vector<std::string>& items)
{
    Control& c = control(field);
    c.items = items;
    // The old index could point past the new entries; the text stays as it was.
    c.index = -1;
}

void Form::refuse(std::string_view, FieldKind kind)
{
    m_dialogs.warn("Kordel", kind == FieldKind::Whole ? kNotAnIntegerMessage : kNotANumberMessage,
                   MessageIcon::Warning);
}

std::int64_t Form::pickedDate(std::int64_t) const
{
    return m_pickerDate;
}

void Form::showDate(std::int64_t seconds)
{
    m_pickerDate = seconds;
}

void Form::type(const std::string& field, const std::string& text)
{
    control(field).text = text;
}

void Form::select(std::string_view field, int index)
{
    Control& c = control(field);
    c.index = index;
    // A non-negative index must be below items.size(), as operator[] does not check it.
    c.text = index >= 0 ? c.items[static_cast<std::size_t>(index)] : std::string();
}

void Form::append(const std::string& field, const std::string& item)
{
    control(field).items.push_back(item);
}

std::size_t Form::itemCount(const std::string& field) const
{
    return control(field).items.size();
}

int Form::find(const std::string& field, const std::string& text) const
{
    const Control& c = control(field);
    const auto it = std::find(c.items.begin(), c.items.end(), text);
    return it == c.items.end() ? -1 : static_cast<int>(it - c.items.begin());
}

int Form::selectedIndex(const std::string& field) const
{
    return control(field).index;
}

std::string Form::selectedEntry(const std::string& field) const
{
    const Control& c = control(field);
    // Taken from the entries, so text typed over a selection does not show here.
    return c.index >= 0 ? c.items[static_cast<std::size_t>(c.index)] : std::string();
}

void Form::pickDate(const std::string& iso)
{
    std::time_t t = static_cast<std::time_t>(m_pickerDate);
    std::tm tm{};
    localtime_r(&t, &tm);
    // "2024-03-09" gives tm_year 124, tm_mon 2 and tm_mday 9.
    tm.tm_year = std::stoi(iso.substr(0, 4)) - 1900;
    tm.tm_mon = std::stoi(iso.substr(5, 2)) - 1;
    tm.tm_mday = std::stoi(iso.substr(8, 2));
    // Lets mktime decide daylight saving for the new day; the old day's flag could shift the hour.
    tm.tm_isdst = -1;
    m_pickerDate = static_cast<std::int64_t>(std::mktime(&tm));
}

}  // namespace kordel::cli
