/*
 * Shows a modal converter whose names and factors come from UnitTable(). Choosing a quantity
 * refills both unit lists; choosing a unit or typing a value runs commit, convert and refresh in
 * that order, so the typed text reaches value1 before the result is computed and shown. The
 * factors are looked up by list index within the current quantity.
 */
#include "gui/tools/CUnitConvertDlg.h"

#include "gui/app/ScreenFit.h"
#include "gui/controls/CColorButton.h"
#include "units/UnitConversion.h"

#include "sheet/Language.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace kordel::gui {

namespace {

// Finds a table entry by its code, or returns null, which unitFactor answers with a factor of 1.
const QuantityDef* quantityOfCode(int code)
{
    for (const QuantityDef& quantity : UnitTable())
        if (quantity.code == code)
            return &quantity;
    return nullptr;
}

// Wide enough for the longest entry of any quantity, so the window keeps its
// size when the quantity changes.
int listWidth(const QFontMetrics& metrics, bool units)
{
    int widest = 0;
    for (const QuantityDef& quantity : UnitTable()) {
        // For the quantity list only the quantity names count; for the unit lists, the units of
        // all quantities.
        if (!units) {
            widest = std::max(widest, metrics.horizontalAdvance(sheet::engineText(quantity.name)));
            continue;
        }
        for (const UnitDef& unit : quantity.units)
            widest = std::max(widest, metrics.horizontalAdvance(sheet::engineText(unit.name)));
    }
    return widest + 40;  // frame and drop-down arrow
}

}  // namespace

CUnitConvertDlg::CUnitConvertDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("单位换算表"));
    setModal(true);
    keepOnScreen(this);

    quantityList = new QComboBox(this);
    quantityList->setObjectName(QStringLiteral("1145"));
    for (const QuantityDef& quantity : UnitTable())
        quantityList->addItem(sheet::engineText(quantity.name));
    // A combo box selects its first entry when it is filled; -1 undoes that, so the dialog opens
    // with no quantity chosen.
    quantityList->setCurrentIndex(-1);
    quantityList->setMaxVisibleItems(static_cast<int>(UnitTable().size()));

    valueEdit = new QLineEdit(this);
    valueEdit->setObjectName(QStringLiteral("1148"));

    sourceUnitList = new QComboBox(this);
    sourceUnitList->setObjectName(QStringLiteral("1147"));

    resultEdit = new QLineEdit(this);
    resultEdit->setObjectName(QStringLiteral("1149"));
    resultEdit->setReadOnly(true);

    targetUnitList = new QComboBox(this);
    targetUnitList->setObjectName(QStringLiteral("1146"));

    // The unit lists are still empty here and could not find this width from their own entries.
    const int unitWidth = listWidth(fontMetrics(), true);
    sourceUnitList->setMinimumWidth(unitWidth);
    targetUnitList->setMinimumWidth(unitWidth);
    // A long negative decimal serves as the measure for both value fields.
    const int valueWidth = fontMetrics().horizontalAdvance(QStringLiteral("-0.000123456789012345")) + 12;
    valueEdit->setMinimumWidth(valueWidth);
    resultEdit->setMinimumWidth(valueWidth);
    quantityList->setMinimumWidth(listWidth(fontMetrics(), false));

    okButton = new CColorButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("1"));
    okButton->setDefault(true);
    cancelButton = new CColorButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("2"));
    const int buttonWidth = std::max(okButton->sizeHint().width(), cancelButton->sizeHint().width()) + 8;
    okButton->setMinimumWidth(buttonWidth);
    cancelButton->setMinimumWidth(buttonWidth);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(new QLabel(tr("物理量名称："), this), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(quantityList, 0, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("单位1："), this), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(valueEdit, 1, 1);
    grid->addWidget(sourceUnitList, 1, 2);
    grid->addWidget(new QLabel(tr("单位2："), this), 2, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(resultEdit, 2, 1);
    grid->addWidget(targetUnitList, 2, 2);
    grid->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(16);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The window is fixed at its size hint, so the minimum widths set above decide how wide it is.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The user's choices and typing only: filling the lists here or after a
    // quantity change runs no handler.
    connect(quantityList, &QComboBox::activated, this, &CUnitConvertDlg::onQuantityChosen);
    connect(sourceUnitList, &QComboBox::activated, this, &CUnitConvertDlg::onSourceUnitChosen);
    connect(targetUnitList, &QComboBox::activated, this, &CUnitConvertDlg::onTargetUnitChosen);
    connect(valueEdit, &QLineEdit::textEdited, this, &CUnitConvertDlg::onValueTyped);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    refresh();
    quantityList->setFocus();
}

void CUnitConvertDlg::commit()
{
    value1 = valueEdit->text();
}

// setText does not emit textEdited, so writing the fields here cannot call onValueTyped again.
void CUnitConvertDlg::refresh()
{
    // Rewriting an unchanged value would move the cursor the user types at.
    if (valueEdit->text() != value1)
        valueEdit->setText(value1);
    resultEdit->setText(QString::fromStdString(FormatConverted(value2)));
}

void CUnitConvertDlg::onQuantityChosen(int index)
{
    // Both unit lists get the quantity's units, none of them selected; the
    // factors and the result stay as they were.
    const QString name = quantityList->itemText(index);
    // The entry is matched by its text, not its index. Both sides pass through engineText, so they
    // agree as long as the language stays the same while the dialog is open.
    for (const QuantityDef& quantity : UnitTable()) {
        if (name != sheet::engineText(quantity.name))
            continue;
        sourceUnitList->clear();
        targetUnitList->clear();
        // Both lists are filled in table order, which is what lets unitFactor use a list index as
        // an index into quantity.units.
        for (const UnitDef& unit : quantity.units) {
            sourceUnitList->addItem(sheet::engineText(unit.name));
            targetUnitList->addItem(sheet::engineText(unit.name));
        }
        sourceUnitList->setCurrentIndex(-1);
        targetUnitList->setCurrentIndex(-1);
        // From here on unitFactor reads the new quantity; the old factors stay in use until a unit
        // is chosen in each list.
        quantityCode = quantity.code;
        return;
    }
}

void CUnitConvertDlg::onSourceUnitChosen(int index)
{
    commit();
    // Only the source side changes; factor2 keeps its last value, which is 1 until a target unit
    // has been chosen.
    factor1 = unitFactor(index);
    convert();
    refresh();
}

void CUnitConvertDlg::onTargetUnitChosen(int index)
{
    commit();
    factor2 = unitFactor(index);
    convert();
    refresh();
}

void CUnitConvertDlg::onValueTyped()
{
    commit();
    convert();
    refresh();
}

void CUnitConvertDlg::convert()
{
    // The result is computed from the typed text each time, never from an earlier result, so
    // switching units back and forth adds up no rounding.
    value2 = ConvertUnits(value1.toStdString(), factor1, factor2);
}

float CUnitConvertDlg::unitFactor(int index) const
{
    const QuantityDef* quantity = quantityOfCode(quantityCode);
    // Before a quantity is chosen, or with an index outside its units (-1 included), the factor is
    // 1. The check on index must precede the cast to size_t, which would turn -1 into a huge
    // value.
    if (!quantity || index < 0 || index >= static_cast<int>(quantity->units.size()))
        return 1.0f;
    return quantity->units[static_cast<std::size_t>(index)].factor;
}

}  // namespace kordel::gui
