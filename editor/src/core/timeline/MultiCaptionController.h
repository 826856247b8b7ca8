// What a caption clip's widget asks about captions: whether the timeline shows them (and the
// attribute that says so, to watch it). Made by the timeline's clip controller; main thread.
#pragma once

#include <memory>

namespace VtMediaLib {
template <class T> class Attribute;
}

namespace VtEditor {

class TimelineControllerInterface;

class MultiCaptionController {
public:
    // Not owned.
    explicit MultiCaptionController(TimelineControllerInterface* timelineController);

    std::shared_ptr<VtMediaLib::Attribute<bool> const> captionsEnabledAttribute() const;
    bool captionsEnabled() const;

private:
    TimelineControllerInterface* m_timelineController;
};

} // namespace VtEditor
