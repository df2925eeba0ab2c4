#pragma once
// The temperature profile window (温度曲线) of a checked pack: the T–Q
// diagram, copied to the clipboard or saved as PNG or SVG.

#include "thermal/TemperatureProfile.h"

#include <QDialog>
#include <QString>

namespace kordel::gui {

class CProfileWnd : public QDialog {
    Q_OBJECT
public:
    CProfileWnd(TemperatureProfile profile, QString caption, QWidget* parent = nullptr);

    const TemperatureProfile& profile() const { return m_profile; }

    void copyToClipboard() const;  // the diagram as an image and as SVG
    // Writes the file (PNG, or SVG by its ending); a failure is shown.
    bool saveTo(const QString& path);

private:
    void saveAs();

    TemperatureProfile m_profile;
    QString m_caption;
};

}  // namespace kordel::gui
