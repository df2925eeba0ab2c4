#pragma once
// The controls of a dialog as the batch tool holds them: one text per bound
// field. show() writes the record into the texts as the dialog would display
// it (numbers with 6 significant digits), commit() reads the texts back into
// the record, and typing replaces a text. So a value that went through a
// dialog is rounded exactly where the desktop program rounds it.

#include "common/Dialogs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kordel::cli {

class Form {
public:
    void bindText(const std::string& id, std::string& field);
    void bindFloat(const std::string& id, float& field);
    void bindInt(const std::string& id, std::int32_t& field);

    // Record → controls.
    void show();
    // Controls → record, in binding order. A text that is not a number shows
    // the framework's message and stops the exchange; that field keeps its
    // value. Returns false then.
    bool commit(Dialogs& dialogs);
    // Sets one control's text as the user types it.
    void type(const std::string& id, const std::string& text);
    const std::string& text(const std::string& id) const;
    bool has(const std::string& id) const;

private:
    enum class Kind { Text, Float, Int };
    struct Control {
        std::string id;
        Kind kind;
        void* field;
        std::string text;
    };
    Control* find(const std::string& id);
    const Control* find(const std::string& id) const;
    std::vector<Control> m_controls;
};

}  // namespace kordel::cli
