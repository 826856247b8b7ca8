// The clip-kind visitor with every overload doing nothing, so that each of the editor's dispatchers
// writes only the kinds it answers for. Used by one thread at a time; holds no lock.
#pragma once

#include "medialib/timeline/ConstMediaDispatcher.h"

namespace VtEditor {

class NullConstMediaDispatcher : public VtMediaLib::ConstMediaDispatcher {
public:
    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const>) override {}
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
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const>) override {}
};

} // namespace VtEditor
