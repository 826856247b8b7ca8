/*
 * Covers its view with one flat colour and takes the mouse input that lands there.
 */
#include "editor/cocoa/widgets/CocoaDisabledShieldWidget.h"

#include "editor/cocoa/widgets/CocoaPlainView.h"
#include "editor/core/application/EditorColorManager.h"

#include <QApplication>

namespace VtEditor {

CocoaDisabledShieldWidget::CocoaDisabledShieldWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent,
                  [this](QRect const& frame) {
                      // The base class receives this lambda before m_shade is constructed, so it
                      // may touch m_shade only when painting, not while the view is being made.
                      return new CocoaPlainView(
                          frame, [this](QPainter& painter) { m_shade.draw(painter, view()->rect()); });
                  }),
      m_shade(EditorColorManager::disabledShieldColor(), EditorColorManager::disabledShieldColor(), 0.0,
              Rect(0, 0, 0, 0)) {
    fadeIn(kFadeInSeconds, 1.0);
}

bool CocoaDisabledShieldWidget::mouseDown(MouseEvent*) {
    QApplication::beep();
    return true;
}

void CocoaDisabledShieldWidget::mouseDragged(MouseEvent*) {}

} // namespace VtEditor
