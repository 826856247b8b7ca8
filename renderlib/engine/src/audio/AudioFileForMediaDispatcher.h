// Finds the audio file behind a clip: an audio clip's file, or the file of a joined clip's sound;
// empty for every other clip kind. Made fresh for each question, on the caller's thread.
#pragma once

#include "medialib/timeline/ConstMediaDispatcher.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Media;
}

namespace VtRenderLib {

class AudioFileForMediaDispatcher : public VtMediaLib::ConstMediaDispatcher {
public:
    static std::string filenameForMedia(std::shared_ptr<VtMediaLib::Media const> const& clip);

    std::string const& filename() const { return m_filename; }

    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override;

private:
    std::string m_filename;
};

} // namespace VtRenderLib
