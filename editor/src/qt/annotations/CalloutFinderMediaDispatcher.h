// Picks the callout out of a clip: after a clip is dispatched, callout() holds it when it is a callout
// and is empty for every other kind. A stack object of its caller; main thread.
#pragma once

#include "medialib/timeline/ConstMediaDispatcher.h"

#include <memory>

namespace VtEditor {

class CalloutFinderMediaDispatcher : public VtMediaLib::ConstMediaDispatcher {
public:
    std::shared_ptr<VtMediaLib::Callout const> const& callout() const { return m_callout; }

    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) override {
        m_callout = std::move(media);
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const>) override { m_callout.reset(); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const>) override { m_callout.reset(); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const>) override { m_callout.reset(); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const>) override { m_callout.reset(); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const>) override { m_callout.reset(); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const>) override { m_callout.reset(); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const>) override { m_callout.reset(); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const>) override { m_callout.reset(); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const>) override { m_callout.reset(); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const>) override { m_callout.reset(); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const>) override { m_callout.reset(); }

private:
    std::shared_ptr<VtMediaLib::Callout const> m_callout;
};

} // namespace VtEditor
