// Tells whether a clip's file is online: file clips ask their source (no source counts as offline), a
// joined clip needs both its parts online, and every other clip kind leaves the answer as it was
// (true on a fresh dispatcher). On the caller's thread.
#pragma once

#include "medialib/timeline/ConstMediaDispatcher.h"

namespace VtRenderLib {

class MediaIsOnlineDispatcher : public VtMediaLib::ConstMediaDispatcher {
public:
    bool isOnline() const { return m_online; }

    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override;

private:
    bool m_online = true;
};

} // namespace VtRenderLib
