// The parameter time that a time of a clip (ticks from its first tick) falls on, read through the
// parameter that every keyframe of the clip follows: the opacity of a picture, the volume of a sound,
// the captions of a caption. Transitions and groups have no such time (std::runtime_error). One
// thread at a time; the conversions take the project's read lock themselves.
#pragma once

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"
#include "medialib/datatypes/RationalTime.h"

namespace VtMediaLib {
class VisualMedia;
}

namespace VtEditor {

class MediaParameterTimeFinder : public NullConstMediaDispatcher {
public:
    explicit MediaParameterTimeFinder(long long clipTime) : time(clipTime) {}

    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override;

    long long time;
    VtMediaLib::RationalTime parameterTime{0};

private:
    void byOpacity(VtMediaLib::VisualMedia const& media);
};

} // namespace VtEditor
