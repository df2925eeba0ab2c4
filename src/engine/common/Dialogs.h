#pragma once
// How the engine talks to the person at the screen without showing a window:
// it reports messages and asks questions through this interface, which the
// desktop program answers with real dialogs, the batch tool and the tests
// with scripted answers.

#include "common/Display.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kordel {

enum class MessageIcon { Warning, Error, Information };

inline constexpr const char* kWarningCaption = "警告";

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A modal message box with an OK button.
    virtual void warn(const std::string& caption, const std::string& text, MessageIcon icon = MessageIcon::Warning) = 0;

    // The temperature-difference correction dialog: shows R and P (read-only)
    // and η (editable). Returns η as the dialog reads it back when OK is
    // pressed (shown with 6 significant digits, then read from that text, or
    // what the user typed), nothing when it is closed any other way.
    virtual std::optional<float> askCorrection(float r, float p, float eta) = 0;
};

struct RecordedMessage {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::Warning;
};

// Keeps every message in order. The correction dialog takes the scripted
// answers in turn (a number typed as η, or nothing for a cancel); when they
// run out, OK is pressed on the value shown.
class RecordingDialogs : public Dialogs {
public:
    void warn(const std::string& caption, const std::string& text, MessageIcon icon) override
    {
        messages.push_back({caption, text, icon});
    }

    std::optional<float> askCorrection(float r, float p, float eta) override
    {
        corrections.push_back({r, p, eta});
        if (correctionAnswers.empty())
            return displayRoundTrip(eta);
        const std::optional<std::string> answer = correctionAnswers.front();
        correctionAnswers.pop_front();
        if (!answer)
            return std::nullopt;
        return parseFloatField(*answer);
    }

    struct Correction {
        float r, p, eta;
    };
    std::vector<RecordedMessage> messages;
    std::vector<Correction> corrections;
    // Each answer is the text typed as η (OK pressed), or nullopt (cancel).
    std::deque<std::optional<std::string>> correctionAnswers;
};

}  // namespace kordel
