/*
 * Finds a clip's sound file by double dispatch: the clip calls back the dispatchMedia overload for
 * its own kind, and the overloads for audio-bearing kinds lead to m_filename being set.
 */
#include "engine/audio/AudioFileForMediaDispatcher.h"

#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtRenderLib {

std::string
AudioFileForMediaDispatcher::filenameForMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    AudioFileForMediaDispatcher dispatcher;
    if (clip)
        clip->receiveDispatcher(&dispatcher);
    // A null clip, or a kind with an empty overload, leaves the name empty.
    return dispatcher.m_filename;
}

void AudioFileForMediaDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) {
    m_filename = media->fileName();
}

void AudioFileForMediaDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) {
    media->accessInternals([this](std::shared_ptr<VtMediaLib::AudioMedia const> const& audio,
                                  std::shared_ptr<VtMediaLib::VisualMedia const> const&) {
        // Sends the joined clip's audio through this same dispatcher, so the AMFile overload
        // records the name.
        if (audio)
            audio->receiveDispatcher(this);
    });
}

} // namespace VtRenderLib
