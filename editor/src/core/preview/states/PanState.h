// Panning the canvas with Space held: dragging shifts the view's pan offsets under an open hand.
// Entered from a selection state on Space while panning is on; left on the first key that finds it
// off. Main thread.
#pragma once

#include "editor/core/preview/PreviewControllerState.h"
#include "medialib/datatypes/Point.h"

#include <memory>

namespace VtEditor {

class PreviewControllerStateInfo;
class PanState : public PreviewControllerState {
public:
    static PanState* create(std::shared_ptr<PreviewControllerStateInfo> info);
    ~PanState() override;

    PreviewControllerState* mousePressEvent(MouseEvent* event) override;
    PreviewControllerState* mouseDragEvent(MouseEvent* event) override;
    PreviewControllerState* mouseReleaseEvent(MouseEvent* event) override;
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent* event) override;
    PreviewControllerState* modifierFlagsChanged(long flags) override;
    PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) override;
    std::string name() const override;
    std::shared_ptr<Snapper> snapper() const override;

private:
    explicit PanState(std::shared_ptr<PreviewControllerStateInfo> info);

    void setCursor(char const* name);
    void startAt(VtMediaLib::Point const& point);

    std::shared_ptr<PreviewControllerStateInfo> m_info;
    // Where the drag began and the offsets then: each step pans by the whole movement since, so
    // that slow drags at a high zoom are not lost to the offsets' whole units.
    bool m_started = false;
    VtMediaLib::Point m_startPoint;
    double m_startOffsetX = 0;
    double m_startOffsetY = 0;
};

} // namespace VtEditor
