#pragma once
// A dialog's controls as the session behind the dialog sees them: one text
// per bound field, named by the field. The session shows its record in the
// controls and commits them back into the record at the moments the dialog
// does; the desktop program's controls are its widgets, the batch tool's a
// text per field. Numbers are shown with 6 significant digits and read back
// from their text, so a value rounds wherever a dialog rounds it.

#include "common/Display.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kordel {

// How a bound field is shown and read back.
enum class FieldKind {
    Text,    // a text, taken as it stands
    Number,  // a float, "%g" with 6 significant digits, read back from its text
    Whole,   // a whole number (std::int32_t), shown in full
    Choice,  // a list's selected entry, as its index (-1: none)
    Date,    // the date picker, seconds since 1970
};

class Controls {
public:
    virtual ~Controls() = default;

    // The text of the control bound to a field.
    virtual std::string text(std::string_view field) const = 0;
    // Shows a text in the control bound to a field.
    virtual void setText(std::string_view field, const std::string& text) = 0;
    // A list control's entries, in order, and the entry selected in it (its
    // text shown; -1: none).
    virtual void setItems(std::string_view field, const std::vector<std::string>& items) = 0;
    virtual void select(std::string_view field, int index) = 0;
    // The commit could not take a field's text (no number, or no whole
    // number): the dialog says so. The commit stops at that field.
    virtual void refuse(std::string_view field, FieldKind kind) = 0;

    // The date picker: the date it holds, given the record's (the picker
    // keeps what it does not show), and a date shown in it.
    virtual std::int64_t pickedDate(std::int64_t held) const { return held; }
    virtual void showDate(std::int64_t) {}

    // Every control shows the record now (the dialog repaints what it draws
    // from the record).
    virtual void shown() {}
};

// What a dialog does with a failure of the reference data on the way of a
// step that goes on without those data (a list left empty, a medium without
// samples): the desktop program says what failed. Without one the failure
// ends the step and reaches the caller.
using DataFailure = std::function<void(const std::exception&)>;

// Record → controls, every bound field in the order of the exchange.
// VisitBoundFields(record, f) calls f(name, pointer, kind) for each field.
template <class Record>
void ShowBoundFields(Record& record, Controls& controls)
{
    VisitBoundFields(record, [&](const char* name, auto* field, FieldKind) {
        using T = std::remove_pointer_t<decltype(field)>;
        if constexpr (std::is_same_v<T, std::string>)
            controls.setText(name, *field);
        else if constexpr (std::is_same_v<T, float>)
            controls.setText(name, formatNumber(*field));
        else if constexpr (std::is_same_v<T, std::int64_t>)
            controls.showDate(*field);
        else
            controls.setText(name, std::to_string(*field));
    });
    controls.shown();
}

// Controls → record, in the order of the exchange. A text that is not a
// number (not a whole number) is refused where it stands: the fields before
// it are taken, it and those after it keep their values (false).
template <class Record>
bool CommitBoundFields(Record& record, Controls& controls)
{
    bool taken = true;
    VisitBoundFields(record, [&](const char* name, auto* field, FieldKind kind) {
        if (!taken)
            return;
        using T = std::remove_pointer_t<decltype(field)>;
        if constexpr (std::is_same_v<T, std::string>) {
            *field = controls.text(name);
        } else if constexpr (std::is_same_v<T, float>) {
            const auto v = parseFloatField(controls.text(name));
            if (!v) {
                controls.refuse(name, kind);
                taken = false;
                return;
            }
            *field = *v;
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            *field = controls.pickedDate(*field);
        } else {
            const auto v = parseNumber(controls.text(name));
            const bool whole = v && *v == std::floor(*v) && std::fabs(*v) <= 2147483647.0;
            if (kind == FieldKind::Choice) {
                *field = whole ? static_cast<T>(*v) : -1;
            } else if (!whole) {
                controls.refuse(name, kind);
                taken = false;
                return;
            } else {
                *field = static_cast<T>(*v);
            }
        }
    });
    return taken;
}

}  // namespace kordel
