#pragma once
// The temperature-difference correction dialog: R and P of an unequal-pass
// pack shown read-only, the factor η to confirm or to enter from the
// standard's chart.

#include <QDialog>

#include <optional>

class QLineEdit;

namespace kordel::gui {

class CCorrectionDlg : public QDialog {
    Q_OBJECT
public:
    CCorrectionDlg(float r, float p, float eta, QWidget* parent = nullptr);
    // After exec(): η as read from its field when OK was pressed; nothing
    // when the dialog was closed any other way.
    std::optional<float> result() const { return m_result; }

    void accept() override;

private:
    QLineEdit* m_r;
    QLineEdit* m_p;
    QLineEdit* m_eta;
    std::optional<float> m_result;
};

}  // namespace kordel::gui
