/*
 * Recognises recordings by double dispatch: the clip calls the dispatchMedia overload for its
 * type, and the overloads for recordings mark the dispatcher as accepted. acceptsMedia then copies
 * the dispatcher's findings into the filter's mutable members. numCursorEffects and the getters
 * answer from those members, so acceptsMedia has to be called before them.
 */
#include "editor/core/mediafilters/ScreenRecordingFilter.h"

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"
#include "editor/core/timeline/EffectUtil.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "rendering/cursor/POCursorRenderer.h"

namespace VtEditor {

using namespace VtMediaLib;

namespace {

class ScreenRecordingFilterDispatcher : public NullConstMediaDispatcher {
public:
    void dispatchMedia(std::shared_ptr<ScreenIMFile const> media) override { recording(media, media); }
    void dispatchMedia(std::shared_ptr<ScreenVMFile const> media) override { recording(media, media); }
    // A joined clip sends its picture part back through this same dispatcher, so a recording
    // inside it ends in one of the overloads above. A joined clip without a picture part stays
    // refused.
    void dispatchMedia(std::shared_ptr<UnifiedMedia const> media) override {
        media->accessInternals([this](std::shared_ptr<AudioMedia const> const&,
                                      std::shared_ptr<VisualMedia const> const& visual) {
            if (visual)
                visual->receiveDispatcher(this);
        });
    }

    bool accepted = false;
    bool supportsOpacity = false;
    std::shared_ptr<ScreenMetaDataProvider const> provider;

private:
    // Both arguments are the same clip, seen through two of its base types.
    void recording(std::shared_ptr<VisualMedia const> const& visual,
                   std::shared_ptr<ScreenMetaDataProvider const> const& recording) {
        accepted = true;
        provider = recording;
        supportsOpacity = VtRenderLib::POCursorRenderer::supportsOpacity(visual, recording);
    }
};

} // namespace

bool ScreenRecordingFilter::acceptsMedia(std::shared_ptr<Media const> const& media) const {
    // Kept for numCursorEffects, which counts on the clip as it was given, not on the recording
    // inside a joined clip.
    m_lastMedia = media;
    ScreenRecordingFilterDispatcher dispatcher;
    if (media)
        media->receiveDispatcher(&dispatcher);
    // Overwritten on each call, so a refused or null clip clears what the previous one left.
    m_provider = dispatcher.provider;
    m_supportsOpacity = dispatcher.supportsOpacity;
    return dispatcher.accepted;
}

int ScreenRecordingFilter::numCursorEffects() const {
    // No provider means that the last clip was refused or null, or that no clip has been asked
    // about yet.
    if (!m_provider)
        return 0;
    EffectLibrary const& library = EffectLibrary::instance();
    int count = 0;
    for (auto const& effect : EffectUtil::effectsOfMedia(m_lastMedia))
        if (library.isCursorEffectName(effect->name()))
            ++count;
    return count;
}

} // namespace VtEditor
