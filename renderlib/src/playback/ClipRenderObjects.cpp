#include "renderlib/playback/ClipRenderObjects.h"

#include "renderlib/core/POVisualMedia.h"
#include "renderlib/playback/POAudioMedia.h"

// The movie, image and audio clip renderers join here as they are built; until then their clips
// draw nothing and stay silent.
namespace VtRenderLib::ClipRenderObjects {

std::shared_ptr<POVisualMedia> makeMovie(std::shared_ptr<VtMediaLib::VisualMedia const> const&,
                                         std::shared_ptr<SharedCGLData> const&,
                                         std::shared_ptr<VisualTrackCachedData> const&) {
    return nullptr;
}

std::shared_ptr<POVisualMedia> makeImage(std::shared_ptr<VtMediaLib::VisualMedia const> const&,
                                         std::shared_ptr<SharedCGLData> const&,
                                         std::shared_ptr<VisualTrackCachedData> const&) {
    return nullptr;
}

std::shared_ptr<AudioTrackCachedData> makeAudioTrackData(AudioSiphon::AudioStreamBasicDescription const&) {
    return nullptr;
}

std::shared_ptr<POAudioMedia> makeAudio(std::shared_ptr<VtMediaLib::AudioMedia const> const&,
                                        AudioSiphon::AudioStreamBasicDescription const&,
                                        std::shared_ptr<AudioTrackCachedData> const&) {
    return nullptr;
}

} // namespace VtRenderLib::ClipRenderObjects
