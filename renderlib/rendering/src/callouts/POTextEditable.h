// What the editor's in-place text editing on the canvas holds of a render object that shows text:
// it switches the drawing of the selection on and off and passes the selected range (UTF-16
// units), so that selection and insertion point appear in the object's picture. Called on the
// editor's main thread.
#pragma once

#include "rendering/text/TextGeometry.h"

namespace VtRenderLib {

class POTextEditable {
public:
    virtual ~POTextEditable() = default;
    virtual void setDrawSelection(bool drawSelection) = 0;
    virtual void setSelectedRange(TextRange range) = 0;
};

} // namespace VtRenderLib
