// The first move of a handle drag on a video clip with Option held: the clip's last frame (right
// handle) or first frame (left handle) becomes a still one tick long right after its end (before its
// start), named "Frame of " and the clip's name and selected in place of the clip; the drag then goes
// on as a trim of the still's outer edge. Each state lives for that one move and hands over to a
// trimming state. Main thread only.
#pragma once

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"
#include "editor/core/timeline/ModifyEndState.h"

namespace VtMediaLib {
class VisualMedia;
}

namespace VtEditor {

// The video side of a clip: a movie, a screen recording or a joined clip; empty for the other kinds.
class VideoMediaFinderDispatcher : public NullConstMediaDispatcher {
public:
    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const> media) override;
    // A group is no clip of its own: std::runtime_error.
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override;

    std::shared_ptr<VtMediaLib::VisualMedia const> video;
};

class ExtendFrameModifyEndState : public ModifyEndState {
public:
    static ExtendFrameModifyEndState* create(MediaPtr pressedMedia);
    // Answers a new trimming state of the end for the still (empty when none could be made) and true.
    Result modify(Point const& point, long modifiers, bool started, TimelineControllerInterface* timeline,
                  Point const& pressPoint, AnchorMap* anchors) override;

private:
    explicit ExtendFrameModifyEndState(MediaPtr pressedMedia) : m_leadingMedia(std::move(pressedMedia)) {}
    MediaPtr m_leadingMedia;
};

class ExtendFrameModifyStartState : public ModifyEndState {
public:
    static ExtendFrameModifyStartState* create(std::shared_ptr<VtMediaLib::VisualMedia const> pressedVideo);
    Result modify(Point const& point, long modifiers, bool started, TimelineControllerInterface* timeline,
                  Point const& pressPoint, AnchorMap* anchors) override;

private:
    explicit ExtendFrameModifyStartState(std::shared_ptr<VtMediaLib::VisualMedia const> pressedVideo)
        : m_leadingMedia(std::move(pressedVideo)) {}
    std::shared_ptr<VtMediaLib::VisualMedia const> m_leadingMedia;
};

} // namespace VtEditor
