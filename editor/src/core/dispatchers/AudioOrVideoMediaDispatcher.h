// Which sound and picture parts a clip has: a joined clip has both, a movie or a still only its
// picture, a sound only its sound, a caption neither. Sent to several clips it keeps the last parts
// it was given and remembers whether any was a movie. One thread at a time; holds no lock.
#pragma once

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"

namespace VtMediaLib {
class AudioMedia;
class VisualMedia;
} // namespace VtMediaLib

namespace VtEditor {

class AudioOrVideoMediaDispatcher : public NullConstMediaDispatcher {
public:
    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) override;
    // A group has no parts of its own: std::runtime_error.
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override;

    std::shared_ptr<VtMediaLib::AudioMedia const> audioMedia;
    std::shared_ptr<VtMediaLib::VisualMedia const> visualMedia;
    bool isVideo = false;

private:
    void setAudio(std::shared_ptr<VtMediaLib::AudioMedia const> audio);
    void setVisual(std::shared_ptr<VtMediaLib::VisualMedia const> visual);
};

} // namespace VtEditor
