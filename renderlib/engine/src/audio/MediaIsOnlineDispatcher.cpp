/*
 * Answers the online question by double dispatch: a clip hands itself to the overload for its
 * kind, which stores the result in m_online for isOnline to read. The file overloads share one
 * helper, and a joined clip combines the answers of its parts.
 */
#include "engine/audio/MediaIsOnlineDispatcher.h"

#include "medialib/clipbin/Source.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/UnifiedMedia.h"

namespace VtRenderLib {

namespace {
bool online(std::shared_ptr<VtMediaLib::Source const> const& source) {
    return source && source->isOnline();
}
} // namespace

void MediaIsOnlineDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) {
    m_online = online(media->source());
}

void MediaIsOnlineDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) {
    m_online = online(media->source());
}

void MediaIsOnlineDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) {
    m_online = online(media->source());
}

void MediaIsOnlineDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) {
    m_online = online(media->source());
}

void MediaIsOnlineDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) {
    m_online = online(media->source());
}

void MediaIsOnlineDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) {
    // Separate dispatchers keep one part's answer from overwriting the other's. A missing part
    // stays at true: offline audio without a visual gives false, no parts at all give true.
    // accessInternals has to run the lambda before it returns, as both are read right after it.
    MediaIsOnlineDispatcher audio, visual;
    media->accessInternals([&](std::shared_ptr<VtMediaLib::AudioMedia const> const& a,
                               std::shared_ptr<VtMediaLib::VisualMedia const> const& v) {
        if (a)
            a->receiveDispatcher(&audio);
        if (v)
            v->receiveDispatcher(&visual);
    });
    m_online = audio.isOnline() && visual.isOnline();
}

} // namespace VtRenderLib
