#pragma once
// The About box: the program's icon, its name and version, a word of
// welcome, and 确定.

#include <QDialog>

namespace kordel::gui {

class CColorButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

private:
    CColorButton* okButton = nullptr;
};

}  // namespace kordel::gui
