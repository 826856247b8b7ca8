#include "editor/qt/dialogs/AlertSupport.h"

#include <QLabel>
#include <QMessageBox>

namespace VtEditor {

namespace {

std::function<void()>& mouseCapturerClearer() {
    static std::function<void()> clear;
    return clear;
}

} // namespace

void setMouseCapturerClearer(std::function<void()> clear) {
    mouseCapturerClearer() = std::move(clear);
}

void prepareAlert(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    // The informative text has a label of its own that would read markup.
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    if (mouseCapturerClearer())
        mouseCapturerClearer()();
}

} // namespace VtEditor
