// Editing numbers of a clip by dragging one of its control points, above all a callout's handles:
// each edited parameter carries the function that turns the drag into its new value, and every step
// sets all of them from their values at the press and the pointer's whole movement, as one command
// merged into the gesture's undo step. Shift and Control, held at the press or changed during the
// drag, switch the functions' modes at once. Made for a press on a callout handle by the selected and
// text edit states; on release it goes back to editing the callout's text when a part of it is
// selected, else to the selected state. Main thread.
#pragma once

#include "editor/core/callouts/ControlPointInfo.h"
#include "editor/core/preview/PreviewControllerState.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/parameters/ParametricHolder.h"

#include <memory>
#include <vector>

namespace VtMediaLib {
class Callout;
template <class T> class Parameter;
class VisualMedia;
} // namespace VtMediaLib

namespace VtEditor {

class PreviewControllerStateInfo;

class EditParametersState : public PreviewControllerState {
public:
    // One edited parameter: its value at the press and how a drag (start and current point of the
    // control point in the clip's own space) turns it into the new value.
    struct ParamInfo {
        double initialValue = 0;
        ControlPointEditFunc func;
        VtMediaLib::ParametricHolder holder;
        std::shared_ptr<VtMediaLib::Parameter<double> const> parameter;
    };

    // `controlPoint`: where the grabbed point lies in the window. No parameters yet.
    static EditParametersState* create(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                       VtMediaLib::Point const& controlPoint, MouseEvent const* press,
                                       std::shared_ptr<VtMediaLib::VisualMedia const> const& clip);
    // With the clip's x and y parameters following the drag (y upward in the clip, down in the
    // functions' convention).
    static EditParametersState* create(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                       VtMediaLib::Point const& controlPoint, MouseEvent const* press,
                                       std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                       std::shared_ptr<VtMediaLib::Parameter<double> const> const& x,
                                       std::shared_ptr<VtMediaLib::Parameter<double> const> const& y);

    // The parameter's value is read at the playhead through the edited clip's own time, also for a
    // parameter of another clip.
    void addParameter(VtMediaLib::ParametricHolder const& holder,
                      std::shared_ptr<VtMediaLib::Parameter<double> const> const& parameter,
                      ControlPointEditFunc const& func);
    std::vector<ParamInfo> const& parameters() const { return m_params; }

    PreviewControllerState* mousePressEvent(MouseEvent* event) override;
    PreviewControllerState* mouseDragEvent(MouseEvent* event) override;
    PreviewControllerState* mouseReleaseEvent(MouseEvent* event) override;
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent* event) override;
    PreviewControllerState* modifierFlagsChanged(long flags) override;
    PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) override;
    std::string name() const override;

private:
    EditParametersState(std::shared_ptr<PreviewControllerStateInfo> info,
                        VtMediaLib::Point const& controlPoint, MouseEvent const* press,
                        std::shared_ptr<VtMediaLib::VisualMedia const> clip);

    // Bit 0: free proportions (Shift inverting a shape's default), bit 1: about the centre (Control).
    int mode() const;

    std::shared_ptr<PreviewControllerStateInfo> m_info;
    VtMediaLib::Point m_grabOffset;
    VtMediaLib::Point m_pressPoint;
    VtMediaLib::Point m_lastPoint;
    VtMediaLib::TransformMatrix m_transformAtPress;
    std::vector<ParamInfo> m_params;
    std::shared_ptr<VtMediaLib::VisualMedia const> m_clip;
    bool m_shapeMode = false;
    bool m_shift = false;
    bool m_control = false;
};

// The state a press on one of a callout's handles starts: every parameter the handle moves, and the
// same parameter of each other selected clip that is a clone of the callout.
PreviewControllerState* createControlPointEditor(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                                 VtMediaLib::Point const& controlPoint,
                                                 MouseEvent const* press,
                                                 std::shared_ptr<VtMediaLib::Callout const> const& callout,
                                                 ControlPointInfo const& handle);

} // namespace VtEditor
