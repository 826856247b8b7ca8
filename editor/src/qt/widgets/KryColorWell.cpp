#include "editor/qt/widgets/KryColorWell.h"

#include "vtlog/Log.h"

namespace VtEditor {

KryColorWell::KryColorWell(QWidget* parent) : ColorWell(parent) {}

void KryColorWell::activate(bool exclusive) {
    VtLog::info("activated color well! ", objectName().toStdString());
    setFocus(Qt::OtherFocusReason);
    ColorWell::activate(exclusive);
}

void KryColorWell::deactivate() {
    if (QWidget* const top = window(); top != this) {
        // The window itself takes the focus, as no other widget of it should have it now.
        top->setFocus(Qt::OtherFocusReason);
    }
    ColorWell::deactivate();
}

void KryColorWell::changeColor(QColor const&) {}

} // namespace VtEditor
