/*
 * Copies four text fields of a SelectionCase to and from a QSettings group. Both directions walk
 * the same table of keys and members, so a field added there is stored and recalled with no
 * further code.
 */
#include "gui/selection/TitleBlockMemory.h"

#include <QSettings>
#include <QString>

#include <string>
#include <utility>

namespace kordel::gui {

namespace {

const char* const kGroup = "TitleBlock";

std::pair<const char*, std::string SelectionCase::*> const kFields[] = {
    {"DesignUnit", &SelectionCase::designUnit},
    {"Designer", &SelectionCase::designer},
    {"Customer", &SelectionCase::customer},
    {"Project", &SelectionCase::project},
};

}  // namespace

void rememberTitleBlock(const SelectionCase& c)
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kGroup));
    for (const auto& [key, field] : kFields)
        settings.setValue(QString::fromLatin1(key), QString::fromStdString(c.*field));
    settings.endGroup();
}

void recallTitleBlock(SelectionCase& c)
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kGroup));
    // A key that was never stored is skipped; a stored empty text does overwrite the field.
    for (const auto& [key, field] : kFields)
        if (settings.contains(QString::fromLatin1(key)))
            c.*field = settings.value(QString::fromLatin1(key)).toString().toStdString();
    settings.endGroup();
}

}  // namespace kordel::gui
