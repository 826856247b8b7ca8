// Editing the text of one callout or text box in place on the canvas. The typing, the text selection
// and the text's own undo belong to the canvas view's text editor: this state begins that editing
// when it is made and ends it when it is destroyed, keeping the text whichever way out the user took
// (Escape, Command-Return or a press elsewhere) and taking it back only when the window cancels the
// edit, so every way out ends it exactly once. Presses on the text area and the
// drags and releases that follow go to the text editor in the text area's coordinates; a press near
// one of the clip's handles starts that handle's state, on another clip moves it, on empty canvas
// clears the selection. Made by the selected state for a double click and by the control-point edit
// state; main thread.
#pragma once

#include "editor/core/preview/PreviewControllerState.h"
#include "editor/core/preview/states/CanvasStateHooks.h"

#include <memory>

namespace VtMediaLib {
class Callout;
}

namespace VtEditor {

class PreviewControllerStateInfo;
class PreviewMedia;

class TextEditState : public PreviewControllerState {
public:
    static std::string const s_stateName;

    // Begins the canvas view's text editing of the clip, all of its text selected when asked.
    static TextEditState* create(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                 std::shared_ptr<PreviewMedia const> const& media, bool selectAll);
    // Ends the text editing, keeping what was typed unless the edit was cancelled.
    ~TextEditState() override;
    TextEditState(TextEditState const&) = delete;
    TextEditState& operator=(TextEditState const&) = delete;

    PreviewControllerState* mousePressEvent(MouseEvent* event) override;
    PreviewControllerState* mouseDragEvent(MouseEvent* event) override;
    PreviewControllerState* mouseReleaseEvent(MouseEvent* event) override;
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent* event) override;
    PreviewControllerState* modifierFlagsChanged(long flags) override;
    // Escape and Command-Return end editing and keep the text, as a press elsewhere does: a user who
    // leaves a new callout with Escape expects to find what they typed. Other keys are the text
    // editor's.
    PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) override;
    // Ends editing and takes the typed text back, for the window when it must drop an edit; the state
    // that follows, the edited clip alone selected.
    PreviewControllerState* cancelEditing(long modifiers);
    std::string name() const override;

    // The window point in the text area's coordinates: the clip's own space, for a callout moved by
    // its text rectangle R and its size W x H: (x - (R.x + W / 2), y + H / 2 + R.y).
    Point textPoint(Point const& windowPoint) const;

private:
    TextEditState(std::shared_ptr<PreviewControllerStateInfo> info,
                  std::shared_ptr<PreviewMedia const> media);

    bool hitsTextArea(Point const& windowPoint) const;

    PreviewControllerState* selectEditedClip(long modifiers);

    std::shared_ptr<PreviewControllerStateInfo> m_info;
    std::shared_ptr<PreviewMedia const> m_media;
    bool m_revert = false;
};

// A callout's handles in the window, each with the control-point edit state a press on it starts.
class StateCreatorPointPairCalculator {
public:
    static std::unique_ptr<StateCreatorPointPairCalculator> create();

    // The handles of the callout's text rectangle (named "text..."), and all of its handles.
    StateCreatorPointPairList calcCalloutText(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                              std::shared_ptr<VtMediaLib::Callout const> const& callout,
                                              MouseEvent const* press) const;
    StateCreatorPointPairList calcCallout(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                          std::shared_ptr<VtMediaLib::Callout const> const& callout,
                                          MouseEvent const* press) const;
};

} // namespace VtEditor
