/*
 * Names the MIME type of the editor's own drags, tests for it, and keeps the pointer to the
 * process's adaptor.
 */
#include "editor/qt/widgets/CocoaDragAdaptor.h"

#include <QMimeData>

namespace VtEditor {

namespace {

// Returned by reference, so setShared() writes the same pointer shared() reads; null until set.
CocoaDragAdaptor*& sharedAdaptor() {
    static CocoaDragAdaptor* adaptor = nullptr;
    return adaptor;
}

} // namespace

QString CocoaDragAdaptor::pasteboardType() {
    return QStringLiteral("VtEditorDragObject");
}

bool CocoaDragAdaptor::isVtEditorDragObjectContained(QMimeData const& data) {
    return data.hasFormat(pasteboardType());
}

CocoaDragAdaptor* CocoaDragAdaptor::shared() {
    return sharedAdaptor();
}

void CocoaDragAdaptor::setShared(CocoaDragAdaptor* adaptor) {
    sharedAdaptor() = adaptor;
}

} // namespace VtEditor
