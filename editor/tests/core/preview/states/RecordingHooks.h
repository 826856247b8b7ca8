// Recorders in place of the canvas states the selection states hand presses to (stretch, scale, crop,
// rotation, in-place text), so that a test sees exactly which was asked for with what: each records
// what it was made for and answers a state of its name. Installed for the life of the object; the
// editor's own states come back after it.
#pragma once

#include "editor/core/preview/PreviewControllerState.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/states/CanvasStateHooks.h"

#include <string>
#include <vector>

namespace VtEditorTest {

class NamedState : public VtEditor::PreviewControllerState {
public:
    explicit NamedState(std::string name) : m_name(std::move(name)) {}
    PreviewControllerState* mousePressEvent(VtEditor::MouseEvent*) override { return this; }
    PreviewControllerState* mouseDragEvent(VtEditor::MouseEvent*) override { return this; }
    PreviewControllerState* mouseReleaseEvent(VtEditor::MouseEvent*) override { return this; }
    PreviewControllerState* mouseWheelEvent(VtEditor::MouseWheelEvent*) override { return this; }
    PreviewControllerState* modifierFlagsChanged(long) override { return this; }
    PreviewControllerState* keyEvent(VtEditor::KeyEvent*, bool*) override { return this; }
    std::string name() const override { return m_name; }

private:
    std::string m_name;
};

struct RecordingHooks {
    struct Call {
        std::string state;
        std::shared_ptr<VtMediaLib::Media const> clip;
        int placement = 0;
        bool selectAll = false;
    };

    RecordingHooks() {
        auto& hooks = VtEditor::CanvasStateHooks::instance();
        hooks.stretch = resize("StretchState");
        hooks.scale = resize("ScaleState");
        hooks.crop = resize("CropState");
        hooks.rotation = [this](auto const&, VtEditor::MouseEvent const*, auto const& clip) {
            calls.push_back({"RotationState", clip, 0, false});
            return new NamedState("RotationState");
        };
        hooks.textEdit = [this](auto const&, std::shared_ptr<VtEditor::PreviewMedia const> const& clip,
                                bool selectAll) {
            calls.push_back({"TextEditState", clip->media(), 0, selectAll});
            return new NamedState("TextEditState");
        };
    }
    ~RecordingHooks() { VtEditor::CanvasStateHooks::instance() = VtEditor::CanvasStateHooks(); }
    RecordingHooks(RecordingHooks const&) = delete;
    RecordingHooks& operator=(RecordingHooks const&) = delete;

    VtEditor::ResizeStateFactory resize(std::string name) {
        return [this, name](auto const&, VtEditor::MouseEvent const*, auto const& clip,
                            VtEditor::PreviewUtil::PreviewEditPlacement placement) {
            calls.push_back({name, clip, placement, false});
            return new NamedState(name);
        };
    }

    std::vector<Call> calls;
};

} // namespace VtEditorTest
