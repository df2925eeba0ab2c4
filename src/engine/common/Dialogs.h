#pragma once
// How the engine talks to the person at the screen without showing a window:
// it reports messages and asks questions through this interface, which the
// desktop program answers with real dialogs, the batch tool and the tests
// with a recorder.

#include <string>
#include <vector>

namespace kordel {

enum class MessageIcon { Warning, Error, Information };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal message box with an OK button.
    virtual void warn(const std::string& caption, const std::string& text, MessageIcon icon = MessageIcon::Warning) = 0;
};

struct RecordedMessage {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::Warning;
};

// Keeps every message in order; answers nothing on its own.
class RecordingDialogs : public Dialogs {
public:
    void warn(const std::string& caption, const std::string& text, MessageIcon icon) override
    {
        messages.push_back({caption, text, icon});
    }
    std::vector<RecordedMessage> messages;
};

}  // namespace kordel
