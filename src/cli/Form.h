#pragma once
// The controls of a dialog as the batch tool holds them: one text per bound
// field, and the entries and selection of the list controls. The dialog's
// session shows its record in the texts and commits them back; what the
// duty does is typed into them, or chosen in a list. So a value that went
// through a dialog is rounded exactly where the desktop program rounds it.

#include "common/Controls.h"
#include "common/Dialogs.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kordel::cli {

class Form : public Controls {
public:
    explicit Form(Dialogs& dialogs) : m_dialogs(dialogs) {}

    // A control for each bound field of the record, in the order of the
    // exchange (the date lives in the date picker).
    template <class Record>
    void bind(Record& record)
    {
        VisitBoundFields(record, [this](const char* name, auto*, FieldKind kind) {
            if (kind != FieldKind::Date)
                m_controls.push_back({name, {}, {}, -1});
        });
    }

    std::string text(std::string_view field) const override;
    // Shows a text; a list keeps its selection.
    void setText(std::string_view field, const std::string& text) override;
    void setItems(std::string_view field, const std::vector<std::string>& items) override;
    // A list's entry chosen (-1: none, and an empty text).
    void select(std::string_view field, int index) override;
    // The framework's message (caption "Kordel").
    void refuse(std::string_view field, FieldKind kind) override;
    std::int64_t pickedDate(std::int64_t held) const override;
    void showDate(std::int64_t seconds) override;

    // The text typed into a control as the user types it; a list keeps its
    // selection.
    void type(const std::string& field, const std::string& text);
    // An entry appended to a list.
    void append(const std::string& field, const std::string& item);
    std::size_t itemCount(const std::string& field) const;
    // The first entry with exactly that text, or -1.
    int find(const std::string& field, const std::string& text) const;
    int selectedIndex(const std::string& field) const;
    // The selected entry's text, empty without a selection.
    std::string selectedEntry(const std::string& field) const;
    // The date picker takes a day (ISO "YYYY-MM-DD") and keeps its time of day.
    void pickDate(const std::string& iso);

private:
    struct Control {
        std::string field;
        std::string text;
        std::vector<std::string> items;
        int index;
    };
    Control& control(std::string_view field);
    const Control& control(std::string_view field) const;

    Dialogs& m_dialogs;
    std::vector<Control> m_controls;
    std::int64_t m_pickerDate = 0;
};

}  // namespace kordel::cli
