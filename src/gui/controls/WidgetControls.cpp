/*
 * Widgets are first gathered by field name, in whatever order the dialog binds them, then take()
 * moves each into the vector that fixes the exchange order. Lookups by the session search only
 * that vector, so reading, writing or refusing a field before bindInExchangeOrder has run throws
 * std::logic_error. The stored closures hold bare widget pointers, so the widgets must still exist
 * whenever a field is read or written.
 */
#include "gui/controls/WidgetControls.h"

#include <QComboBox>
#include <QLineEdit>

namespace kordel::gui {

void showComboText(QComboBox* combo, const QString& value)
{
    const int i = combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // With no match i is -1, which empties the edit, so the text has to be put back after this
    // call, not before.
    combo->setCurrentIndex(i);
    if (combo->isEditable())
        combo->setEditText(value);
}

void WidgetControls::bindEdit(const char* field, QLineEdit* edit, const QString& label)
{
    // Binding the same name again before it is taken replaces the earlier entry.
    m_made[field] = {field, edit, nullptr, label, [edit] { return edit->text(); },
                     [edit](const QString& t) { edit->setText(t); }};
}

void WidgetControls::bindList(const char* field, QComboBox* list)
{
    bind(field, list, [list] { return list->currentText(); }, [list](const QString& t) { showComboText(list, t); });
}

void WidgetControls::bind(const char* field, QComboBox* list, Read read, Write write)
{
    m_made[field] = {field, nullptr, list, QString(), std::move(read), std::move(write)};
}

void WidgetControls::take(const char* field)
{
    const auto it = m_made.find(field);
    if (it == m_made.end())
        throw std::logic_error(std::string("no control for the bound field ") + field);
    m_bound.push_back(std::move(it->second));
    // Erasing leaves only unclaimed controls behind, which is how bindInExchangeOrder detects a
    // leftover.
    m_made.erase(it);
}

const WidgetControls::Bound& WidgetControls::bound(std::string_view field) const
{
    for (const Bound& b : m_bound)
        if (b.field == field)
            return b;
    throw std::logic_error("no control for the bound field " + std::string(field));
}

std::string WidgetControls::text(std::string_view field) const
{
    return bound(field).read().toStdString();
}

void WidgetControls::setText(std::string_view field, const std::string& text)
{
    bound(field).write(QString::fromStdString(text));
}

void WidgetControls::setItems(std::string_view field, const std::vector<std::string>& items)
{
    // Null for a field bound with bindEdit, so only list fields may come here.
    QComboBox* list = bound(field).list;
    list->clear();
    for (const std::string& item : items)
        list->addItem(QString::fromStdString(item));
}

void WidgetControls::select(std::string_view field, int index)
{
    bound(field).list->setCurrentIndex(index);
}

void WidgetControls::refuse(std::string_view field, FieldKind kind)
{
    const Bound& b = bound(field);
    m_refusal(b.edit, b.label, kind);
}

std::int64_t WidgetControls::pickedDate(std::int64_t held) const
{
    return readDate ? readDate(held) : held;
}

void WidgetControls::showDate(std::int64_t seconds)
{
    if (writeDate)
        writeDate(seconds);
}

void WidgetControls::shown()
{
    if (onShown)
        onShown();
}

}  // namespace kordel::gui
