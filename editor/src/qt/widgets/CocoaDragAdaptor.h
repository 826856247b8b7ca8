// Where the editor's own drags (clips, effects, callouts dragged inside the editor) meet the core's
// drag controller: a view's drag handler recognises them by their MIME type "VtEditorDragObject" and
// hands them here, at core screen points. The drag-and-drop subsystem installs the process's
// adaptor; without one the editor's own drags are refused. Main thread only.
#pragma once

#include "editor/core/datatypes/Point.h"

#include <QString>
#include <Qt>

class QMimeData;

namespace VtEditor {

class CocoaDragAdaptor {
public:
    virtual ~CocoaDragAdaptor() = default;

    // Copy when the drag controller takes the drag here, else none. Entering carries no modifiers.
    virtual Qt::DropAction dragEntered(QMimeData const& data, Point const& screenPoint) = 0;
    virtual Qt::DropAction dragUpdate(QMimeData const& data, Point const& screenPoint,
                                      long modifierFlags) = 0;
    virtual void dragExited(QMimeData const& data, Point const& screenPoint) = 0;
    // Whether a drag was under way and the release went to it.
    virtual bool dragDropped(QMimeData const& data, Point const& screenPoint) = 0;

    // The MIME type of the editor's own drags.
    static QString pasteboardType();
    static bool isVtEditorDragObjectContained(QMimeData const& data);

    // The process's adaptor (null: none); not owned.
    static CocoaDragAdaptor* shared();
    static void setShared(CocoaDragAdaptor* adaptor);
};

} // namespace VtEditor
