#pragma once
// 板式换热器计算: the engineer enters the duty (company, both circuits, five
// of the seven balance quantities, the arrangement and the unit counts, or
// an estimate of the heat load from a heated floor area), runs the heat
// balance and hands the balanced case to a new plate selection dialog.

#include "balance/BalanceSession.h"
#include "balance/HeatBalance.h"
#include "balance/HeatBalanceCase.h"
#include "gui/controls/WidgetControls.h"
#include "data/DataSource.h"
#include "gui/app/GuiDialogs.h"
#include "gui/selection/CSelectionDlg.h"
#include "gui/sheet/CCorvaneView.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRadioButton;

namespace kordel::gui {

class CColorButton;

// The dialog's widgets are the controls of its balance session: it moves
// texts between them and the session and shows what the steps leave.
class CHeatBalanceDlg : public QDialog {
    Q_OBJECT
public:
    // A new dialog with a fresh case over the reference data of `source`;
    // the selection dialogs it opens put their sheet into `view` (may be
    // null in tests).
    explicit CHeatBalanceDlg(data::DataSource source, CCorvaneView* view = nullptr, QWidget* parent = nullptr);
    ~CHeatBalanceDlg() override;

    HeatBalanceCase& balanceCase() { return m_session.balance(); }
    const HeatBalanceCase& balanceCase() const { return m_session.balance(); }
    const ConditionBoxes& conditions() const { return m_session.conditions(); }

    // Controls → case, in the order of the exchange. A text that is not a
    // number stops it there: a message names the field, which takes the
    // focus with its text selected, and every control keeps its text (false).
    bool commit();
    // Case → controls.
    void refresh();

    // 按计算单重新选型: the inputs a calculation sheet keeps, over the fresh
    // dialog's defaults (company, allowed pressure drops, arrangement and
    // margin stay as they are; the five default conditions stay ticked).
    void fillFromSheet(const SheetData& sheet);

    // The buttons' commands (also reachable by clicking).
    bool heatBalance();  // 热平衡
    bool calculate();    // 计算: true when a selection dialog was opened
    void closeDialog();  // 关闭

    // The selection dialog opened last by 计算 (null when none is open).
    CSelectionDlg* lastSelection() const { return m_selection; }

    // Draws the temperature diagram with the group box's top-left at (0, 0).
    void paintDiagram(QPainter& painter) const;

private:
    void build();
    void initialise();
    QLineEdit* numberEdit(const char* id, const char* field, bool readOnly, const QString& label);
    void onCondition(Quantity q);
    void onInletPhase1();
    void showInletPhase1(bool vapour);

    void openEstimate();
    void closeEstimate();
    void loadMedium(int circuit);
    void showMediumRange(int circuit);
    void setEstimateShown(bool shown);

    data::DataSource m_source;
    QPointer<CCorvaneView> m_view;
    GuiDialogs m_dialogs;
    WidgetControls m_controls;  // bound in the order of the exchange
    BalanceSession m_session;
    std::array<QCheckBox*, kQuantityCount> m_conditionBoxes{};
    std::array<QLineEdit*, kQuantityCount> m_conditionEdits{};
    QComboBox* m_company = nullptr;
    std::array<QComboBox*, 2> m_medium{};
    std::array<QLabel*, 2> m_mediumRange{};  // the loaded medium's usable range
    std::array<QComboBox*, 2> m_flowUnit{};
    QPushButton* m_inletPhase1 = nullptr;
    QLineEdit* m_workingPressure1 = nullptr;
    QRadioButton* m_coCurrent = nullptr;
    QRadioButton* m_counterCurrent = nullptr;
    QLabel* m_marginLabel = nullptr;
    QLineEdit* m_margin = nullptr;
    QLabel* m_marginUnit = nullptr;
    CColorButton* m_openEstimate = nullptr;
    QLabel* m_areaLabel = nullptr;
    QLineEdit* m_area = nullptr;
    QComboBox* m_buildingType = nullptr;
    CColorButton* m_closeEstimate = nullptr;
    QGroupBox* m_diagram = nullptr;
    QPointer<CSelectionDlg> m_selection;
};

}  // namespace kordel::gui
