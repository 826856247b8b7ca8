#include "crashreporter/HandButton.h"

#include <QCursor>
#include <QFont>
#include <QPalette>

namespace KryCrashReporter {

HandButton::HandButton(QString const& title, QWidget* parent) : QPushButton(title, parent) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    // The title keeps its own font, coloured blue and underlined once, as links are.
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette blue = palette();
    blue.setColor(QPalette::ButtonText, Qt::blue);
    setPalette(blue);
}

} // namespace KryCrashReporter
