#pragma once
// 波纹板片参数: edits the plate models (table BOWENBAN) of one manufacturer
// at a time. The list is the only working copy; 保存 replaces all rows of the
// manufacturer in one transaction, so a failed save leaves the table as it
// was. Switching the manufacturer or closing discards unsaved rows.

#include "data/DataSource.h"

#include <QDialog>
#include <QString>

class QComboBox;

namespace kordel::gui {

class CListCtrlCl;

class CPlateParamDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPlateParamDlg(data::DataSource source, QWidget* parent = nullptr);
    ~CPlateParamDlg() override;

    static constexpr int kColumns = 18;

    // Controls → fields (the combo's text) and fields → controls.
    void commit();
    void showFields();

    QString manufacturer;  // 1000

private:
    void initialise();
    void loadManufacturer();
    void onNewManufacturer();
    void onDeleteRow();
    void onAddRow();
    void onSave();
    // Every number cell a number, and above 0 where only that makes sense;
    // else a message names the row and column and selects the cell.
    bool rowsValid();
    bool refuseCell(int row, int column, const QString& problem);
    void onHelp();

    data::DataSource m_source;
    CListCtrlCl* list;
    QComboBox* manufacturerCombo;
};

}  // namespace kordel::gui
