#pragma once
// The plate selection dialog (计算): the engineer turns a balanced duty into a
// plate pack — model, materials, plate counts, passes, frame, title block —
// checks or designs it, designs every model of the company for comparison,
// and generates the calculation sheet into the main window's view.

#include "data/DataSource.h"
#include "gui/app/GuiDialogs.h"
#include "gui/controls/WidgetControls.h"
#include "selection/Ranking.h"
#include "selection/SelectionCase.h"
#include "selection/SelectionSession.h"
#include "thermal/TemperatureProfile.h"

#include <QDialog>
#include <QPointer>

#include <vector>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace kordel {
struct CheckResult;
struct ModelSelectView;
}

namespace kordel::gui {

class CCorvaneView;
class CColorButton;
class CListCtrlCl;

// The dialog's widgets are the controls of its selection session: it moves
// texts between them and the session and shows what the steps leave.
class CSelectionDlg : public QDialog {
    Q_OBJECT
public:
    // A new dialog for a case handed over by the heat balance; the reference
    // data of `source`; the sheet goes into `view` (may be null in tests).
    CSelectionDlg(SelectionCase handedOver, data::DataSource source, CCorvaneView* view, QWidget* parent = nullptr);

    SelectionCase& selectionCase() { return m_session.selection(); }
    const SelectionCase& selectionCase() const { return m_session.selection(); }

    // Controls → case, in the order of the exchange. A text that is not a
    // number stops it there: a message names the field, which takes the
    // focus with its text selected, and every control keeps its text (false).
    bool commit();
    // Case → controls.
    void refresh();

    bool wideOnCircuit1() const;

    // The buttons' commands (also reachable by clicking).
    bool check();          // 校验
    bool design();         // 设计
    bool generateSheet();  // 生成计算单
    void autoDesign();     // 自动设计
    void takeResult();     // the results list's OK
    void cancel();         // 取消
    // 温度曲线: the profile window of the last successful check (null
    // when there is none).
    QDialog* showProfile();
    const TemperatureProfile& profile() const { return m_profile; }

    CListCtrlCl* resultsList() const { return m_results; }
    bool resultsShown() const;

signals:
    // 自动设计 starts the design of a model (in the window's thread, once the
    // progress dialog names it): `designed` of `total` models are done.
    void designingModel(const QString& model, int designed, int total);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void initialise();
    QLineEdit* numberEdit(const char* id, const char* field, const QString& label, bool readOnly = false);

    void selectModel(const QString& text);
    void applyModelView(const ModelSelectView& view);
    void onPlateMaterial(int index);
    void onGasket(int index);
    void onMarginEdited(const QString& text);
    void setCompact(bool compact);
    std::string selectedModel() const;
    void keepProfile(bool done, const CheckResult& r);

    data::DataSource m_source;
    QPointer<CCorvaneView> m_view;
    GuiDialogs m_dialogs;
    WidgetControls m_controls;  // bound in the order of the exchange
    SelectionSession m_session;

    TemperatureProfile m_profile;  // of the last check, when it succeeded
    QString m_profileCaption;
    QPushButton* m_profileButton = nullptr;

    QLineEdit* m_providedArea = nullptr;
    QComboBox* m_model = nullptr;
    QComboBox* m_plateMaterial = nullptr;
    QComboBox* m_gasket = nullptr;
    QComboBox* m_frame = nullptr;
    QLineEdit* m_gasketTemperature = nullptr;
    QLineEdit* m_high = nullptr;
    QLineEdit* m_medium = nullptr;
    QLineEdit* m_low = nullptr;
    QLabel* m_highLabel = nullptr;
    QLabel* m_lowLabel = nullptr;
    QLineEdit* m_margin = nullptr;
    QLineEdit* m_designUnit = nullptr;
    QLineEdit* m_designer = nullptr;
    QLineEdit* m_customer = nullptr;
    QLineEdit* m_project = nullptr;
    QLineEdit* m_documentNumber = nullptr;
    QDateEdit* m_date = nullptr;
    QPlainTextEdit* m_remarks = nullptr;
    QRadioButton* m_wide1 = nullptr;
    QRadioButton* m_wide2 = nullptr;
    QLabel* m_landscape = nullptr;
    QFrame* m_separator = nullptr;
    QWidget* m_resultsArea = nullptr;
    CListCtrlCl* m_results = nullptr;
    static constexpr int kNoteColumn = 9;  // 备注 of the results list
    std::vector<RankedDesign> m_ranked;    // the rows of the results list, designed and checked
    std::int64_t m_timeOfDay = 0;
    bool m_sizedOnScreen = false;  // sized again once shown, with the look of the screen  // the date picker keeps the time of the case's date
};

}  // namespace kordel::gui
