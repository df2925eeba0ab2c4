/*
 * Lists the media found in a sample table, shows the stored samples of the chosen one, and lets
 * the user add, rewrite or delete samples or adopt a medium name. The member fields stand between
 * controls and table: commit() copies the controls into them, the handlers work on them, and
 * showFields() copies them back. listedName decides which records fillSampleList() shows, so it
 * has to be set before that call. The id in the last column of each row ties the row to its record
 * when it is written back or deleted. m_showing marks row changes made by the code, so that they
 * are not handled as a user's choice.
 */
#include "gui/maintenance/CMediumDlg.h"

#include "balance/MediumLoading.h"
#include "common/Display.h"
#include "common/ReferenceData.h"
#include "common/Text.h"
#include "data/Records.h"
#include "gui/app/ScreenFit.h"
#include "gui/controls/CColorButton.h"
#include "gui/controls/CListCtrlCl.h"
#include "gui/controls/FieldRefusal.h"
#include "gui/maintenance/MediumRangeText.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

namespace kordel::gui {

namespace {

// The column that carries each record's id, under the heading 备注. onWriteBack() and onDelete()
// find the record by this number alone, so the column must stay filled even though it is not a
// property.
constexpr int kIdColumn = 9;
// The least width of column 0; fillSampleList() starts from it for every medium, so the column
// narrows again after a long name.
constexpr int kNameColumnWidth = 100;
// The order fixes the column numbers used throughout: 0 the name, 1 to 7 the numbers, 8 the phase,
// 9 the id. Moving an entry means changing fillSampleList(), samplesValid() and onWriteBack() with
// it. The macro only marks the texts for translation; tr() is applied where they are used.
constexpr const char* kSampleHeadings[] = {
    QT_TRANSLATE_NOOP("kordel::gui::CMediumDlg", "介质名称"), QT_TRANSLATE_NOOP("kordel::gui::CMediumDlg", "温度"),
    QT_TRANSLATE_NOOP("kordel::gui::CMediumDlg", "压力"),     QT_TRANSLATE_NOOP("kordel::gui::CMediumDlg", "比热容"),
    QT_TRANSLATE_NOOP("kordel::gui::CMediumDlg", "导热系数"), QT_TRANSLATE_NOOP("kordel::gui::CMediumDlg", "动力粘度"),
    QT_TRANSLATE_NOOP("kordel::gui::CMediumDlg", "密度"),     QT_TRANSLATE_NOOP("kordel::gui::CMediumDlg", "潜热"),
    QT_TRANSLATE_NOOP("kordel::gui::CMediumDlg", "形态"),     QT_TRANSLATE_NOOP("kordel::gui::CMediumDlg", "备注"),
};

// Puts one blank before a number for the cell text, so 20 becomes " 20". Code that puts such a
// text into a message has to trim it, as onDelete() does.
QString blankThen(const std::string& number) { return QStringLiteral(" ") + QString::fromStdString(number); }

// Reads a cell back as a float from the number its text starts with. samplesValid() and
// onWriteBack() both go through here, so the value that was checked is the value that gets stored.
float cellNumber(const CListCtrlCl* list, int row, int column)
{
    return static_cast<float>(leadingNumber(list->text(row, column).toStdString()));
}

// No validator is attached, so any text can be typed; commit() is where it is parsed and refused.
QLineEdit* numberEdit(const char* id, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    edit->setMinimumWidth(90);
    return edit;
}

}  // namespace

// Builds the controls, connects them and only then calls initialise(), which already needs the
// lists and edits to exist.
CMediumDlg::CMediumDlg(data::DataSource source, QWidget* parent) : QDialog(parent), m_source(std::move(source))
{
    setObjectName(QStringLiteral("133"));
    setWindowTitle(tr("介质参数"));
    setModal(true);
    keepOnScreen(this);

    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("1080"));
    mediaList = new QListWidget(this);
    mediaList->setObjectName(QStringLiteral("1055"));
    mediaList->setSelectionMode(QAbstractItemView::SingleSelection);
    mediaList->setMinimumWidth(170);
    mediaList->setMaximumWidth(200);

    sampleList = new CListCtrlCl(this);
    sampleList->setObjectName(QStringLiteral("1109"));
    sampleList->setMinimumSize(620, 300);
    nameEdit->setMaximumWidth(200);

    newNameEdit = new QLineEdit(this);
    newNameEdit->setObjectName(QStringLiteral("1081"));
    temperatureEdit = numberEdit("1002", this);
    conductivityEdit = numberEdit("1047", this);
    densityEdit = numberEdit("1049", this);
    viscosityEdit = numberEdit("1046", this);
    specificHeatEdit = numberEdit("1048", this);
    pressureEdit = numberEdit("1007", this);
    latentHeatEdit = numberEdit("1008", this);
    // The phase has no member field and commit() does not read it; onAdd() takes it straight from
    // this box.
    phaseList = new QComboBox(this);
    phaseList->setObjectName(QStringLiteral("1000"));
    phaseList->addItem(tr("气态"));
    phaseList->addItem(tr("液态"));

    auto* addButton = new CColorButton(tr("添加"), this);
    addButton->setObjectName(QStringLiteral("1087"));
    auto* writeBackButton = new CColorButton(tr("修改"), this);
    writeBackButton->setObjectName(QStringLiteral("1088"));
    auto* deleteButton = new CColorButton(tr("删除"), this);
    deleteButton->setObjectName(QStringLiteral("1089"));
    auto* adoptButton = new CColorButton(tr("采用"), this);
    adoptButton->setObjectName(QStringLiteral("1"));
    // Enter in one of the dialog's line edits presses this button. The sample list's in-place
    // editor keeps Enter to itself, so finishing a cell does not adopt and close.
    adoptButton->setDefault(true);
    auto* cancelButton = new CColorButton(tr("取消"), this);
    cancelButton->setObjectName(QStringLiteral("2"));
    for (CColorButton* button : {addButton, writeBackButton, deleteButton, adoptButton, cancelButton})
        button->setMinimumSize(80, 28);

    // Left: the adopted name and the media of the table.
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("介  质  名  称"), this));
    left->addWidget(nameEdit);
    left->addWidget(mediaList, 1);
    // What the heat balance accepts of the listed medium.
    rangeLabel = new QLabel(this);
    rangeLabel->setObjectName(QStringLiteral("mediumRange"));
    rangeLabel->setWordWrap(true);
    rangeLabel->setMaximumWidth(200);
    left->addWidget(new QLabel(tr("温度范围："), this));
    left->addWidget(rangeLabel);

    // Right: the samples of the listed medium.
    auto* samplesBox = new QGroupBox(tr("物  性  列  表"), this);
    auto* samplesLayout = new QVBoxLayout(samplesBox);
    samplesLayout->addWidget(sampleList);

    // Below: a new sample.
    auto* addBox = new QGroupBox(tr("添加栏"), this);
    auto* grid = new QGridLayout(addBox);
    grid->setHorizontalSpacing(8);
    struct Field {
        const char* label;
        QLineEdit* edit;
        const char* unit;
    };
    // The labels are only marked for translation here and pass through tr() in the loop below. The
    // loop counts to 7, so a field added here needs that bound raised too.
    const Field fields[] = {
        {QT_TR_NOOP("定性温度"), temperatureEdit, "℃"},   {QT_TR_NOOP("导热系数"), conductivityEdit, "W/m.K"},
        {QT_TR_NOOP("密度"), densityEdit, "kg/m^3"},       {QT_TR_NOOP("粘度"), viscosityEdit, "Cp"},
        {QT_TR_NOOP("比热"), specificHeatEdit, "kJ/kg.K"}, {QT_TR_NOOP("压力"), pressureEdit, "MPa"},
        {QT_TR_NOOP("潜热"), latentHeatEdit, "kJ/kg"},
    };
    grid->addWidget(new QLabel(tr("介质名称"), addBox), 0, 0);
    grid->addWidget(newNameEdit, 0, 1);
    grid->addWidget(new QLabel(tr("形态"), addBox), 0, 3);
    grid->addWidget(phaseList, 0, 4);
    // Three fields to a row, each taking three grid columns for label, edit and unit. For i = 4,
    // 比热, the row is 1 + 4 / 3 = 2 and the column (4 % 3) * 3 = 3. The seventh field stands alone
    // at row 3, column 0, which leaves columns 3 to 8 of that row for the command buttons.
    for (int i = 0; i < 7; ++i) {
        const int row = 1 + i / 3;
        const int column = (i % 3) * 3;
        grid->addWidget(new QLabel(tr(fields[i].label), addBox), row, column);
        grid->addWidget(fields[i].edit, row, column + 1);
        grid->addWidget(new QLabel(QString::fromUtf8(fields[i].unit), addBox), row, column + 2);
    }
    auto* commandRow = new QHBoxLayout;
    commandRow->addStretch(1);
    commandRow->addWidget(addButton);
    commandRow->addWidget(writeBackButton);
    commandRow->addWidget(deleteButton);
    grid->addLayout(commandRow, 3, 3, 1, 6);
    // Columns 1, 4 and 7 hold the edits, so they take the spare width while labels and units keep
    // theirs.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnStretch(7, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(samplesBox, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(adoptButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(addBox);
    layout->addLayout(buttons);
    resize(sizeWithinScreen(this, QSize(1290, 640)));

    // showFields() selects a row from code; without the m_showing test that would commit and
    // refill as if the user had clicked.
    connect(mediaList, &QListWidget::currentRowChanged, this, [this] {
        if (!m_showing)
            onMediaSelectionChanged();
    });
    connect(addButton, &QPushButton::clicked, this, &CMediumDlg::onAdd);
    connect(writeBackButton, &QPushButton::clicked, this, &CMediumDlg::onWriteBack);
    connect(deleteButton, &QPushButton::clicked, this, &CMediumDlg::onDelete);
    connect(adoptButton, &QPushButton::clicked, this, &CMediumDlg::onAdopt);
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        m_adopted = false;
        reject();
    });

    initialise();
}

CMediumDlg::~CMediumDlg() = default;

// Shows the error and returns normally, so the caller carries on after its catch block unless it
// returns itself, as onAdd() does.
void CMediumDlg::databaseError(const std::exception& error)
{
    QMessageBox::warning(this, tr("警告"), QString::fromUtf8(error.what()));
}

// Adds a name once. The table has one record per sample, so initialise() offers the same name many
// times and the repeats are dropped here.
void CMediumDlg::addMediumName(const QString& name)
{
    for (int i = 0; i < mediaList->count(); ++i)
        if (mediaList->item(i)->text() == name)
            return;
    // Kept in the program's list order (GBK bytes).
    const std::string text = name.toStdString();
    // Starts at the end, which is right when no listed name sorts after the new one; otherwise the
    // loop stops at the first that does and the new name goes in front of it.
    int at = mediaList->count();
    for (int i = 0; i < mediaList->count(); ++i)
        if (compareListText(text, mediaList->item(i)->text().toStdString()) < 0) {
            at = i;
            break;
        }
    // The former value is put back rather than false, so a caller that had already set the flag
    // keeps it set.
    const bool showing = m_showing;
    m_showing = true;
    mediaList->insertItem(at, name);
    m_showing = showing;
}

// Sets up the columns before any row can be appended, then collects the media names. If reading
// fails, the message is shown and the dialog still opens with the names read so far.
void CMediumDlg::initialise()
{
    for (int i = 0; i < 10; ++i)
        sampleList->InsertColumn(i, tr(kSampleHeadings[i]), CListCtrlCl::FormatLeft, 100);
    try {
        data::Cjiezhi rs(m_source);
        rs.open();
        if (rs.canScroll())
            for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
                addMediumName(rs.name);
        rs.close();
    } catch (const ReferenceDataError& error) {
        databaseError(error);
    }
    phaseList->setCurrentIndex(phaseList->findText(tr("液态")));
    sampleList->setShowGrid(true);
    sampleList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Writes the starting values of the member fields into the controls: empty names and zeros.
    showFields();
}

// Numbers are stored one by one as they parse, the names only after all seven have passed. With a
// bad 粘度, the temperature, conductivity and density are already taken over, while the viscosity,
// the fields after it and the three names keep their old values. Callers must stop when this
// returns false.
bool CMediumDlg::commit()
{
    struct Number {
        QLineEdit* edit;
        float* field;
        QString label;
    };
    const Number numbers[] = {
        {temperatureEdit, &newTemperature, tr("定性温度")}, {conductivityEdit, &newConductivity, tr("导热系数")},
        {densityEdit, &newDensity, tr("密度")},             {viscosityEdit, &newViscosity, tr("粘度")},
        {specificHeatEdit, &newSpecificHeat, tr("比热")},   {pressureEdit, &newPressure, tr("压力")},
        {latentHeatEdit, &newLatentHeat, tr("潜热")},
    };
    for (const Number& number : numbers) {
        const std::optional<float> value = parseFloatField(number.edit->text().toStdString());
        if (!value) {
            refuseField(this, number.edit, tr("请输入一个数字：%1").arg(number.label), tr("警告"));
            return false;
        }
        *number.field = *value;
    }
    selectedName = nameEdit->text();
    QListWidgetItem* listed = mediaList->currentItem();
    // With no current row listedName becomes empty, and showRange() then clears the range.
    listedName = listed ? listed->text() : QString();
    newName = newNameEdit->text();
    return true;
}

// The flag is raised for the whole copy because setCurrentRow() below emits currentRowChanged.
void CMediumDlg::showFields()
{
    m_showing = true;
    nameEdit->setText(selectedName);
    // A listedName that is not in the list leaves the current row as it is, so onAdd() has to
    // insert a new name before it calls this.
    for (int i = 0; i < mediaList->count(); ++i)
        if (mediaList->item(i)->text() == listedName) {
            mediaList->setCurrentRow(i);
            break;
        }
    newNameEdit->setText(newName);
    temperatureEdit->setText(QString::fromStdString(formatNumber(newTemperature)));
    conductivityEdit->setText(QString::fromStdString(formatNumber(newConductivity)));
    densityEdit->setText(QString::fromStdString(formatNumber(newDensity)));
    viscosityEdit->setText(QString::fromStdString(formatNumber(newViscosity)));
    specificHeatEdit->setText(QString::fromStdString(formatNumber(newSpecificHeat)));
    pressureEdit->setText(QString::fromStdString(formatNumber(newPressure)));
    latentHeatEdit->setText(QString::fromStdString(formatNumber(newLatentHeat)));
    m_showing = false;
}

// Rebuilds the rows from the table, keeping only records whose name equals listedName. If the
// reading fails part way, the rows and the range cover the records read until then.
void CMediumDlg::fillSampleList()
{
    sampleList->deleteAllItems();
    std::vector<MediumSample> shown;
    try {
        data::Cjiezhi rs(m_source);
        rs.open();
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            if (rs.name != listedName)
                continue;
            // Only the name, phase, temperature and pressure are filled in, for the range text.
            // They come from the record itself, not from the rounded cell texts.
            MediumSample s;
            s.name = rs.name.toStdString();
            s.phase = rs.phase.toStdString();
            s.temperature = rs.temperature;
            s.pressure = rs.pressure;
            shown.push_back(s);
            // The ten texts follow the order of kSampleHeadings.
            sampleList->appendRow({
                rs.name,
                blankThen(formatFixed(rs.temperature, 0)),
                blankThen(formatFixed(rs.pressure, 4)),
                blankThen(formatFixed(rs.specificHeat, 4)),
                blankThen(formatFixed(rs.conductivity, 4)),
                blankThen(formatFixed(rs.viscosity, 4)),
                blankThen(formatFixed(rs.density, 4)),
                blankThen(formatFixed(rs.latentHeat, 4)),
                rs.phase,
                QStringLiteral(" ") + QString::number(rs.id),
            });
        }
    } catch (const ReferenceDataError& error) {
        databaseError(error);
    }
    // The name column is widened where a long medium name would be cut.
    const int nameWidth = QFontMetrics(sampleList->cellFont()).horizontalAdvance(listedName) + 12;
    // A name 130 pixels wide gives 142; one of 80 gives 92, so the minimum of 100 holds.
    sampleList->setColumnWidth(0, std::max(kNameColumnWidth, nameWidth));
    showRange(shown);
}

// The liquid line is written for any listed medium; the vapour line is added only when
// vapourRangeText() returns something.
void CMediumDlg::showRange(const std::vector<MediumSample>& samples)
{
    if (listedName.isEmpty()) {
        rangeLabel->clear();
        return;
    }
    const MediumRanges r = UsableRanges(samples, listedName.toStdString());
    QString text = tr("液态：") + liquidRangeText(r.liquidTemperature);
    const QString vapour = vapourRangeText(r.gasPressure, r.gasTemperature);
    if (!vapour.isEmpty())
        text += QLatin1Char('\n') + tr("气态：") + vapour;
    rangeLabel->setText(text);
}

// commit() comes first because it brings the newly chosen row into listedName, which the refill
// reads, and saves the typed numbers that showFields() writes back. Choosing a medium also
// replaces whatever stood in the name field, since selectedName is set after commit() has read it.
void CMediumDlg::onMediaSelectionChanged()
{
    if (!commit())
        return;
    fillSampleList();
    selectedName = listedName;
    showFields();
}

// Tests the member fields, not the edits, so commit() must have run just before. Temperature,
// pressure and latent heat may be 0 or negative.
bool CMediumDlg::newSampleValid()
{
    // A viscosity of 0 marks the end of a property table, and no medium has
    // a density, specific heat or conductivity of 0 or below.
    const std::pair<QLineEdit*, float> positives[] = {
        {densityEdit, newDensity}, {specificHeatEdit, newSpecificHeat},
        {conductivityEdit, newConductivity}, {viscosityEdit, newViscosity},
    };
    // Matched to positives by index, so both arrays must keep the same order.
    const QString labels[] = {tr("密度"), tr("比热"), tr("导热系数"), tr("粘度")};
    for (std::size_t i = 0; i < std::size(positives); ++i)
        if (!(positives[i].second > 0)) {
            // The test is written as !(x > 0) so that a NaN is refused too; x <= 0 would let it
            // through.
            refuseField(this, positives[i].first, tr("“%1”必须大于0。").arg(labels[i]), tr("警告"));
            return false;
        }
    return true;
}

// Stops at the first bad cell. A viscosity cell of " 0.0000" in the first row gives 0 in column 5,
// which has to be positive, and the message reads 第1行“动力粘度”列必须大于0，未保存。
bool CMediumDlg::samplesValid()
{
    // The number columns of the list, read as 修改 reads them (the number a
    // cell starts with): each a float, the four properties above 0.
    constexpr int kPositiveColumns[] = {3, 4, 5, 6};  // 比热容, 导热系数, 动力粘度, 密度
    for (int row = 0; row < sampleList->rowCount(); ++row)
        for (int column = 1; column <= 7; ++column) {
            const float value = cellNumber(sampleList, row, column);
            // Empty for an infinity or NaN. That both fails the cell and selects the wording
            // 不是一个数字 instead of 必须大于0.
            const std::optional<float> v = std::isfinite(value) ? std::optional<float>(value) : std::nullopt;
            const bool positive = std::find(std::begin(kPositiveColumns), std::end(kPositiveColumns), column) !=
                                  std::end(kPositiveColumns);
            if (v && (!positive || *v > 0))
                continue;
            sampleList->setCurrentCell(row, column);
            sampleList->scrollToItem(sampleList->item(row, column));
            QMessageBox::warning(this, tr("警告"),
                                 tr("第%1行“%2”列%3，未保存。")
                                     .arg(row + 1)
                                     .arg(tr(kSampleHeadings[column]), v ? tr("必须大于0") : tr("不是一个数字")));
            return false;
        }
    return true;
}

// An empty name ends the call without a message. The checks all come before the name is listed and
// the record written, so a refused sample leaves both untouched.
void CMediumDlg::onAdd()
{
    if (!commit() || newName.isEmpty())
        return;
    if (!newSampleValid())
        return;
    addMediumName(newName);
    try {
        data::Cjiezhi rs(m_source);
        rs.open();
        rs.addNew();
        rs.name = newName;
        rs.density = newDensity;
        rs.conductivity = newConductivity;
        rs.viscosity = newViscosity;
        rs.specificHeat = newSpecificHeat;
        rs.temperature = newTemperature;
        rs.latentHeat = newLatentHeat;
        // The box shows translated text, so the comparison uses tr(), but the stored value is the
        // plain Chinese word. The table's contents therefore do not depend on the interface
        // language.
        rs.phase = phaseList->currentText() == tr("液态") ? QStringLiteral("液态") : QStringLiteral("气态");
        rs.pressure = newPressure;
        rs.update();
        rs.requery();
    } catch (const ReferenceDataError& error) {
        databaseError(error);
        return;
    }
    // Makes the new medium both the listed and the chosen one, so 采用 directly afterwards returns
    // it.
    selectedName = listedName = newName;
    showFields();
    fillSampleList();
}

// Writes every row of the list, changed or not. All cells are checked before the first write, so a
// bad cell in the last row cannot leave the earlier rows stored. Each row is updated on its own,
// however, so rows written before a database error stay written.
void CMediumDlg::onWriteBack()
{
    if (sampleList->rowCount() == 0)
        return;
    if (!samplesValid())
        return;
    showFields();
    try {
        for (int row = 0; row < sampleList->rowCount(); ++row) {
            // The id comes from the row itself, so neither the order of the rows nor an edited
            // name affects which record is updated.
            const auto id = static_cast<qint32>(leadingNumber(sampleList->text(row, kIdColumn).toStdString()));
            data::Cjiezhi rs(m_source);
            rs.open();
            if (!rs.canScroll())
                break;
            for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
                if (rs.id != id)
                    continue;
                rs.edit();
                rs.name = sampleList->text(row, 0);
                rs.phase = sampleList->text(row, 8);
                rs.temperature = cellNumber(sampleList, row, 1);
                rs.pressure = cellNumber(sampleList, row, 2);
                rs.specificHeat = cellNumber(sampleList, row, 3);
                rs.conductivity = cellNumber(sampleList, row, 4);
                rs.viscosity = cellNumber(sampleList, row, 5);
                rs.density = cellNumber(sampleList, row, 6);
                rs.latentHeat = cellNumber(sampleList, row, 7);
                rs.update();
                rs.requery();
                // Leaves only the loop over records, so rs.close() still runs and the next row
                // follows. The break after canScroll() instead ends the loop over rows.
                break;
            }
            rs.close();
        }
    } catch (const ReferenceDataError& error) {
        databaseError(error);
    }
}

// Works on the row of the last left click, not on Qt's current cell. The list remembers that row
// separately, hence the check against the present row count.
void CMediumDlg::onDelete()
{
    const int row = sampleList->currentListRow();
    if (row < 0 || row >= sampleList->rowCount())
        return;
    const QString temperature = sampleList->text(row, 1).trimmed();
    // No is the default button, so a stray Enter does not delete.
    if (QMessageBox::question(this, tr("删除"),
                              tr("删除%1在%2℃的物性数据？").arg(sampleList->text(row, 0), temperature),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    const auto id = static_cast<qint32>(leadingNumber(sampleList->text(row, kIdColumn).toStdString()));
    try {
        data::Cjiezhi rs(m_source);
        rs.open();
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            if (rs.id == id) {
                rs.remove();
                break;
            }
        rs.requery();
    } catch (const ReferenceDataError& error) {
        databaseError(error);
    }
    // Rereads the table after a failure as well, so the rows show what is really stored. The name
    // stays in the media list even when its last sample has gone.
    fillSampleList();
}

// commit() fetches the name from its edit, which may hold typed text instead of a listed medium.
// It checks the seven numbers too, so a field without a valid number keeps the dialog open.
void CMediumDlg::onAdopt()
{
    if (!commit())
        return;
    // Set before accept() so that adopted() is already right when exec() returns.
    m_adopted = true;
    accept();
}

}  // namespace kordel::gui
