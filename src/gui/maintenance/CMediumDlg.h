#pragma once
// 介质参数: maintains the medium property samples (table jiezhi) and lets the
// user pick a medium for a circuit. Changes are written to the table at once
// by 添加, 修改 and 删除 and are not undone by 取消.
//
//   CMediumDlg dialog(DataSource::active(settings, appDir), this);
//   dialog.exec();
//   if (dialog.adopted()) use(dialog.mediumName());

#include "data/DataSource.h"
#include "thermal/PropertyTable.h"

#include <QDialog>
#include <QString>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace kordel::gui {

class CColorButton;
class CListCtrlCl;

class CMediumDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMediumDlg(data::DataSource source, QWidget* parent = nullptr);
    ~CMediumDlg() override;

    // After exec(): whether 采用 ended the dialog, and the medium named in
    // the name field then (it may have no samples in the table).
    bool adopted() const { return m_adopted; }
    QString mediumName() const { return selectedName; }

    // Controls → fields; refuses a number field that is not a number (with
    // a message, the field keeps its text) and returns false.
    bool commit();
    // Fields → controls; selects listedName in the media list.
    void showFields();

    // The fields bound to the controls.
    QString selectedName;   // 1080
    QString listedName;     // 1055's selected text
    QString newName;        // 1081
    float newTemperature = 0;    // 1002
    float newConductivity = 0;   // 1047
    float newDensity = 0;        // 1049
    float newViscosity = 0;      // 1046
    float newSpecificHeat = 0;   // 1048
    float newPressure = 0;       // 1007
    float newLatentHeat = 0;     // 1008

private:
    void initialise();
    void fillSampleList();
    void showRange(const std::vector<MediumSample>& samples);
    void onMediaSelectionChanged();
    void onAdd();
    // The new sample's density, specific heat, conductivity and viscosity
    // above 0; else a message names the field, which takes the focus.
    bool newSampleValid();
    // Every number cell of the sample list a number, the same four above 0;
    // else a message names the row and column and selects the cell.
    bool samplesValid();
    void onWriteBack();
    void onDelete();
    void onAdopt();
    void addMediumName(const QString& name);
    void databaseError(const std::exception& error);

    data::DataSource m_source;
    bool m_adopted = false;
    bool m_showing = false;

    QLineEdit* nameEdit;
    QListWidget* mediaList;
    QLabel* rangeLabel;
    CListCtrlCl* sampleList;
    QLineEdit* newNameEdit;
    QLineEdit* temperatureEdit;
    QLineEdit* conductivityEdit;
    QLineEdit* densityEdit;
    QLineEdit* viscosityEdit;
    QLineEdit* specificHeatEdit;
    QLineEdit* pressureEdit;
    QLineEdit* latentHeatEdit;
    QComboBox* phaseList;
};

}  // namespace kordel::gui
