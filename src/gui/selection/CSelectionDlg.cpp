/*
 * Puts a window around m_session, which holds the selection case and does the calculating. The
 * constructor first builds the widgets and binds them to named fields of the case, then opens the
 * session, because the later steps use those widgets. Commands go to the session, and its answers
 * decide which controls are shown, whether a temperature profile is available and what the method
 * returns. The automatic design differs: a worker thread ranks the models while a nested event
 * loop keeps the windows alive, and the ranking is kept in m_ranked for the results list. Taking a
 * row from that list feeds the design back into the session and returns the dialog to its compact
 * form.
 */
#include "gui/selection/CSelectionDlg.h"

#include "common/Display.h"
#include "data/SqlReferenceData.h"
#include "gui/app/Resources.h"
#include "gui/app/ScreenFit.h"
#include "gui/controls/FieldRefusal.h"
#include "gui/controls/CColorButton.h"
#include "gui/controls/WidgetControls.h"
#include "gui/selection/CProfileWnd.h"
#include "selection/CheckProfile.h"
#include "sheet/ProfileRenderer.h"
#include "gui/controls/CListCtrlCl.h"
#include "gui/selection/TitleBlockMemory.h"
#include "gui/sheet/CCorvaneView.h"
#include "selection/Check.h"
#include "selection/Design.h"
#include "selection/Ranking.h"
#include "selection/SelectionFields.h"
#include "selection/SelectionHandlers.h"
#include "selection/SelectionOpening.h"
#include "selection/SelectionSession.h"

#include "sheet/Language.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QEventLoop>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

namespace kordel::gui {

namespace {

// The results of 自动设计: the program's list control, read only; a double
// click takes the design as OK does.
class ResultsList : public CListCtrlCl {
public:
    using CListCtrlCl::CListCtrlCl;
    // May be left empty; the double-click handler tests it before the call.
    std::function<void()> onDoubleClick;

    // Tall enough for every row; the dialog gives it what its screen leaves
    // and the list scrolls the rest. Its width follows the main area's.
    QSize sizeHint() const override
    {
        // Only the height asks for room. The width is the bare minimum, so long rows do not widen
        // the dialog when setCompact() reads the layout's hints.
        QSize hint(minimumSizeHint().width(), 0);
        // Room for the horizontal scroll bar is counted whether or not it is showing, so that its
        // appearance does not cover the last row.
        int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                     horizontalScrollBar()->sizeHint().height();
        for (int r = 0; r < rowCount(); ++r)
            height += rowHeight(r);
        // The minimum set in build() still holds for a short list: if frame, header, scroll bar
        // and one row come to 70, the hint is 110.
        hint.setHeight(std::max(height, minimumHeight()));
        return hint;
    }

protected:
    // The base handler finishes before the callback, because the callback runs takeResult(), which
    // may hide this list.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QTableWidget::mouseDoubleClickEvent(event);
        if (onDoubleClick)
            onDoubleClick();
    }
};

QString qText(const std::string& s)
{
    return QString::fromStdString(s);
}

QLabel* label(const QString& t, QWidget* parent)
{
    auto* l = new QLabel(t, parent);
    return l;
}

// Gives the calendar day in local time. The tm fields count years from 1900 and months from 0, so
// tm_year 124, tm_mon 0, tm_mday 5 becomes 2024-01-05.
QDate dateOf(std::int64_t seconds)
{
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// Replaces the day and keeps the local time of day of the given moment: 14:30 on 5 January with
// the date 9 July gives 14:30 on 9 July. dateOf() is its counterpart for display.
std::int64_t withDate(std::int64_t seconds, const QDate& d)
{
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    tm.tm_year = d.year() - 1900;
    tm.tm_mon = d.month() - 1;
    tm.tm_mday = d.day();
    // Minus one lets mktime decide whether summer time applies on the new day. With the flag of
    // the old day kept, a move from January to July could shift the time by an hour.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

}  // namespace

// The callbacks given to the members capture this and run later. Those for the date use m_date,
// which does not exist until build() has run, so nothing may exchange the fields before that.
CSelectionDlg::CSelectionDlg(SelectionCase handedOver, data::DataSource source, CCorvaneView* view, QWidget* parent)
    : QDialog(parent),
      m_source(std::move(source)),
      m_view(view),
      m_dialogs(this),
      m_controls([this](QLineEdit* edit, const QString& label, FieldKind kind) {
          refuseField(this, edit,
                      kind == FieldKind::Whole ? tr("请输入一个整数：%1").arg(label) : tr("请输入一个数字：%1").arg(label));
      }),
      m_session(std::move(handedOver), m_controls, m_dialogs,
                [this](const std::exception& e) { QMessageBox::warning(this, tr("警告"), QString::fromUtf8(e.what())); })
{
    initResources();
    setObjectName(QStringLiteral("131"));
    setWindowTitle(tr("计算"));
    // close() therefore destroys the object, while hide() and showMinimized() keep it. Code that
    // lets events run must expect the dialog to be gone afterwards, as autoDesign() does.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    keepOnScreen(this);
    // The held value is passed in because the control knows only a day; withDate() keeps the time
    // of day from it.
    m_controls.readDate = [this](std::int64_t held) { return withDate(held, m_date->date()); };
    m_controls.writeDate = [this](std::int64_t seconds) { m_date->setDate(dateOf(seconds)); };
    build();
    initialise();
}

// Creates a number field and binds it in one step, so each field made here takes part in the
// exchange with the case. The id becomes the object name, and the label is kept with the binding
// to name the field to the user.
QLineEdit* CSelectionDlg::numberEdit(const char* id, const char* field, const QString& label, bool readOnly)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(id));
    e->setReadOnly(readOnly);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(90);
    m_controls.bindEdit(field, e, fieldName(label));
    return e;
}

// Widgets are bound to their case fields as they are created, and the exchange order is set once
// at the end. The layouts take over the widgets, so the parent given at creation is only
// provisional.
void CSelectionDlg::build()
{
    // The main area stands in two columns, so that the dialog with its
    // results list fits a laptop screen: plate, counts and title block on
    // the left, the results on the right; the commands below both.
    auto* top = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    top->addLayout(body);

    // Plate model and materials.
    auto* plate = new QGroupBox(tr("板片"), this);
    auto* pg = new QGridLayout(plate);
    m_model = new QComboBox(this);
    m_model->setObjectName(QStringLiteral("1070"));
    m_model->setEditable(true);
    // Typed text is accepted as the current text but not added to the entries, so the list keeps
    // only what was loaded into it. selectedModel() relies on the difference.
    m_model->setInsertPolicy(QComboBox::NoInsert);
    m_controls.bindList("modelName", m_model);
    pg->addWidget(label(tr("型号"), this), 0, 0);
    pg->addWidget(m_model, 0, 1, 1, 3);
    auto* corrugated = new QGroupBox(tr("波纹板"), this);
    auto* cg = new QGridLayout(corrugated);
    m_plateMaterial = new QComboBox(this);
    m_plateMaterial->setObjectName(QStringLiteral("1015"));
    m_plateMaterial->setEditable(true);
    m_plateMaterial->setInsertPolicy(QComboBox::NoInsert);
    m_controls.bindList("plateMaterial", m_plateMaterial);
    cg->addWidget(label(tr("材料"), this), 0, 0);
    cg->addWidget(m_plateMaterial, 0, 1);
    cg->addWidget(label(tr("厚度"), this), 1, 0);
    cg->addWidget(numberEdit("1025", "plateThickness", tr("厚度")), 1, 1);
    cg->addWidget(label(tr("mm"), this), 1, 2);
    pg->addWidget(corrugated, 1, 0, 1, 2);
    auto* gasket = new QGroupBox(tr("密封胶垫"), this);
    auto* gg = new QGridLayout(gasket);
    m_gasket = new QComboBox(this);
    m_gasket->setObjectName(QStringLiteral("1016"));
    m_gasket->setEditable(true);
    m_gasket->setInsertPolicy(QComboBox::NoInsert);
    m_controls.bindList("gasketMaterial", m_gasket);
    // The upper-case style: what is typed is shown in upper case.
    connect(m_gasket, &QComboBox::editTextChanged, this, [this](const QString& t) {
        // Setting the text raises the same signal again, and the comparison ends the recursion:
        // "nbr" is replaced by "NBR", the second call finds nothing to change and stops.
        const QString upper = QString::fromStdString(UpperCaseAscii(t.toStdString()));
        if (upper != t)
            m_gasket->setEditText(upper);
    });
    gg->addWidget(label(tr("材料"), this), 0, 0);
    gg->addWidget(m_gasket, 0, 1);
    gg->addWidget(label(tr("允许温度"), this), 1, 0);
    m_gasketTemperature = numberEdit("1026", "gasketAllowedTemperature", tr("允许温度"));
    gg->addWidget(m_gasketTemperature, 1, 1);
    gg->addWidget(label(tr("℃"), this), 1, 2);
    pg->addWidget(gasket, 1, 2, 1, 2);
    left->addWidget(plate);

    // Plate counts, passes, channel arrangement, property correction.
    auto* counts = new QGroupBox(tr("板片数"), this);
    auto* kg = new QGridLayout(counts);
    m_high = numberEdit("1018", "plateCountHigh", tr("板片数（高）"));
    m_medium = numberEdit("1019", "plateCountMedium", tr("板片数（中）"));
    m_low = numberEdit("1020", "plateCountLow", tr("板片数（低）"));
    m_highLabel = label(tr("高"), this);
    m_lowLabel = label(tr("低"), this);
    kg->addWidget(m_highLabel, 0, 0);
    kg->addWidget(m_high, 0, 1);
    kg->addWidget(label(tr("中"), this), 1, 0);
    kg->addWidget(m_medium, 1, 1);
    kg->addWidget(m_lowLabel, 2, 0);
    kg->addWidget(m_low, 2, 1);
    auto* passes = new QGroupBox(tr("流程数"), this);
    auto* ng = new QGridLayout(passes);
    ng->addWidget(label(tr("回路一"), this), 0, 0);
    ng->addWidget(numberEdit("1013", "passes1", tr("流程数（回路一）")), 0, 1);
    ng->addWidget(label(tr("回路二"), this), 1, 0);
    ng->addWidget(numberEdit("1014", "passes2", tr("流程数（回路二）")), 1, 1);
    auto* channels = new QGroupBox(tr("不等截面流道："), this);
    auto* chg = new QGridLayout(channels);
    // Both buttons end up in the same group box and so exclude each other. Listening to the first
    // is enough: choosing the second unchecks it and passes false to the session.
    m_wide1 = new QRadioButton(tr("宽流道在回路一"), this);
    m_wide1->setObjectName(QStringLiteral("1052"));
    m_wide2 = new QRadioButton(tr("宽流道在回路二"), this);
    m_wide2->setObjectName(QStringLiteral("1053"));
    // The radio buttons are no bound field: the session takes their state.
    connect(m_wide1, &QRadioButton::toggled, this, [this](bool on) { m_session.setWideOnCircuit1(on); });
    m_landscape = new QLabel(this);
    m_landscape->setObjectName(QStringLiteral("1112"));
    m_landscape->setPixmap(QPixmap(QStringLiteral(":/kordel/landscape.png")));
    chg->addWidget(m_wide1, 0, 0);
    chg->addWidget(m_wide2, 1, 0);
    // The picture covers the same two grid rows as the radio buttons, so the code that shows one
    // hides the other; takeResult() switches them together.
    chg->addWidget(m_landscape, 0, 0, 2, 1, Qt::AlignCenter);
    auto* correction = new QGroupBox(tr("物性修正系数"), this);
    auto* rg = new QGridLayout(correction);
    auto* factor = new QLabel(this);
    factor->setObjectName(QStringLiteral("152"));
    factor->setPixmap(QPixmap(QStringLiteral(":/kordel/viscosity-factor.png")));
    rg->addWidget(factor, 0, 0, 1, 2);
    rg->addWidget(label(tr("回路一"), this), 1, 0);
    rg->addWidget(numberEdit("1119", "propertyCorrection1", tr("物性修正系数（回路一）")), 1, 1);
    rg->addWidget(label(tr("回路二"), this), 2, 0);
    rg->addWidget(numberEdit("1120", "propertyCorrection2", tr("物性修正系数（回路二）")), 2, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(counts);
    middle->addWidget(passes);
    middle->addWidget(channels);
    middle->addWidget(correction);
    left->addLayout(middle);

    // Results.
    auto* results = new QGroupBox(tr("计算结果"), this);
    auto* xg = new QGridLayout(results);
    // The lambda below captures this counter by reference and advances it. The hand-made row for
    // the provided area has to advance it too, or the margin row would land on top of it.
    int row = 0;
    const auto resultRow = [&](const QString& name, const char* id, const char* field, const QString& unit, bool readOnly) {
        xg->addWidget(label(name, this), row, 0);
        QLineEdit* e = numberEdit(id, field, name, readOnly);
        xg->addWidget(e, row, 1);
        xg->addWidget(label(unit, this), row, 2);
        ++row;
        return e;
    };
    resultRow(tr("对数平均温差"), "1066", "lmtd", tr("℃"), true);
    resultRow(tr("传热系数（污）"), "1071", "kFouled", tr("W/.㎡.℃"), true);
    resultRow(tr("传热系数（洁）"), "1072", "kClean", tr("W/.㎡.℃"), true);
    resultRow(tr("计算面积"), "1073", "requiredArea", tr("㎡"), true);
    resultRow(tr("换热面积"), "1074", "exchangeArea", tr("㎡"), true);
    xg->addWidget(label(tr("提供面积"), this), row, 0);
    m_providedArea = new QLineEdit(this);
    m_providedArea->setObjectName(QStringLiteral("1080"));
    m_providedArea->setAlignment(Qt::AlignRight);
    m_controls.bindEdit("providedArea", m_providedArea, tr("提供面积"));
    xg->addWidget(m_providedArea, row, 1);
    xg->addWidget(label(tr("㎡"), this), row, 2);
    ++row;
    // The margin is kept as a member because onMarginEdited() restores its text and cursor.
    m_margin = resultRow(tr("裕度"), "1068", "margin", tr("%"), false);
    // textEdited reports typing only, not setText(). The handler can therefore rewrite this field,
    // and a refresh can fill it, without starting another margin calculation.
    connect(m_margin, &QLineEdit::textEdited, this, &CSelectionDlg::onMarginEdited);
    auto* flow = new QGroupBox(tr("流速与压降"), this);
    auto* fg = new QGridLayout(flow);
    fg->addWidget(label(tr("回路一："), this), 0, 1, Qt::AlignCenter);
    fg->addWidget(label(tr("回路二："), this), 0, 2, Qt::AlignCenter);
    // Makes one row with the same quantity for both circuits. The circuit is added to the bound
    // label, since the two fields share one visible caption and could not be told apart by it.
    const auto pair = [&](int r, const QString& name, const char* id1, const char* f1, const char* id2, const char* f2,
                          const QString& unit) {
        fg->addWidget(label(name, this), r, 0);
        const QString base = fieldName(name);
        fg->addWidget(numberEdit(id1, f1, tr("%1（回路一）").arg(base), true), r, 1);
        fg->addWidget(numberEdit(id2, f2, tr("%1（回路二）").arg(base), true), r, 2);
        fg->addWidget(label(unit, this), r, 3);
    };
    pair(1, tr("板间流速："), "1075", "channelVelocity1", "1077", "channelVelocity2", tr("m/s"));
    pair(2, tr("管中流速："), "1076", "portVelocity1", "1078", "portVelocity2", tr("m/s"));
    pair(3, tr("压力降："), "1079", "pressureDrop1", "1004", "pressureDrop2", tr("KPa"));
    // Row 4 holds nothing and takes the spare height, which keeps the three rows above it together
    // at the top.
    fg->setRowStretch(4, 1);
    right->addWidget(results);
    right->addWidget(flow, 1);

    // Title block of the sheet.
    auto* title = new QGroupBox(tr("计算书"), this);
    auto* tg = new QGridLayout(title);
    const auto textEdit = [this](const char* id, const char* field) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(id));
        m_controls.bindEdit(field, e);
        return e;
    };
    m_designUnit = textEdit("1028", "designUnit");
    m_designer = textEdit("1029", "designer");
    m_customer = textEdit("1033", "customer");
    m_project = textEdit("1030", "project");
    m_documentNumber = textEdit("1031", "documentNumber");
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("1117"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_frame = new QComboBox(this);
    m_frame->setObjectName(QStringLiteral("1000"));
    // The visible text may be translated, while the raw entry goes along as item data. The binding
    // below reads and searches by that data: no selection reads as an empty text, and a text not
    // among the entries makes findData() return -1, which clears the selection.
    for (const char* entry : kFrameTypes)
        m_frame->addItem(sheet::engineText(entry), QString::fromUtf8(entry));
    // The frame list shows its entries in the interface language; the case
    // holds the entry's own text.
    m_controls.bind(
        "frameType", m_frame,
        [this] { return m_frame->currentIndex() >= 0 ? m_frame->currentData().toString() : QString(); },
        [this](const QString& t) { m_frame->setCurrentIndex(m_frame->findData(t)); });
    m_remarks = new QPlainTextEdit(this);
    m_remarks->setObjectName(QStringLiteral("1126"));
    m_remarks->setMaximumHeight(70);
    m_controls.bind(
        "remarks", nullptr, [this] { return m_remarks->toPlainText(); },
        [this](const QString& t) { m_remarks->setPlainText(t); });
    tg->addWidget(label(tr("设计单位"), this), 0, 0);
    tg->addWidget(m_designUnit, 0, 1);
    tg->addWidget(label(tr("设计人"), this), 0, 2);
    tg->addWidget(m_designer, 0, 3);
    tg->addWidget(label(tr("用户"), this), 1, 0);
    tg->addWidget(m_customer, 1, 1);
    tg->addWidget(label(tr("项目"), this), 1, 2);
    tg->addWidget(m_project, 1, 3);
    tg->addWidget(label(tr("编号"), this), 2, 0);
    tg->addWidget(m_documentNumber, 2, 1);
    tg->addWidget(label(tr("日期"), this), 2, 2);
    tg->addWidget(m_date, 2, 3);
    tg->addWidget(label(tr("框架"), this), 3, 0);
    tg->addWidget(m_frame, 3, 1, 1, 3);
    tg->addWidget(label(tr("备注"), this), 4, 0, Qt::AlignTop);
    tg->addWidget(m_remarks, 4, 1, 1, 3);
    left->addWidget(title, 1);

    // Commands.
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* id, const QString& caption) {
        auto* b = new CColorButton(caption, this);
        b->setObjectName(QString::fromLatin1(id));
        b->setMinimumSize(96, 28);
        // In a QDialog a push button is an auto-default button unless told otherwise, and Enter in
        // a field would press it. keyPressEvent() drops Enter for the same result.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    connect(button("1091", tr("自动设计")), &QPushButton::clicked, this, &CSelectionDlg::autoDesign);
    connect(button("1106", tr("校验")), &QPushButton::clicked, this, &CSelectionDlg::check);
    connect(button("1107", tr("设计")), &QPushButton::clicked, this, &CSelectionDlg::design);
    m_profileButton = button("IDC_BUTTON_PROFILE", tr("温度曲线"));
    // Stays off until a check yields a valid profile; keepProfile() is what switches it
    // afterwards.
    m_profileButton->setEnabled(false);
    connect(m_profileButton, &QPushButton::clicked, this, &CSelectionDlg::showProfile);
    connect(button("1105", tr("生成计算单")), &QPushButton::clicked, this, &CSelectionDlg::generateSheet);
    connect(button("1", tr("取消")), &QPushButton::clicked, this, &CSelectionDlg::cancel);
    top->addLayout(buttons);

    // The separator marks the bottom of the compact dialog; the results of
    // 自动设计 lie below it.
    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("1114"));
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->hide();
    top->addWidget(m_separator);
    m_resultsArea = new QWidget(this);
    auto* ra = new QHBoxLayout(m_resultsArea);
    ra->setContentsMargins(0, 0, 0, 0);
    auto* resultsList = new ResultsList(m_resultsArea);
    m_results = resultsList;
    m_results->setObjectName(QStringLiteral("1113"));
    // The design of each model and the check of its pack: area (㎡), margin
    // (%), both pressure drops (kPa) and port velocities (m/s) as 校验 gives
    // them, in the units of the fields above; 备注 marks the wide channel,
    // the last column says why a pack is not to be ordered.
    const std::pair<QString, int> columns[] = {
        {tr("板片型号"), 0}, {tr("面积"), 48},   {tr("板片数量"), 98}, {tr("流程数"), 0},
        {tr("裕度"), 46},     {tr("压降1"), 52}, {tr("压降2"), 52},   {tr("管速1"), 52},
        {tr("管速2"), 52},   {tr("备注"), 100},  {tr("不宜选用的原因"), 170},
    };
    // autoDesign() fills the cells by number, so the order of the headings is fixed: 0 model, 1
    // area, 2 plate count, 3 passes, 4 margin, 5 and 6 pressure drops, 7 and 8 port velocities,
    // then note and reasons. A column inserted here means renumbering there.
    int column = 0;
    for (const auto& [heading, width] : columns)
        m_results->InsertColumn(column++, heading, CListCtrlCl::FormatLeft, m_results->headingWidth(heading, width));
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setShowGrid(true);
    m_results->horizontalHeader()->setStretchLastSection(true);
    // Set through the local pointer, whose type has the callback. Double click and the OK button
    // end in the same method.
    resultsList->onDoubleClick = [this] { takeResult(); };
    m_results->setMinimumHeight(110);
    ra->addWidget(m_results, 1);
    auto* ok = new CColorButton(tr("OK"), m_resultsArea);
    ok->setObjectName(QStringLiteral("1097"));
    ok->setAutoDefault(false);
    ok->setMinimumSize(96, 28);
    ra->addWidget(ok, 0, Qt::AlignBottom);
    connect(ok, &QPushButton::clicked, this, &CSelectionDlg::takeResult);
    top->addWidget(m_resultsArea, 1);

    // activated comes only from a choice by the user. Setting the index in code, as takeResult()
    // does, does not run these handlers, so a model is not selected twice.
    connect(m_model, &QComboBox::activated, this, [this](int i) { selectModel(m_model->itemText(i)); });
    connect(m_plateMaterial, &QComboBox::activated, this, &CSelectionDlg::onPlateMaterial);
    connect(m_gasket, &QComboBox::activated, this, &CSelectionDlg::onGasket);

    // Comes after all the bind calls above; a new field has to be bound before this line.
    m_controls.bindInExchangeOrder(m_session.selection());
}

// Checking the first radio button raises toggled, so the session starts with the wide channel on
// circuit 1, matching the control. Both buttons then stay hidden until a model or a taken design
// calls for them.
void CSelectionDlg::initialise()
{
    m_wide1->setChecked(true);
    m_wide1->hide();
    m_wide2->hide();
    data::SqlReferenceData reference(m_source);
    m_session.open(reference);
    setCompact(true);
    // Left, top and right of the window and the bottom of the separator.
    const QRect frame = frameGeometry();
    m_session.selection().compactRect = {frame.left(), frame.top(), frame.right(),
                                         frame.top() + m_separator->geometry().bottom()};
}

void CSelectionDlg::setCompact(bool compact)
{
    // The visibility has to change first and the layout has to be activated next, because the size
    // hints read below must already count or leave out the results area.
    m_resultsArea->setVisible(!compact);
    // As narrow as the controls allow and as tall as the layout asks (every
    // result row), within the available area of the screen.
    if (QLayout* l = layout())
        l->activate();
    fitIntoScreen(this, QSize(minimumSizeHint().width(), sizeHint().height()));
}

// isVisible() also needs the dialog itself to be on screen, so the answer is false while the
// dialog is hidden, even if the results area was opened.
bool CSelectionDlg::resultsShown() const
{
    return m_resultsArea->isVisible();
}

bool CSelectionDlg::wideOnCircuit1() const
{
    return m_session.wideOnCircuit1();
}

// False means the fields were not taken over. takeResult() and cancel() stop in that case, so the
// dialog stays open with what was typed.
bool CSelectionDlg::commit()
{
    return m_session.commit();
}

void CSelectionDlg::refresh()
{
    m_session.show();
}

// Returns a model only while the text equals the chosen entry. If entry "A10" was picked and then
// edited to "A10x", the index still points to "A10" but the texts differ, and the result is empty.
std::string CSelectionDlg::selectedModel() const
{
    const int i = m_model->currentIndex();
    return i >= 0 && m_model->itemText(i) == m_model->currentText() ? m_model->itemText(i).toStdString() : std::string();
}

// Applies only what the view sets: a missing optional leaves its controls as they are, which is
// different from an optional holding false, which hides them.
void CSelectionDlg::applyModelView(const ModelSelectView& view)
{
    if (view.controls.countInputsSet) {
        // Locked counts become read only rather than disabled or hidden, so their values can still
        // be read.
        m_high->setReadOnly(!view.controls.highEditable);
        m_medium->setReadOnly(!view.controls.mediumEditable);
        m_low->setReadOnly(!view.controls.lowEditable);
    }
    if (view.pictureShown)
        m_landscape->setVisible(*view.pictureShown);
    if (view.radiosShown) {
        m_wide1->setVisible(*view.radiosShown);
        m_wide2->setVisible(*view.radiosShown);
    }
    if (view.highLowShown) {
        // The casts give the braced list a single element type; edit and label pointers together
        // would not deduce one.
        for (QWidget* w : {static_cast<QWidget*>(m_high), static_cast<QWidget*>(m_low), static_cast<QWidget*>(m_highLabel),
                           static_cast<QWidget*>(m_lowLabel)})
            w->setVisible(*view.highLowShown);
    }
}

void CSelectionDlg::selectModel(const QString& model)
{
    data::SqlReferenceData reference(m_source);
    // The dialog is not refreshed: zeroed counts live in the case.
    applyModelView(m_session.selectModel(model.toStdString(), reference));
}

// Reached by a pick from the list only. A material typed by hand causes no lookup here and enters
// the case with the next exchange of the fields.
void CSelectionDlg::onPlateMaterial(int index)
{
    data::SqlReferenceData reference(m_source);
    m_session.selectPlateMaterial(m_plateMaterial->itemText(index).toStdString(), reference);
}

void CSelectionDlg::onGasket(int index)
{
    data::SqlReferenceData reference(m_source);
    m_session.selectGasket(m_gasket->itemText(index).toStdString(), reference);
}

void CSelectionDlg::onMarginEdited(const QString& typed)
{
    // Every control shows the case again; the margin keeps the text being
    // typed, which reads back as the same margin.
    const int cursor = m_margin->cursorPosition();
    // The call rewrites the margin field as well, which could turn a half-typed "12." into "12".
    // The typed text is therefore put back, and then the saved cursor position, since setText()
    // moves the cursor to the end.
    m_session.editMargin(typed.toStdString());
    m_margin->setText(typed);
    m_margin->setCursorPosition(cursor);
}

// Three outcomes: no result leaves the earlier profile in place, a result that is not done removes
// it, and a finished check replaces it. Only the last returns true.
bool CSelectionDlg::check()
{
    data::SqlReferenceData reference(m_source);
    const std::optional<CheckResult> r = m_session.check(reference);
    if (!r)
        return false;
    keepProfile(r->done, *r);
    return r->done;
}

bool CSelectionDlg::design()
{
    data::SqlReferenceData reference(m_source);
    const std::optional<DesignResult> r = m_session.design(reference);
    if (!r)
        return false;
    // The profile follows the check inside the design, while the return value follows the design
    // itself, so the two may differ. The first condition makes sure that a check which never ran
    // is not taken for a finished one.
    keepProfile(r->checkRun && r->check.done, r->check);
    return r->done;
}

// The profile stands for the pack of the last check: a check that fails, or
// a design that ends without one, takes it away.
void CSelectionDlg::keepProfile(bool done, const CheckResult& r)
{
    m_profile = done ? CheckedProfile(m_session.selection(), r) : TemperatureProfile{};
    // The caption is taken together with the profile, so later edits to the case do not change the
    // text belonging to the checked pack.
    m_profileCaption = sheet::ProfileTexts::caption(m_session.selection());
    // A finished check alone does not enable the button; the profile computed from it must be
    // valid too.
    m_profileButton->setEnabled(m_profile.valid);
}

// Returns null if there is no valid profile. The window gets its own copy, so one left open keeps
// showing its pack after the next check.
QDialog* CSelectionDlg::showProfile()
{
    if (!m_profile.valid)
        return nullptr;
    auto* window = new CProfileWnd(m_profile, m_profileCaption, this);
    window->show();
    return window;
}

bool CSelectionDlg::generateSheet()
{
    data::SqlReferenceData reference(m_source);
    if (!m_session.generateSheet(selectedModel(), m_frame->currentIndex(), reference,
                                 m_view ? &m_view->sheetForGeneration() : nullptr))
        return false;
    // Runs only after the session reports success: the view is told that its sheet was filled, the
    // title block is remembered, and the dialog is minimised rather than closed, so the case
    // remains for further work.
    m_view->sheetGenerated();
    rememberTitleBlock(m_session.selection());
    showMinimized();
    return true;
}

// Runs in four stages: collect the inputs, rank the models on a worker, wait in an event loop,
// fill the list. If no inputs come back, the old list stays untouched.
void CSelectionDlg::autoDesign()
{
    // Each model starts from this dialog's inputs with the results of the
    // calculations cleared, as a newly opened dialog would hold them.
    const std::optional<AutoDesignInputs> begun = m_session.autoDesign();
    if (!begun)
        return;
    const bool wide1 = begun->wideOnCircuit1;
    const std::string& company = begun->company;
    // Copied so that the worker does not read members of the dialog. The company is only a
    // reference into begun, which outlives the worker because the thread is joined before this
    // method returns.
    const data::DataSource source = m_source;

    // The ranking runs on a worker with its own connection to the data
    // source, so the windows stay responsive. After each model it hands the
    // count to this thread and waits for the answer, so that 取消 stops it
    // before the next model, never in the middle of one.
    struct Handshake {
        // Guards the two flags, which both threads use.
        std::mutex mutex;
        std::condition_variable answered;
        bool answer = false;
        // Once set it is not cleared, so a cancel pressed between two models is still found at the
        // next count.
        bool cancel = false;
    } handshake;
    QProgressDialog progress(tr("正在设计各板型..."), tr("取消"), 0, 1, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // Without this the progress dialog would reset itself on reaching its maximum; here reset() is
    // called by hand once the worker has ended.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    connect(&progress, &QProgressDialog::canceled, this, [&handshake] {
        std::lock_guard lock(handshake.mutex);
        handshake.cancel = true;
    });
    // Becomes null if the dialog is destroyed while events run; it is tested before members are
    // used again.
    QPointer<CSelectionDlg> self(this);
    QEventLoop waiting;
    Ranking ranking;
    std::optional<QString> failure;
    // Written and read on the worker while it runs. The interface thread gets copies, because a
    // queued call may run after the numbers have moved on.
    std::size_t designed = 0, total = 0;
    std::thread worker([&] {
        try {
            data::SqlReferenceData reference(source);
            const DesignStartFactory start = [&](const std::string& model, RecordingDialogs& dialogs) {
                const QString name = QString::fromStdString(model);
                const int done = static_cast<int>(designed), all = static_cast<int>(total);
                // Widgets may be touched only in the interface thread, so the label change is
                // queued there. Before the first count the total is 0 and the text leaves the
                // numbers out; with 3 of 12 done it shows both.
                QMetaObject::invokeMethod(
                    &progress,
                    [&progress, self, name, done, all] {
                        progress.setLabelText(
                            all > 0 ? tr("正在设计 %1（已完成 %2 / %3）").arg(name).arg(done).arg(all)
                                    : tr("正在设计 %1").arg(name));
                        if (self)
                            emit self->designingModel(name, done, all);
                    },
                    Qt::QueuedConnection);
                (void)dialogs;
                return AutoDesignStart(*begun, model, reference);
            };
            ranking = RankCompanyDesigns(company, start, reference, [&](std::size_t done, std::size_t all) {
                designed = done;
                total = all;
                {
                    // Cleared before the call is posted. Cleared afterwards, it could wipe out an
                    // answer already given, and the wait below would never end.
                    std::lock_guard lock(handshake.mutex);
                    handshake.answer = false;
                }
                QMetaObject::invokeMethod(
                    &progress,
                    [&progress, &handshake, done, all] {
                        // The maximum goes first, since the range starts as 0 to 1 and a value of
                        // 3 would lie outside it.
                        progress.setMaximum(static_cast<int>(all));
                        progress.setValue(static_cast<int>(done));
                        // Locked only after setValue(), which can process events in a modal
                        // progress dialog. A cancel handled there locks the same mutex, and
                        // std::mutex cannot be locked twice by one thread.
                        std::lock_guard lock(handshake.mutex);
                        handshake.cancel = handshake.cancel || progress.wasCanceled();
                        handshake.answer = true;
                        handshake.answered.notify_all();
                    },
                    Qt::QueuedConnection);
                std::unique_lock lock(handshake.mutex);
                // The predicate covers both an answer given before the wait began and a spurious
                // wake-up. The lock is held again on return, so the cancel flag is read under it.
                handshake.answered.wait(lock, [&handshake] { return handshake.answer; });
                return !handshake.cancel;
            });
        } catch (const std::exception& e) {
            // An exception leaving a thread function would end the program, so its text is stored
            // and shown by the interface thread after the join.
            failure = QString::fromUtf8(e.what());
        }
        // Posted on success and on failure alike. Being queued, it still takes effect if the
        // worker finishes before exec() has started; a direct quit() at that moment would be lost.
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Has to come before join(): the worker waits for answers that only this loop delivers, so
    // joining first would block both threads. After the join its results can be read without a
    // lock.
    waiting.exec();
    worker.join();
    if (!self)
        return;  // the dialog was closed meanwhile
    if (failure) {
        progress.reset();
        QMessageBox::warning(this, tr("警告"), *failure);
        return;
    }
    progress.reset();
    m_results->deleteAllItems();
    // Whatever ranking came back is listed, also after a cancel; that case is not treated
    // separately here.
    m_ranked = std::move(ranking.designs);
    const auto fixed = [](float v) { return QString::fromStdString(formatFixed(v, 2)); };
    for (std::size_t i = 0; i < m_ranked.size(); ++i) {
        const RankedDesign& d = m_ranked[i];
        const int r = m_results->rowCount();
        m_results->insertRow(r);
        const auto cell = [&](int c, const QString& t) { m_results->setItem(r, c, new QTableWidgetItem(t)); };
        cell(0, qText(d.modelName));
        const bool mixed = d.arrangementType == HighLow;
        // A mixed pack shows its three counts, for example 高10/中80/低10, and other packs the medium
        // count alone. A refused design has no count to show.
        cell(2, d.refused ? QString()
                : mixed   ? tr("高%1/中%2/低%3")
                              .arg(QString::fromStdString(formatNumber(d.plateCountHigh)),
                                   QString::fromStdString(formatNumber(d.plateCountMedium)),
                                   QString::fromStdString(formatNumber(d.plateCountLow)))
                          : QString::fromStdString(formatNumber(d.plateCountMedium)));
        cell(3, d.refused ? QString() : QString::fromStdString(formatNumber(d.passes1)));
        if (d.checked) {
            cell(1, fixed(d.checked->exchangeArea));
            cell(4, fixed(d.checked->margin));
            cell(5, fixed(d.checked->pressureDrop1));
            cell(6, fixed(d.checked->pressureDrop2));
            cell(7, fixed(d.checked->portVelocity1));
            cell(8, fixed(d.checked->portVelocity2));
        } else {
            // A pack whose check refused shows its design's area and margin.
            cell(1, d.exchangeArea ? fixed(*d.exchangeArea) : QString());
            cell(4, d.refused ? QString() : fixed(d.margin));
        }
        // The side comes from the inputs at the start of the run, not from the present radio
        // buttons. takeResult() compares this very text, so both places must use the same string.
        cell(kNoteColumn, !d.refused && d.arrangementType == WideNarrow
                              ? (wide1 ? tr(" 回路一为宽流道") : tr(" 回路二为宽流道"))
                              : QString());
        QStringList reasons;
        for (const std::string& reason : d.reasons)
            reasons << sheet::engineText(reason);
        cell(kNoteColumn + 1, reasons.join(tr("；")));
        m_results->item(r, kNoteColumn + 1)->setToolTip(reasons.join(QLatin1Char('\n')));
        // Ties the row to its entry in m_ranked; takeResult() goes by this index and not by the
        // row number.
        m_results->item(r, 0)->setData(Qt::UserRole, static_cast<qulonglong>(i));
    }
    // Wide enough for its texts (a translation's are longer), never narrower
    // than it was made; the reasons take the rest.
    for (int c = 0; c + 1 < m_results->columnCount(); ++c) {
        // A column made 46 wide whose texts need 60 becomes 60, and one needing 30 stays at 46. On
        // a later run the widened column is the starting width, so columns grow but do not shrink.
        const int made = m_results->columnWidth(c);
        m_results->resizeColumnToContents(c);
        m_results->setColumnWidth(c, std::max(made, m_results->columnWidth(c)));
    }
    // A row is already chosen when the list appears, so OK works without a click.
    if (m_results->rowCount() > 0)
        m_results->selectRow(0);
    m_results->updateGeometry();  // its height follows its rows
    setCompact(false);
}

void CSelectionDlg::takeResult()
{
    // What was typed since the last command is taken first, so the refresh
    // that shows the taken design loses none of it.
    if (!commit())
        return;
    const int row = m_results->currentListRow() >= 0 ? m_results->currentListRow() : m_results->currentRow();
    if (row < 0 || !m_results->item(row, 0))
        return;
    const auto index = static_cast<std::size_t>(m_results->item(row, 0)->data(Qt::UserRole).toULongLong());
    // A refused design stays in the list for its reasons but cannot be taken.
    if (index >= m_ranked.size() || m_ranked[index].refused)
        return;
    const RankedDesign& d = m_ranked[index];
    // Changes only the control. The case receives the model and its data from takeDesign() below.
    m_model->setCurrentIndex(m_model->findText(qText(d.modelName)));
    data::SqlReferenceData reference(m_source);
    applyModelView(m_session.takeDesign(d, reference));
    const QString note = m_results->item(row, kNoteColumn) ? m_results->item(row, kNoteColumn)->text() : QString();
    if (!note.isEmpty()) {
        // Overrides what applyModelView() has just shown. Checking the button for the noted side
        // also informs the session through toggled, so the case follows the side the design was
        // ranked with.
        m_landscape->hide();
        m_wide1->show();
        m_wide2->show();
        (note == tr(" 回路一为宽流道") ? m_wide1 : m_wide2)->setChecked(true);
    } else {
        m_landscape->show();
        m_wide1->hide();
        m_wide2->hide();
    }
    setCompact(true);
}

// Takes the fields over before closing, so a refused entry keeps the dialog open.
void CSelectionDlg::cancel()
{
    if (commit())
        close();
}

void CSelectionDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The controls take their final sizes once the window is polished for
    // its screen: the dialog's size follows them.
    if (!m_sizedOnScreen && !event->spontaneous()) {
        // Only the first show sizes the dialog. Spontaneous events come from the window system,
        // such as a restore after minimising, and would otherwise undo a size chosen by the user.
        m_sizedOnScreen = true;
        setCompact(!resultsShown());
    }
}

void CSelectionDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape only hides the dialog; Enter presses no button of its own.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject(). Hiding takes over no fields and deletes
        // nothing, so typed text and results are still there when the dialog is shown again.
        hide();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

}  // namespace kordel::gui
