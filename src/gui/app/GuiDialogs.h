#pragma once
// The engine's messages and questions answered with real dialogs.

#include "common/Dialogs.h"

#include <QWidget>

namespace kordel::gui {

class GuiDialogs : public Dialogs {
public:
    explicit GuiDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void warn(const std::string& caption, const std::string& text, MessageIcon icon) override;
    std::optional<float> askCorrection(float r, float p, float eta) override;

private:
    QWidget* m_parent;
};

// After an upgrade that brought a shipped reference database other than the
// one the user's copy was made from: asks whether to take the new one (true),
// the copy then kept as backup, or to keep the copy (false).
bool askToTakeShippedDatabase(QWidget* parent, const QString& backup);

}  // namespace kordel::gui
