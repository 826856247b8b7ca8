// The render objects of the file-backed clip kinds, made for the render tracks: movies and screen
// recordings, still images, and the sound of audio files. The track's cached data is shared by all
// render objects of one track. Main thread; the visual ones with the shared context current.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"

#include <memory>

namespace VtMediaLib {
class AudioMedia;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib {

class AudioTrackCachedData;
class POAudioMedia;
class POVisualMedia;
class SharedCGLData;
class VisualTrackCachedData;

namespace ClipRenderObjects {

// Empty for a clip of another kind.
std::shared_ptr<POVisualMedia> makeMovie(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                         std::shared_ptr<SharedCGLData> const& shared,
                                         std::shared_ptr<VisualTrackCachedData> const& trackData);
std::shared_ptr<POVisualMedia> makeImage(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                         std::shared_ptr<SharedCGLData> const& shared,
                                         std::shared_ptr<VisualTrackCachedData> const& trackData);
std::shared_ptr<AudioTrackCachedData>
makeAudioTrackData(AudioSiphon::AudioStreamBasicDescription const& format);
std::shared_ptr<POAudioMedia> makeAudio(std::shared_ptr<VtMediaLib::AudioMedia const> const& clip,
                                        AudioSiphon::AudioStreamBasicDescription const& format,
                                        std::shared_ptr<AudioTrackCachedData> const& trackData);

} // namespace ClipRenderObjects
} // namespace VtRenderLib
