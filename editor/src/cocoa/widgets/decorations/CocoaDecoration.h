// A decoration of the Qt half: a layer a decorated widget draws over its bounds, in the order the
// decorations were added. Owned by its decorated widget; main thread only.
#pragma once

#include "editor/core/widgets/DecoratedWidget.h"

class QPainter;
class QRect;

namespace VtEditor {

class CocoaDecoration : public Decoration {
public:
    virtual void draw(QPainter& painter, QRect const& bounds) const = 0;
};

} // namespace VtEditor
