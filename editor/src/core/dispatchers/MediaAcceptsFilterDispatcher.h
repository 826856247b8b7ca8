// Whether an effect may be put on a clip, by the effect's name class: sound effects on sound, picture
// effects on pictures, and also the screen-recording and cursor effects on a recording's clips. Sent
// to several clips it answers whether any of them accepts. One thread at a time; holds no lock.
#pragma once

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"

namespace VtMediaLib {
class Effect;
}

namespace VtEditor {

class MediaAcceptsFilterDispatcher : public NullConstMediaDispatcher {
public:
    explicit MediaAcceptsFilterDispatcher(std::shared_ptr<VtMediaLib::Effect const> effect);

    bool acceptsFilter() const { return m_accepts; }

    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) override;
    // Captions and groups take no effect question: std::runtime_error.
    void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> media) override;
    // The sound part first, then the picture part.
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override;

private:
    void handleVisual();
    void handleScreenRecording();

    std::shared_ptr<VtMediaLib::Effect const> m_effect;
    bool m_accepts = false;
};

} // namespace VtEditor
