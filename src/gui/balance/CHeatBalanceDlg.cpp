/*
 * Builds and drives the heat balance dialog. Widgets are bound by field name to a case that the
 * session holds: commit() takes their values into it and refresh() shows it again. Construction
 * first makes and binds the widgets, then opens the session and sets the tick boxes and edit locks
 * from its conditions. The handlers leave decisions to the session and then bring the widgets into
 * line with its answer. The diagram is painted straight from the same case, and a successful
 * calculation minimises the dialog and opens a selection window.
 */
#include "gui/balance/CHeatBalanceDlg.h"

#include "balance/BalanceFields.h"
#include "balance/BalanceProfile.h"
#include "balance/Conditions.h"
#include "balance/HeatingEstimate.h"
#include "data/SqlReferenceData.h"
#include "selection/SelectionSession.h"
#include "selection/SheetReselection.h"
#include "gui/app/Resources.h"
#include "gui/app/ScreenFit.h"
#include "gui/controls/FieldRefusal.h"
#include "gui/controls/CColorButton.h"
#include "gui/controls/WidgetControls.h"
#include "gui/maintenance/CMediumDlg.h"
#include "gui/maintenance/MediumRangeText.h"
#include "gui/selection/CSelectionDlg.h"
#include "gui/selection/TitleBlockMemory.h"

#include "sheet/Language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <ctime>
#include <exception>
#include <stdexcept>

namespace kordel::gui {

namespace {

// Reads the bytes as UTF-8, so that a Chinese medium name from the case compares equal to the
// entry of the same name in a list.
QString qText(const std::string& s)
{
    return QString::fromStdString(s);
}

// The group box of the temperature diagram: its frame and title, then the
// diagram drawn on top of it in the box's own coordinates.
class DiagramBox : public QGroupBox {
public:
    DiagramBox(const QString& title, const CHeatBalanceDlg* owner, QWidget* parent)
        : QGroupBox(title, parent), m_owner(owner)
    {
    }

protected:
    // The base class paints first and the painter is opened only afterwards: Qt allows one active
    // painter on a widget at a time, and the frame would otherwise cover the diagram.
    void paintEvent(QPaintEvent* event) override
    {
        QGroupBox::paintEvent(event);
        QPainter painter(this);
        m_owner->paintDiagram(painter);
    }

private:
    // Not owned. In build() the same dialog is also the box's parent, so Qt deletes the box along
    // with it.
    const CHeatBalanceDlg* m_owner;
};

QComboBox* editableCombo(const char* id, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(id));
    c->setEditable(true);
    // Pressing Enter on typed text must not add an entry: loadMedium() goes by positions in the
    // list, so entries are only ever added by code, at the end.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The selected entry of an editable list as the exchange reads it: the
// entry whose text equals the edit text, or -1.
int selectedIndex(const QComboBox* combo)
{
    // Goes by the text and not by currentIndex(), which can still name the earlier choice after
    // the user has typed something else. In the unit list "m^3/h" gives 1, while "kg/h" gives -1
    // because its case differs from "Kg/h".
    return combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

}  // namespace

// build() has to run before initialise(), which opens the session and sets boxes, edits and range
// labels that must exist by then.
CHeatBalanceDlg::CHeatBalanceDlg(data::DataSource source, CCorvaneView* view, QWidget* parent)
    : QDialog(parent),
      m_source(std::move(source)),
      m_view(view),
      m_dialogs(this),
      m_controls([this](QLineEdit* edit, const QString& label, FieldKind) {
          // The kind of field is ignored: a refused edit gets the same request for a number, with
          // its label put in for %1.
          refuseField(this, edit, tr("请输入一个数字：%1").arg(label));
      }),
      m_session(m_controls, m_dialogs,
                [this](const std::exception& e) { QMessageBox::warning(this, tr("警告"), QString::fromUtf8(e.what())); })
{
    initResources();
    setObjectName(QStringLiteral("130"));
    setWindowTitle(tr("板式换热器计算"));
    setModal(false);
    keepOnScreen(this);
    // The callback uses m_diagram, which is created late in build(), so no values may be shown
    // before build() has finished.
    m_controls.onShown = [this] { m_diagram->update(); };
    build();
    initialise();
}

CHeatBalanceDlg::~CHeatBalanceDlg() = default;

// Makes an edit and binds it to the case field at once, but puts it in no layout. This lets
// build() create the edits in exchange order and place them later in whatever order the screen
// needs. The label is the name the user sees when the input is refused.
QLineEdit* CHeatBalanceDlg::numberEdit(const char* id, const char* field, bool readOnly, const QString& label)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(id));
    e->setReadOnly(readOnly);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(80);
    m_controls.bindEdit(field, e, fieldName(label));
    return e;
}

// Works in two passes: the edits are created and bound first, then groups and columns are laid out
// around them. Moving a numberEdit() call to where its edit is placed would change the creation
// order.
void CHeatBalanceDlg::build()
{
    const auto label = [this](const QString& t) { return new QLabel(t, this); };
    const auto idLabel = [this](const char* id, const QString& t) {
        auto* l = new QLabel(t, this);
        l->setObjectName(QString::fromLatin1(id));
        return l;
    };

    auto* top = new QVBoxLayout(this);
    auto* companyRow = new QHBoxLayout;
    m_company = editableCombo("1000", this);
    m_company->setMinimumWidth(260);
    m_controls.bindList("companyName", m_company);
    companyRow->addWidget(label(tr("公司名称：")));
    companyRow->addWidget(m_company, 1);
    companyRow->addStretch(1);
    top->addLayout(companyRow);

    auto* columns = new QHBoxLayout;
    top->addLayout(columns);

    // The edits are created in the order of the exchange: the seven balance
    // quantities, then pressures, fouling, properties, units and the rest.
    // Condition edits are read-only until their box is ticked.
    const QString boxTexts[kQuantityCount] = {tr("流量："), tr("进口温度："), tr("出口温度："),
                                              tr("流量："), tr("进口温度："), tr("出口温度："),
                                              tr("总热负荷：")};
    // The position is the Quantity value: circuit k has flow, inlet and outlet at 3k, 3k+1 and
    // 3k+2, and the heat load is at 6. The texts, the ids of the boxes and the boxes themselves
    // follow the same order, because onCondition() and initialise() use one index for them.
    m_conditionEdits = {
        numberEdit("1012", "flow1", true, boxTexts[0]),       numberEdit("1059", "inletTemp1", true, boxTexts[1]),
        numberEdit("1061", "outletTemp1", true, boxTexts[2]), numberEdit("1058", "flow2", true, boxTexts[3]),
        numberEdit("1060", "inletTemp2", true, boxTexts[4]),  numberEdit("1062", "outletTemp2", true, boxTexts[5]),
        numberEdit("1063", "heatLoad", true, boxTexts[6]),
    };
    auto* drop1 = numberEdit("1067", "allowedPressureDrop1", false, tr("单台压力降"));
    auto* drop2 = numberEdit("1035", "allowedPressureDrop2", false, tr("单台压力降"));
    m_workingPressure1 = numberEdit("1030", "workingPressure1", false, tr("工作压力："));
    auto* pressure2 = numberEdit("1036", "workingPressure2", false, tr("工作压力："));
    auto* fouling1 = numberEdit("1031", "foulingFactor1", false, tr("污垢系数："));
    auto* fouling2 = numberEdit("1037", "foulingFactor2", false, tr("污垢系数："));
    // One physical property, shown once per circuit: the members ending in 1 belong to the hot
    // side, those ending in 2 to the cold side.
    struct Property {
        const char* id1;
        const char* id2;
        const char* field1;
        const char* field2;
        const char* label;
        const char* unit;
    };
    // QT_TR_NOOP only marks a label for the translation files; the text is translated where tr()
    // is called on it below.
    const Property properties[] = {
        {"1032", "1039", "liquidDensity1", "liquidDensity2", QT_TR_NOOP("液态密度"), "kg/m^3"},
        {"1033", "1101", "liquidSpecificHeat1", "liquidSpecificHeat2", QT_TR_NOOP("液态比热容"), "kJ/kg.℃"},
        {"1034", "1102", "liquidConductivity1", "liquidConductivity2", QT_TR_NOOP("液态导热系数"), "W/m.℃"},
        {"1038", "1103", "liquidViscosity1", "liquidViscosity2", QT_TR_NOOP("液态黏度"), "cP"},
        {"1040", "1044", "gasDensity1", "gasDensity2", QT_TR_NOOP("气态密度"), "kg/m^3"},
        {"1041", "1045", "gasSpecificHeat1", "gasSpecificHeat2", QT_TR_NOOP("气态比热容"), "kJ/kg.℃"},
        {"1042", "1049", "gasConductivity1", "gasConductivity2", QT_TR_NOOP("气态导热系数："), "W/m.℃"},
        {"1043", "1052", "gasViscosity1", "gasViscosity2", QT_TR_NOOP("气态黏度"), "cP"},
    };
    // Kept in the order of the properties table, so that the layout loop can take label, unit and
    // edits with one index.
    std::vector<std::pair<QLineEdit*, QLineEdit*>> propertyEdits;
    for (const Property& p : properties) {
        auto* e1 = numberEdit(p.id1, p.field1, true, tr(p.label));
        auto* e2 = numberEdit(p.id2, p.field2, true, tr(p.label));
        propertyEdits.emplace_back(e1, e2);
    }
    auto* series = numberEdit("1064", "unitsInSeries", false, tr("串联台数"));
    auto* parallel = numberEdit("1065", "unitsInParallel", false, tr("并联台数"));
    auto* lmtd = numberEdit("1066", "lmtd", true, tr("对数温差"));
    m_margin = numberEdit("1068", "marginPercent", false, tr("裕度"));
    m_area = numberEdit("1001", "heatingArea", false, tr("供暖面积"));

    const char* boxIds[kQuantityCount] = {"1008", "1006", "1007", "1011", "1009", "1010", "1024"};
    for (int q = 0; q < kQuantityCount; ++q) {
        auto* box = new QCheckBox(boxTexts[q], this);
        box->setObjectName(QString::fromLatin1(boxIds[q]));
        m_conditionBoxes[static_cast<std::size_t>(q)] = box;
        // Uses clicked and not toggled: setChecked() does not emit clicked, so onCondition() and
        // initialise() can set a box without starting another round.
        connect(box, &QCheckBox::clicked, this, [this, q] { onCondition(static_cast<Quantity>(q)); });
    }

    const char* phaseIds[4] = {"1097", "1098", "1099", "1100"};
    QPushButton* phases[4];
    // The order is inlet 1, outlet 1, inlet 2, outlet 2. They start as liquid, and only the first
    // is given a handler; the others merely display a phase.
    for (int i = 0; i < 4; ++i) {
        phases[i] = new QPushButton(tr("液态"), this);
        phases[i]->setObjectName(QString::fromLatin1(phaseIds[i]));
        phases[i]->setFlat(true);
        phases[i]->setAutoDefault(false);
        phases[i]->setMinimumWidth(48);
    }
    m_inletPhase1 = phases[0];
    // Circuit 1's inlet phase is the one that switches: it looks like a button.
    m_inletPhase1->setFlat(false);
    m_inletPhase1->setToolTip(tr("进口相态：液态或气态"));
    connect(m_inletPhase1, &QPushButton::clicked, this, &CHeatBalanceDlg::onInletPhase1);

    const char* mediumIds[2] = {"1050", "1051"};
    const char* unitIds[2] = {"1056", "1021"};
    QLineEdit* drops[2] = {drop1, drop2};
    QLineEdit* pressures[2] = {m_workingPressure1, pressure2};
    QLineEdit* foulings[2] = {fouling1, fouling2};
    const QString titles[2] = {tr("回路一（热侧）"), tr("回路二（冷侧）")};
    for (int k = 0; k < 2; ++k) {
        auto* group = new QGroupBox(titles[k], this);
        auto* g = new QGridLayout(group);
        g->setHorizontalSpacing(6);
        m_medium[k] = editableCombo(mediumIds[k], this);
        // 水 is a medium of the reference data and keeps its name in every language.
        m_medium[k]->addItems({QStringLiteral("水"), tr("其它")});
        // The activated signal comes from the user's choice, even of the entry already selected,
        // so choosing 其它 again opens the editor again. A setCurrentIndex() in code does not emit
        // it, and such code calls loadMedium() itself.
        connect(m_medium[k], &QComboBox::activated, this, [this, k] { loadMedium(k); });
        m_controls.bindList(k == 0 ? "mediumName1" : "mediumName2", m_medium[k]);
        m_flowUnit[k] = editableCombo(unitIds[k], this);
        m_flowUnit[k]->addItems({QStringLiteral("Kg/h"), QStringLiteral("m^3/h")});
        // The case holds the selected unit's index (-1: none).
        QComboBox* unit = m_flowUnit[k];
        m_controls.bind(
            k == 0 ? "flowUnit1" : "flowUnit2", unit, [unit] { return QString::number(selectedIndex(unit)); },
            [unit](const QString& t) {
                // Text that is not a number converts to 0 and selects Kg/h; -1 or a position
                // beyond the list leaves no unit selected.
                const int i = t.toInt();
                unit->setCurrentIndex(i >= 0 && i < unit->count() ? i : -1);
            });
        int row = 0;
        g->addWidget(label(tr("介质：")), row, 0);
        g->addWidget(m_medium[k], row++, 1, 1, 2);
        // The temperatures the loaded medium's samples cover: the balance
        // refuses an end outside them.
        m_mediumRange[k] = new QLabel(this);
        m_mediumRange[k]->setObjectName(k == 0 ? QStringLiteral("mediumRange1") : QStringLiteral("mediumRange2"));
        g->addWidget(label(tr("温度范围：")), row, 0);
        g->addWidget(m_mediumRange[k], row++, 1);
        // The circuit's first quantity, 0 or 3. The flow has a row of its own because its unit is
        // a list; the two temperatures follow in the loop as q0 + 1 and q0 + 2.
        const int q0 = k * 3;
        g->addWidget(m_conditionBoxes[static_cast<std::size_t>(q0)], row, 0);
        g->addWidget(m_conditionEdits[static_cast<std::size_t>(q0)], row, 1);
        g->addWidget(m_flowUnit[k], row++, 2);
        for (int j = 1; j <= 2; ++j) {
            g->addWidget(m_conditionBoxes[static_cast<std::size_t>(q0 + j)], row, 0);
            g->addWidget(m_conditionEdits[static_cast<std::size_t>(q0 + j)], row, 1);
            auto* unitRow = new QHBoxLayout;
            unitRow->addWidget(label(tr("℃")));
            // Picks from the four phase buttons: the outlet of the first circuit (k = 0, j = 2) is
            // 1, and the inlet of the second (k = 1, j = 1) is 2.
            unitRow->addWidget(phases[k * 2 + j - 1]);
            unitRow->addStretch(1);
            g->addLayout(unitRow, row++, 2);
        }
        g->addWidget(label(tr("单台压力降")), row, 0);
        g->addWidget(drops[k], row, 1);
        g->addWidget(label(tr("KPa")), row++, 2);
        g->addWidget(label(tr("工作压力：")), row, 0);
        g->addWidget(pressures[k], row, 1);
        g->addWidget(label(tr("MPa")), row++, 2);
        g->addWidget(label(tr("污垢系数：")), row, 0);
        g->addWidget(foulings[k], row, 1);
        g->addWidget(label(tr("㎡.℃/W")), row++, 2);
        for (std::size_t p = 0; p < propertyEdits.size(); ++p) {
            g->addWidget(label(tr(properties[p].label)), row, 0);
            g->addWidget(k == 0 ? propertyEdits[p].first : propertyEdits[p].second, row, 1);
            g->addWidget(label(tr(properties[p].unit)), row++, 2);
        }
        // The empty row below the last one takes up spare height, so the rows above stay together
        // at the top.
        g->setRowStretch(row, 1);
        columns->addWidget(group);
    }

    // The right column: heat load, arrangement, units, LMTD, margin or the
    // heating estimate, the diagram and the commands.
    auto* right = new QVBoxLayout;
    columns->addLayout(right);
    auto* load = new QGroupBox(tr("热负荷"), this);
    auto* lg = new QGridLayout(load);
    lg->addWidget(m_conditionBoxes[static_cast<std::size_t>(Quantity::HeatLoad)], 0, 0);
    lg->addWidget(m_conditionEdits[static_cast<std::size_t>(Quantity::HeatLoad)], 0, 1);
    lg->addWidget(label(tr("KW")), 0, 2);
    m_marginLabel = idLabel("1094", tr("裕度"));
    m_marginUnit = idLabel("1095", tr("%"));
    m_openEstimate = new CColorButton(tr("》"), this);
    m_openEstimate->setObjectName(QStringLiteral("1027"));
    m_openEstimate->setAutoDefault(false);
    m_openEstimate->setToolTip(tr("供暖面积估算"));
    // Row 1 holds the margin, rows 2 and 3 the heating estimate. Both sets are always in the grid,
    // and setEstimateShown() decides which one is visible.
    lg->addWidget(m_marginLabel, 1, 0);
    lg->addWidget(m_margin, 1, 1);
    lg->addWidget(m_marginUnit, 1, 2);
    lg->addWidget(m_openEstimate, 1, 3);
    m_areaLabel = idLabel("1093", tr("供暖面积"));
    m_buildingType = new QComboBox(this);
    m_buildingType->setObjectName(QStringLiteral("1069"));
    for (const BuildingType& t : kBuildingTypes)
        m_buildingType->addItem(sheet::engineText(t.name), QString::fromUtf8(t.name));
    // Qt selects the first entry added to an empty list; this clears that choice, so no building
    // type is assumed.
    m_buildingType->setCurrentIndex(-1);
    // The list shows the types in the interface language; the case holds the
    // type's own name.
    m_controls.bind(
        "buildingType", m_buildingType,
        [this] {
            // With nothing chosen the result is empty text, as this list cannot be typed in. In
            // the other direction a name that the list lacks makes findData() return -1, which
            // clears the choice.
            return m_buildingType->currentIndex() >= 0 ? m_buildingType->currentData().toString()
                                                       : m_buildingType->currentText();
        },
        [this](const QString& t) { m_buildingType->setCurrentIndex(m_buildingType->findData(t)); });
    m_closeEstimate = new CColorButton(tr("《"), this);
    m_closeEstimate->setObjectName(QStringLiteral("1028"));
    m_closeEstimate->setAutoDefault(false);
    lg->addWidget(m_areaLabel, 2, 0);
    lg->addWidget(m_area, 2, 1);
    // No member keeps this label: setEstimateShown() finds it by its object name, so the name must
    // be the same in both places.
    auto* areaUnit = idLabel("areaUnit", tr("㎡"));
    lg->addWidget(areaUnit, 2, 2);
    lg->addWidget(m_buildingType, 3, 0, 1, 3);
    lg->addWidget(m_closeEstimate, 3, 3);
    right->addWidget(load);
    connect(m_openEstimate, &QPushButton::clicked, this, &CHeatBalanceDlg::openEstimate);
    connect(m_closeEstimate, &QPushButton::clicked, this, &CHeatBalanceDlg::closeEstimate);

    auto* arrangement = new QGroupBox(tr("等流程流向"), this);
    auto* ag = new QHBoxLayout(arrangement);
    m_coCurrent = new QRadioButton(tr("顺流"), this);
    m_coCurrent->setObjectName(QStringLiteral("1003"));
    m_counterCurrent = new QRadioButton(tr("逆流"), this);
    m_counterCurrent->setObjectName(QStringLiteral("1004"));
    ag->addWidget(m_coCurrent);
    ag->addWidget(m_counterCurrent);
    ag->addStretch(1);
    connect(m_coCurrent, &QRadioButton::clicked, this, [this] { m_diagram->update(); });
    // The arrangement is no bound field: the session takes the radio's state.
    connect(m_coCurrent, &QRadioButton::toggled, this, [this](bool on) { m_session.setCoCurrent(on); });
    // Needs no toggled handler of its own: the two radios exclude each other, so choosing this one
    // unchecks the other, whose toggled signal passes false to the session.
    connect(m_counterCurrent, &QRadioButton::clicked, this, [this] { m_diagram->update(); });
    right->addWidget(arrangement);

    auto* units = new QGridLayout;
    units->addWidget(label(tr("串联台数")), 0, 0);
    units->addWidget(series, 0, 1);
    units->addWidget(label(tr("台")), 0, 2);
    units->addWidget(label(tr("并联台数")), 1, 0);
    units->addWidget(parallel, 1, 1);
    units->addWidget(label(tr("台")), 1, 2);
    units->addWidget(label(tr("对数温差")), 2, 0);
    units->addWidget(lmtd, 2, 1);
    units->addWidget(label(tr("℃")), 2, 2);
    right->addLayout(units);

    m_diagram = new DiagramBox(tr("温度示意图"), this, this);
    m_diagram->setObjectName(QStringLiteral("1096"));
    // The diagram is drawn at fixed coordinates reaching to x = 120 and y = 118, so a smaller box
    // would cut it off.
    m_diagram->setMinimumSize(140, 132);
    right->addWidget(m_diagram);
    right->addStretch(1);

    auto* balance = new CColorButton(tr("热平衡"), this);
    balance->setObjectName(QStringLiteral("1108"));
    balance->setAutoDefault(false);
    auto* calc = new CColorButton(tr("计算"), this);
    calc->setObjectName(QStringLiteral("1092"));
    // Enter presses this button from any edit. The dialog's other push buttons have autoDefault
    // switched off, or the one holding the focus would take the key instead.
    calc->setDefault(true);
    auto* closeButton = new CColorButton(tr("关闭"), this);
    closeButton->setObjectName(QStringLiteral("1"));
    closeButton->setAutoDefault(false);
    for (QPushButton* b : {static_cast<QPushButton*>(balance), static_cast<QPushButton*>(calc),
                           static_cast<QPushButton*>(closeButton)}) {
        b->setMinimumSize(80, 28);
        right->addWidget(b);
    }
    connect(balance, &QPushButton::clicked, this, [this] { heatBalance(); });
    connect(calc, &QPushButton::clicked, this, [this] { calculate(); });
    connect(closeButton, &QPushButton::clicked, this, &CHeatBalanceDlg::closeDialog);

    // Comes after the widgets of both sets exist, since it sets the visibility of each.
    setEstimateShown(false);
    // Comes after the last bind call, so that the complete set of fields is there to be put in
    // order.
    m_controls.bindInExchangeOrder(m_session.balance());
}

void CHeatBalanceDlg::initialise()
{
    data::SqlReferenceData reference(m_source);
    m_session.open(reference);
    m_coCurrent->setChecked(false);
    // A radio emits toggled only when its state changes, and the co-current one was never checked,
    // so setCoCurrent() is not called here. The dialog relies on the session starting out as
    // counter-current.
    m_counterCurrent->setChecked(true);
    // An edit is writable exactly when its condition is ticked; onCondition() keeps the same rule
    // on later clicks.
    for (int q = 0; q < kQuantityCount; ++q) {
        const bool ticked = m_session.conditions()[static_cast<Quantity>(q)];
        m_conditionBoxes[static_cast<std::size_t>(q)]->setChecked(ticked);
        m_conditionEdits[static_cast<std::size_t>(q)]->setReadOnly(!ticked);
    }
    showMediumRange(0);
    showMediumRange(1);
}

// A false result means that the session did not accept the input; closeDialog() then leaves the
// dialog open.
bool CHeatBalanceDlg::commit()
{
    return m_session.commit();
}

void CHeatBalanceDlg::refresh()
{
    m_session.show();
}

// Qt has already flipped the box when this runs, but the session has the last word: the box is set
// again from its conditions, which undoes a click it did not accept. The edit's lock changes only
// when the outcome is Ticked or Unticked.
void CHeatBalanceDlg::onCondition(Quantity q)
{
    const auto i = static_cast<std::size_t>(q);
    const ConditionOutcome outcome = m_session.clickCondition(q);
    m_conditionBoxes[i]->setChecked(m_session.conditions()[q]);
    if (outcome == ConditionOutcome::Ticked)
        m_conditionEdits[i]->setReadOnly(false);
    else if (outcome == ConditionOutcome::Unticked)
        m_conditionEdits[i]->setReadOnly(true);
}

void CHeatBalanceDlg::fillFromSheet(const SheetData& sheet)
{
    // The dialog's own values first (the company chosen in its list), then
    // the sheet's over them.
    commit();
    HeatBalanceCase& c = m_session.balance();
    FillBalanceFromSheet(sheet, c);
    // Taken before the media are loaded and written back to the case after them, so the phase of
    // the sheet holds whatever the loading does to it.
    const bool vapour = c.inletPhase1 == kPhaseCodeGas;
    // Each medium chosen as the list chooses it: 水 is its first entry, any
    // other name is added and selected as an adopted one; its samples load.
    for (int k = 0; k < 2; ++k) {
        const QString name = qText(k == 0 ? c.mediumName1 : c.mediumName2);
        QComboBox* combo = m_medium[static_cast<std::size_t>(k)];
        int i = combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // Position 1 is the 其它 entry, which makes loadMedium() open the medium editor. A sheet
        // whose medium has that very name therefore gets a new entry at the end; in a fresh list
        // of two that is position 2.
        if (i < 0 || i == 1) {
            combo->addItem(name);
            i = combo->count() - 1;
        }
        combo->setCurrentIndex(i);
        // Called directly, because selecting an entry in code does not trigger the list's handler.
        loadMedium(k);
    }
    // The button's text tells which look is on screen now, so colours and font are touched only
    // when the phase really differs.
    if (vapour != (m_inletPhase1->text() == tr("气态")))
        showInletPhase1(vapour);
    c.inletPhase1 = vapour ? kPhaseCodeGas : kPhaseCodeLiquid;
    // Comes last, so that the widgets show the sheet's values and the phase restored above.
    refresh();
}

void CHeatBalanceDlg::onInletPhase1()
{
    showInletPhase1(m_session.clickInletPhase1() == kPhaseCodeGas);
}

// Changes the look only: the phase in the case is set by the callers, through the session on a
// click or directly when a sheet is filled in.
void CHeatBalanceDlg::showInletPhase1(bool vapour)
{
    if (vapour) {
        m_inletPhase1->setText(tr("气态"));
        // Red on blue marks the steam pressure; a light red in bold keeps the
        // number readable on the blue.
        QPalette p = m_workingPressure1->palette();
        p.setColor(QPalette::Text, QColor(255, 184, 184));
        p.setColor(QPalette::Base, QColor(0, 0, 255));
        m_workingPressure1->setPalette(p);
        QFont bold = m_workingPressure1->font();
        bold.setBold(true);
        m_workingPressure1->setFont(bold);
    } else {
        m_inletPhase1->setText(tr("液态"));
        // An empty palette drops the edit's own colours, and it takes those of its parent again;
        // no earlier palette has to be remembered. The font is changed from its present state, so
        // family and size stay.
        m_workingPressure1->setPalette(QPalette());
        QFont normal = m_workingPressure1->font();
        normal.setBold(false);
        m_workingPressure1->setFont(normal);
    }
    update();
}

// Shows either the margin or the estimate, never both. The hidden edits stay bound to their
// fields.
void CHeatBalanceDlg::setEstimateShown(bool shown)
{
    m_marginLabel->setVisible(!shown);
    m_margin->setVisible(!shown);
    m_marginUnit->setVisible(!shown);
    m_openEstimate->setVisible(!shown);
    m_areaLabel->setVisible(shown);
    m_area->setVisible(shown);
    m_buildingType->setVisible(shown);
    m_closeEstimate->setVisible(shown);
    if (auto* unit = findChild<QLabel*>(QStringLiteral("areaUnit")))
        unit->setVisible(shown);
}

void CHeatBalanceDlg::openEstimate()
{
    setEstimateShown(true);
}

void CHeatBalanceDlg::closeEstimate()
{
    // The session can refuse to close the estimate, and its fields then stay visible.
    if (!m_session.closeEstimate())
        return;
    setEstimateShown(false);
}

// Finds the medium's name in one of three ways: from the editor, from the chosen entry, or, with
// no entry selected, from the case. It then has the session load that medium for the circuit, 0
// being the hot side.
void CHeatBalanceDlg::loadMedium(int circuit)
{
    QComboBox* combo = m_medium[circuit];
    // A reference into the case, so after the editor closes it still gives the present name; what
    // is passed on for loading is a copy.
    const std::string& current = circuit == 0 ? m_session.balance().mediumName1 : m_session.balance().mediumName2;
    std::string name;
    bool refreshAfter = false;
    // Tests the position, not the text, because the entry's text is translated.
    if (combo->currentIndex() == 1) {
        CMediumDlg editor(m_source, this);
        editor.exec();
        if (editor.adopted()) {
            name = editor.mediumName().toStdString();
            combo->addItem(editor.mediumName());
            combo->setCurrentIndex(combo->count() - 1);
        } else {
            // The editor was left without adopting a medium, so the case keeps its name while the
            // list still shows 其它. A refresh puts the name back: at once for circuit 0, after
            // loading for circuit 1.
            name = current;
            if (circuit == 0)
                refresh();
            else
                refreshAfter = true;
        }
    } else if (combo->currentIndex() >= 0) {
        name = combo->itemText(combo->currentIndex()).toStdString();
    } else {
        name = current;
    }
    // Reached on each path, also after an editor that adopted nothing, so the samples are read
    // again from the data source.
    data::SqlReferenceData reference(m_source);
    m_session.loadMedium(circuit, name, reference);
    showMediumRange(circuit);
    if (refreshAfter)
        refresh();
}

void CHeatBalanceDlg::showMediumRange(int circuit)
{
    const HeatBalanceCase& c = m_session.balance();
    QLabel* range = m_mediumRange[static_cast<std::size_t>(circuit)];
    if (circuit == 0) {
        range->setText(liquidRangeText({c.liquidTempMin1, c.liquidTempMax1}));
        const QString vapour = vapourRangeText({c.gasPressureMin1, c.gasPressureMax1}, {c.gasTempMin1, c.gasTempMax1});
        // An empty vapour range clears the tooltip, or the range of the previous medium would
        // remain. Only circuit 0 has one, as it is the circuit whose inlet can be switched to
        // vapour.
        range->setToolTip(vapour.isEmpty() ? QString() : tr("气态：") + vapour);
    } else {
        range->setText(liquidRangeText({c.liquidTempMin2, c.liquidTempMax2}));
    }
}

bool CHeatBalanceDlg::heatBalance()
{
    const std::optional<BalanceResult> r = m_session.heatBalance();
    if (!r)
        return false;
    // A balance that reached the final checks without being done redraws the diagram too, although
    // the method then returns false: the case may have changed by that point.
    if (r->reachedFinalChecks || r->done)
        m_diagram->update();
    return r->done;
}

bool CHeatBalanceDlg::calculate()
{
    // Without a result nothing has been handed over, and the dialog stays on screen as it is.
    std::optional<SelectionCase> handed = Calculate(m_session, static_cast<std::int64_t>(std::time(nullptr)));
    if (!handed)
        return false;
    // The title block of the last sheet generated; the date stays today's.
    recallTitleBlock(*handed);
    showMinimized();
    // The window has no parent, so Qt does not delete it with this dialog. The case is moved into
    // it, so anything to be added, such as the title block, must be added before this line. Each
    // successful calculation opens another window, and m_selection refers to the latest.
    auto* selection = new CSelectionDlg(std::move(*handed), m_source, m_view, nullptr);
    // Without an owner, it opens on the screen of this dialog.
    selection->setScreen(screen());
    m_selection = selection;
    selection->show();
    return true;
}

// Hides the dialog instead of destroying it, so the case and the inputs are still there when it is
// shown again.
void CHeatBalanceDlg::closeDialog()
{
    if (commit())
        hide();
}

// Draws in fixed pixel coordinates of the box: the two axes with their arrowheads first, then the
// hot line and the cold line. The two inlet temperatures set the vertical scale.
void CHeatBalanceDlg::paintDiagram(QPainter& painter) const
{
    const HeatBalanceCase& c = m_session.balance();
    painter.setPen(QPen());
    painter.drawLine(20, 15, 17, 20);
    painter.drawLine(20, 15, 23, 20);
    painter.drawLine(20, 15, 20, 115);
    painter.drawLine(20, 115, 120, 115);
    painter.drawLine(120, 115, 115, 112);
    painter.drawLine(120, 115, 115, 118);
    // An inlet of 0 counts as not given, and only the axes appear.
    if (c.inletTemp1 == 0 || c.inletTemp2 == 0)
        return;
    const int a = static_cast<int>(c.inletTemp1);
    const int b = static_cast<int>(c.inletTemp2);
    // Compares whole degrees because the scale divides by a - b: inlets of 90.2 and 90.7 both
    // become 90 and would divide by zero.
    if (a == b)
        return;
    // Maps the hot inlet to y = 35 and the cold inlet to y = 105. With inlets of 95 and 70, a
    // temperature of 80 lands at 35 + 15 * 70 / 25 = 77. Multiplying before the integer division
    // keeps the precision. Nothing is clamped, so a temperature outside the two inlets falls
    // outside that band.
    const auto y = [a, b](float temperature) { return 35 + (a - static_cast<int>(temperature)) * 70 / (a - b); };
    const TemperatureProfile steam = BalanceProfile(c);
    if (steam.valid && steam.condensing) {
        // Condensing steam: the saturation temperature marked (in yellow,
        // which reads on the dialog's blue), the hot line through it at the
        // heats of its superheat, condensation and subcooling (the inlet on
        // the left, as the schematic draws it).
        const int ts = y(steam.saturationTemp);
        painter.setPen(QPen(QColor(255, 230, 0), 1, Qt::DashLine));
        painter.drawLine(22, ts, 118, ts);
        QPolygon hot;
        // The heat runs from right to left: 0 is at x = 110, a quarter of the duty at 90 and the
        // full duty at 30. The division relies on a valid profile having a duty other than zero.
        for (const ProfilePoint& p : steam.hot)
            hot << QPoint(110 - static_cast<int>(80 * p.heat / steam.duty), y(p.temperature));
        painter.setPen(QPen(QColor(255, 0, 0), 2, Qt::SolidLine));
        painter.drawPolyline(hot);
        QFont small = painter.font();
        // Set in pixels and not in points, because the text must fit a rectangle 12 pixels high,
        // just above the dashed line, at any screen resolution.
        small.setPixelSize(10);
        painter.setFont(small);
        painter.setPen(QColor(255, 230, 0));
        painter.drawText(QRect(24, ts - 14, 94, 12), Qt::AlignRight | Qt::AlignVCenter,
                         tr("饱和 %1 ℃").arg(QString::number(steam.saturationTemp, 'f', 1)));
    } else {
        // Without condensing steam the hot side is one straight line; its start at y = 35 is what
        // y() gives for the hot inlet.
        painter.setPen(QPen(QColor(255, 0, 0), 2, Qt::SolidLine));
        painter.drawLine(30, 35, 110, y(c.outletTemp1));
    }
    painter.setPen(QPen(QColor(0, 0, 255), 2, Qt::SolidLine));
    // The cold line starts at y = 105, its inlet: on the left beside the hot inlet in co-current
    // flow, on the right in counter-current flow. The radio is read directly, as the arrangement
    // is not a bound field.
    if (m_coCurrent->isChecked())
        painter.drawLine(30, 105, 110, y(c.outletTemp2));
    else
        painter.drawLine(110, 105, 30, y(c.outletTemp2));
}

}  // namespace kordel::gui
