// How a round handle (a control point of an animation or an edge transition) is drawn: an oval
// with a soft shadow below right, filled from white at the top to light grey at the bottom, with a
// red ring when highlighted. The control-point widgets draw themselves with it inside their
// parent's view. Main thread only.
#pragma once

#include <QRectF>

class QPainter;

namespace VtEditor::HighlightablePointLook {

// The oval inscribed in the rectangle (the handle's geometry in the view).
void draw(QPainter& painter, QRectF const& rect, bool highlighted);

} // namespace VtEditor::HighlightablePointLook
