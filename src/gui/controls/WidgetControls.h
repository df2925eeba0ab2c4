#pragma once
// A dialog's widgets as the controls of its session: each bound field has
// its widget, bound in the order of the dialog's data exchange, and the
// session moves texts to and from them. Numbers and texts stand in line
// edits; a list shows its text in its edit and selects the entry of that
// text; other widgets bring their own reading and showing.

#include "common/Controls.h"

#include <QString>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLineEdit;

namespace kordel::gui {

class WidgetControls : public Controls {
public:
    using Read = std::function<QString()>;
    using Write = std::function<void(const QString&)>;
    // A field whose text cannot be taken: the dialog's message naming the
    // field by its label, the focus in its edit.
    using Refusal = std::function<void(QLineEdit* edit, const QString& label, FieldKind kind)>;

    explicit WidgetControls(Refusal refusal) : m_refusal(std::move(refusal)) {}

    void bindEdit(const char* field, QLineEdit* edit, const QString& label = {});
    // An editable list: its text, and the entry with exactly that text shown.
    void bindList(const char* field, QComboBox* list);
    void bind(const char* field, QComboBox* list, Read read, Write write);
    // The controls of the record's bound fields in the order of the
    // exchange; the date stands in the date picker. A bound field without a
    // control is a mistake of the dialog's making.
    template <class Record>
    void bindInExchangeOrder(Record& record)
    {
        VisitBoundFields(record, [this](const char* name, auto*, FieldKind kind) {
            if (kind != FieldKind::Date)
                take(name);
        });
        if (!m_made.empty())
            throw std::logic_error("a control for no bound field: " + m_made.begin()->first);
    }

    std::string text(std::string_view field) const override;
    void setText(std::string_view field, const std::string& text) override;
    void setItems(std::string_view field, const std::vector<std::string>& items) override;
    void select(std::string_view field, int index) override;
    void refuse(std::string_view field, FieldKind kind) override;
    std::int64_t pickedDate(std::int64_t held) const override;
    void showDate(std::int64_t seconds) override;
    void shown() override;

    // The date picker (the record's date, given the one it holds) and what
    // the dialog redraws once every control shows the record.
    std::function<std::int64_t(std::int64_t)> readDate;
    std::function<void(std::int64_t)> writeDate;
    std::function<void()> onShown;

private:
    struct Bound {
        std::string field;
        QLineEdit* edit = nullptr;
        QComboBox* list = nullptr;
        QString label;
        Read read;
        Write write;
    };
    void take(const char* field);
    const Bound& bound(std::string_view field) const;

    Refusal m_refusal;
    std::map<std::string, Bound> m_made;  // until bound in the order of the exchange
    std::vector<Bound> m_bound;           // in the order of the exchange
};

// Shows a text in a list as the exchange shows a field: the entry with
// exactly that text becomes current, otherwise the text stands in the edit.
void showComboText(QComboBox* combo, const QString& value);

}  // namespace kordel::gui
