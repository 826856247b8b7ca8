// The small handle of one table-of-contents marker on a marker rail (or, without a marker, the
// tentative marker that follows the pointer). The core half holds the marker, whether it belongs to
// a clip, its opacity and its mouse handler; the platform half draws its diamond. Made by the widget
// factory for the marker controller, which releases it; main thread.
#pragma once

#include "editor/core/datatypes/Rect.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/Widget.h"

#include <memory>
#include <string>

namespace VtMediaLib {
template <class T> class KeyFrame;
}

namespace VtEditor {

class TOCMarkerWidget : public virtual Widget {
public:
    using KeyFramePtr = std::shared_ptr<VtMediaLib::KeyFrame<std::string> const>;

    // Null for the tentative marker.
    explicit TOCMarkerWidget(KeyFramePtr keyFrame);
    ~TOCMarkerWidget() override;

    KeyFramePtr const& keyFrame() const { return m_keyFrame; }
    // A clip's marker is drawn as a turquoise diamond, the timeline's as a green one.
    void setIsMediaTOCMarker(bool media) { m_mediaTOCMarker = media; }
    bool isMediaTOCMarker() const { return m_mediaTOCMarker; }
    void setOpacity(double opacity) { m_opacity = opacity; }
    double opacity() const { return m_opacity; }
    // Not owned; may be null.
    void setMouseHandler(MouseHandler<TOCMarkerWidget>* handler) { m_mouseHandler = handler; }

    bool mouseDown(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    std::string widgetType() override;

    // The platform draws only inside the rectangle (the parent's coordinates); empty: no limit.
    virtual void setClipRect(Rect const& rect) = 0;

private:
    KeyFramePtr m_keyFrame;
    bool m_mediaTOCMarker = false;
    double m_opacity = 1.0;
    MouseHandler<TOCMarkerWidget>* m_mouseHandler = nullptr;
};

} // namespace VtEditor
