#pragma once
// The unit converter: a quantity, a source and a target unit, and a value
// converted at once from unit 1 to unit 2. The units and their factors come
// from the engine's table.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

namespace kordel {
struct QuantityDef;
}

namespace kordel::gui {

class CColorButton;

class CUnitConvertDlg : public QDialog {
    Q_OBJECT
public:
    explicit CUnitConvertDlg(QWidget* parent = nullptr);

    // Controls → state: the typed value.
    void commit();
    // State → controls: the typed value and the result.
    void refresh();

private:
    void onQuantityChosen(int index);
    void onSourceUnitChosen(int index);
    void onTargetUnitChosen(int index);
    void onValueTyped();
    void convert();
    float unitFactor(int index) const;

    QComboBox* quantityList = nullptr;    // 1145
    QLineEdit* valueEdit = nullptr;       // 1148
    QComboBox* sourceUnitList = nullptr;  // 1147
    QLineEdit* resultEdit = nullptr;      // 1149
    QComboBox* targetUnitList = nullptr;  // 1146
    CColorButton* okButton = nullptr;     // 1
    CColorButton* cancelButton = nullptr; // 2

    int quantityCode = 0;  // 1..18 once a quantity is chosen
    float factor1 = 1.0f;  // source unit in base units
    float factor2 = 1.0f;  // target unit in base units
    QString value1;
    double value2 = 0.0;
};

}  // namespace kordel::gui
