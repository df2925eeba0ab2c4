/*
 * Shows plate records in a grid, lets the user change them and writes them back under one
 * manufacturer. The constructor builds the widgets, then initialise() makes the columns, collects
 * the manufacturers and loads the first. loadManufacturer() turns records into cell texts;
 * onSave() goes the other way, with rowsValid() testing the cells before they are parsed into
 * PlateModel rows. Both directions rest on one column order, shared by the headings, the two
 * numbers() overloads and the index-based rules for decimals and positive values.
 */
#include "gui/maintenance/CPlateParamDlg.h"

#include "common/Display.h"
#include "common/ReferenceData.h"
#include "common/Text.h"
#include "data/PlateCatalogue.h"
#include "data/Records.h"
#include "gui/app/Resources.h"
#include "gui/app/ScreenFit.h"
#include "gui/controls/CColorButton.h"
#include "gui/controls/CListCtrlCl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace kordel::gui {

namespace {

// Column 0 is the model, columns 1 to 15 follow numbers(), and 16 and 17 are the two texts that
// onSave() reads by number. QT_TRANSLATE_NOOP only marks a string for translation; the lookup
// happens in the tr() calls that use this array.
constexpr const char* kHeadings[CPlateParamDlg::kColumns] = {
    QT_TRANSLATE_NOOP("kordel::gui::CPlateParamDlg", "型号"),
    QT_TRANSLATE_NOOP("kordel::gui::CPlateParamDlg", "单道流通面积"),
    "Nu_C", "Nu_m", "Eu_C", "Eu_m",
    QT_TRANSLATE_NOOP("kordel::gui::CPlateParamDlg", "当量直径"),
    QT_TRANSLATE_NOOP("kordel::gui::CPlateParamDlg", "接管直径1"),
    QT_TRANSLATE_NOOP("kordel::gui::CPlateParamDlg", "接管直径2"),
    QT_TRANSLATE_NOOP("kordel::gui::CPlateParamDlg", "最多板片数"),
    QT_TRANSLATE_NOOP("kordel::gui::CPlateParamDlg", "单板面积"),
    QT_TRANSLATE_NOOP("kordel::gui::CPlateParamDlg", "胶垫线展开长度"),
    QT_TRANSLATE_NOOP("kordel::gui::CPlateParamDlg", "承压面积"),
    QT_TRANSLATE_NOOP("kordel::gui::CPlateParamDlg", "板片长度"),
    QT_TRANSLATE_NOOP("kordel::gui::CPlateParamDlg", "板片宽度"),
    QT_TRANSLATE_NOOP("kordel::gui::CPlateParamDlg", "胶垫公称宽度"),
    QT_TRANSLATE_NOOP("kordel::gui::CPlateParamDlg", "宽窄流道"),
    QT_TRANSLATE_NOOP("kordel::gui::CPlateParamDlg", "高中低板"),
};

// The fifteen numbers of a row, in column order (list columns 1 to 15).
std::array<float*, 15> numbers(data::CBowen& rs)
{
    // The pointers lead into rs itself, so the array is usable only while rs lives, and what it
    // points at changes when rs moves to another record.
    return {&rs.channelFlowArea, &rs.nuC, &rs.nuM, &rs.euC, &rs.euM, &rs.equivalentDiameter,
            &rs.nozzleDiameter1, &rs.nozzleDiameter2, &rs.maxPlateCount, &rs.plateArea,
            &rs.gasketDevelopedLength, &rs.pressureBearingArea, &rs.plateLength, &rs.plateWidth,
            &rs.gasketNominalWidth};
}

// Must keep the order of the CBowen overload. loadManufacturer() fills the cells through that one
// and onSave() reads them through this one, so two fields swapped in just one of them would store
// a value under its neighbour's name.
std::array<float*, 15> numbers(PlateModel& m)
{
    return {&m.channelFlowArea, &m.nuC, &m.nuM, &m.euC, &m.euM, &m.equivalentDiameter,
            &m.nozzleDiameter1, &m.nozzleDiameter2, &m.maxPlateCount, &m.plateArea,
            &m.gasketDevelopedLength, &m.pressureBearingArea, &m.plateLength, &m.plateWidth,
            &m.gasketNominalWidth};
}

// Decimals shown for each of the fifteen numbers: the flow area finer, the
// plate limit as the whole number it is.
constexpr int kMaxPlateCountIndex = 8;
int decimalsOf(int index)
{
    // Index 0 is written as 0.012500, index 8 as 250 and any other as 0.5000. onSave() parses
    // these texts again, so the decimals also set how much precision a loaded row keeps when it is
    // saved.
    return index == 0 ? 6 : index == kMaxPlateCountIndex ? 0 : 4;
}

// The numbers that make no physical sense unless above 0: flow area,
// equivalent diameter, both port diameters, plate limit and plate area.
constexpr std::array<int, 6> kPositiveIndices = {0, 5, 6, 7, 8, 9};

}  // namespace

CPlateParamDlg::CPlateParamDlg(data::DataSource source, QWidget* parent)
    : QDialog(parent), m_source(std::move(source))
{
    setObjectName(QStringLiteral("140"));
    setWindowTitle(tr("波纹板片参数"));
    setModal(true);
    keepOnScreen(this);

    list = new CListCtrlCl(this);
    list->setObjectName(QStringLiteral("1055"));
    list->setMinimumSize(900, 320);

    manufacturerCombo = new QComboBox(this);
    manufacturerCombo->setObjectName(QStringLiteral("1000"));
    manufacturerCombo->setEditable(true);
    // Pressing Enter on a typed name adds no entry; a typed name enters the combo through
    // onNewManufacturer().
    manufacturerCombo->setInsertPolicy(QComboBox::NoInsert);
    manufacturerCombo->setMinimumWidth(200);

    auto button = [this](const char* id, const QString& text) {
        auto* b = new CColorButton(text, this);
        b->setObjectName(QString::fromLatin1(id));
        b->setMinimumSize(80, 28);
        // Without this, Enter would press whichever button has the focus instead of the default
        // one, 退出, set below.
        b->setAutoDefault(false);
        return b;
    };
    CColorButton* newButton = button("1083", tr("新建"));
    CColorButton* deleteButton = button("1084", tr("删除"));
    CColorButton* addButton = button("1085", tr("添加"));
    CColorButton* saveButton = button("1086", tr("保存"));
    CColorButton* helpButton = button("1110", tr("帮助"));
    CColorButton* exitButton = button("1", tr("退出"));
    exitButton->setDefault(true);

    initResources();
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("150"));
    picture->setPixmap(QPixmap(QStringLiteral(":/kordel/correlations.png")));
    picture->setToolTip(tr("Nu = Nu_C·Re^Nu_m·Pr^0.3(0.4)    Eu = Eu_C·Re^Eu_m"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("厂家："), this));
    top->addWidget(manufacturerCombo);
    top->addWidget(newButton);
    top->addStretch(1);
    top->addWidget(picture);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(deleteButton);
    buttons->addWidget(addButton);
    buttons->addWidget(saveButton);
    buttons->addStretch(1);
    buttons->addWidget(helpButton);
    buttons->addWidget(exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    resize(sizeWithinScreen(this, QSize(1100, 560)));

    // activated comes from a choice by the user, not from setCurrentIndex(). That is why
    // onNewManufacturer() can select its new entry without reloading rows, and why initialise()
    // has to call loadManufacturer() itself.
    connect(manufacturerCombo, &QComboBox::activated, this, &CPlateParamDlg::loadManufacturer);
    connect(newButton, &QPushButton::clicked, this, &CPlateParamDlg::onNewManufacturer);
    connect(deleteButton, &QPushButton::clicked, this, &CPlateParamDlg::onDeleteRow);
    connect(addButton, &QPushButton::clicked, this, &CPlateParamDlg::onAddRow);
    connect(saveButton, &QPushButton::clicked, this, &CPlateParamDlg::onSave);
    connect(helpButton, &QPushButton::clicked, this, &CPlateParamDlg::onHelp);
    // Leaving stores the combo's text in manufacturer, where the caller can read it after exec();
    // the rows in the list are not written.
    connect(exitButton, &QPushButton::clicked, this, [this] {
        commit();
        accept();
    });

    // Comes last because it fills the list and the combo, which must exist by then.
    initialise();
}

CPlateParamDlg::~CPlateParamDlg() = default;

void CPlateParamDlg::commit() { manufacturer = manufacturerCombo->currentText(); }

void CPlateParamDlg::showFields() { manufacturerCombo->setEditText(manufacturer); }

void CPlateParamDlg::initialise()
{
    // The columns come before any row, since rows are filled and read by column number.
    for (int i = 0; i < kColumns; ++i)
    {
        const QString heading = tr(kHeadings[i]);
        list->InsertColumn(i, heading, CListCtrlCl::FormatLeft, list->headingWidth(heading, 100));
    }
    try {
        // One pass over the whole table. Names appear in the order of their first record, and
        // addDistinct decides whether a record's name is new. If reading fails part way, the names
        // found so far stay in the combo.
        std::vector<std::string> names;
        data::CBowen rs(m_source);
        rs.open();
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            if (addDistinct(names, rs.manufacturer.toStdString()))
                manufacturerCombo->addItem(rs.manufacturer);
    } catch (const ReferenceDataError& error) {
        QMessageBox::warning(this, tr("警告"), QString::fromUtf8(error.what()));
    }
    // With an empty combo nothing is loaded, and the list keeps its headings without rows.
    if (manufacturerCombo->count() > 0) {
        manufacturerCombo->setCurrentIndex(0);
        loadManufacturer();
    }
    list->setShowGrid(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void CPlateParamDlg::loadManufacturer()
{
    // While an entry is current its own text counts; the typed text is used only when the index is
    // -1.
    manufacturer = manufacturerCombo->currentIndex() >= 0 ? manufacturerCombo->itemText(manufacturerCombo->currentIndex())
                                                          : manufacturerCombo->currentText();
    list->deleteAllItems();
    try {
        data::CBowen rs(m_source);
        rs.open();
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            // The whole table is read and filtered here. The comparison is exact, including upper
            // and lower case and blanks.
            if (rs.manufacturer != manufacturer)
                continue;
            // Builds 18 cells to match kColumns: the model, fifteen numbers and two texts. The
            // numbers get a leading blank, as in onAddRow(), and parseFloatField receives it
            // together with the digits on saving.
            QStringList texts{rs.model};
            const std::array<float*, 15> values = numbers(rs);
            for (int i = 0; i < 15; ++i)
                texts << QStringLiteral(" ") + QString::fromStdString(formatFixed(*values[i], decimalsOf(i)));
            texts << rs.channelKind << rs.resistanceClass;
            list->appendRow(texts);
        }
    } catch (const ReferenceDataError& error) {
        QMessageBox::warning(this, tr("警告"), QString::fromUtf8(error.what()));
    }
    showFields();
}

void CPlateParamDlg::onNewManufacturer()
{
    // The typed name has to be taken first, because selecting the new entry below replaces the
    // text in the edit. Nothing reaches the table until onSave().
    commit();
    list->deleteAllItems();
    manufacturerCombo->addItem(manufacturer);
    manufacturerCombo->setCurrentIndex(manufacturerCombo->count() - 1);
}

void CPlateParamDlg::onAddRow()
{
    // The new row is not ready to save as it stands: 0.0 in a column of kPositiveIndices, such as
    // the flow area, is refused by rowsValid() until the user fills it in.
    QStringList texts{QString()};
    for (int i = 1; i <= 15; ++i)
        texts << QStringLiteral(" 0.0");
    texts << QString() << QString();
    list->appendRow(texts);
}

void CPlateParamDlg::onDeleteRow()
{
    // A negative row means there is nothing to remove. Only the list changes here; the table
    // follows with the next save.
    const int row = list->currentListRow();
    if (row < 0 || row >= list->rowCount())
        return;
    list->removeRow(row);
}

bool CPlateParamDlg::refuseCell(int row, int column, const QString& problem)
{
    // The cell is selected and scrolled into view before the message box blocks. Rows are counted
    // from 1 in the message, so row index 2 is reported as 3. The result is always false, which
    // lets rowsValid() return this call directly.
    list->setCurrentCell(row, column);
    list->scrollToItem(list->item(row, column));
    QMessageBox::warning(this, tr("警告"),
                         tr("第%1行“%2”列%3，未保存。").arg(row + 1).arg(tr(kHeadings[column]), problem));
    return false;
}

bool CPlateParamDlg::rowsValid()
{
    for (int row = 0; row < list->rowCount(); ++row) {
        for (int i = 0; i < 15; ++i) {
            // Number i stands in column i + 1, so the plate limit at index 8 is read from column
            // 9.
            const int column = i + 1;
            const std::optional<float> v = parseFloatField(list->text(row, column).toStdString());
            if (!v)
                return refuseCell(row, column, tr("不是一个数字"));
            const bool positive = std::find(kPositiveIndices.begin(), kPositiveIndices.end(), i) != kPositiveIndices.end();
            // Written as a negated comparison so that NaN is refused too; a test for v <= 0 would
            // let it pass.
            if (positive && !(*v > 0))
                return refuseCell(row, column, tr("必须大于0"));
            // 250 equals its floor and passes, 250.5 does not.
            if (i == kMaxPlateCountIndex && *v != std::floor(*v))
                return refuseCell(row, column, tr("必须是整数"));
        }
    }
    return true;
}

void CPlateParamDlg::onSave()
{
    // The list has no manufacturer column, so the rows are saved under the name that stands in the
    // combo at this moment, whether chosen or typed.
    commit();
    // A cell that is not a number, or not a sensible one, stores nothing.
    if (!rowsValid())
        return;
    // All rows are converted before the table is touched.
    std::vector<PlateModel> rows;
    rows.reserve(static_cast<std::size_t>(list->rowCount()));
    for (int row = 0; row < list->rowCount(); ++row) {
        PlateModel m;
        m.model = list->text(row, 0).toStdString();
        const std::array<float*, 15> values = numbers(m);
        // The parse result is dereferenced without a test because rowsValid() has just read the
        // same cells. The pointers in values lead into m and are used before m is moved into rows.
        for (int i = 0; i < 15; ++i)
            *values[i] = *parseFloatField(list->text(row, i + 1).toStdString());
        m.channelKind = list->text(row, 16).toStdString();
        m.resistanceClass = list->text(row, 17).toStdString();
        m.manufacturer = manufacturer.toStdString();
        rows.push_back(std::move(m));
    }
    try {
        // An empty list passes rowsValid() and arrives here as an empty vector, which leaves the
        // manufacturer without any rows.
        data::replaceManufacturerRows(m_source, manufacturer.toStdString(), rows);
    } catch (const ReferenceDataError& error) {
        QMessageBox::warning(this, tr("警告"), QString::fromUtf8(error.what()));
    }
}

void CPlateParamDlg::onHelp()
{
    QMessageBox box(QMessageBox::Question, tr("提示"), tr("K表示宽流道,Z表示窄流道,O表示等流道"), QMessageBox::Ok, this);
    box.exec();
}

}  // namespace kordel::gui
