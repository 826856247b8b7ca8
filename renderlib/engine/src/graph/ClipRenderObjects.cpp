/*
 * Turns a timeline clip into the object that renders it: each maker casts the clip to the
 * file-backed class it handles and passes it, with the track's shared cached data, to the matching
 * create call. A failed cast gives an empty pointer rather than an error, so a caller such as
 * POAudioTrack tests the result before storing it.
 */
#include "engine/graph/ClipRenderObjects.h"

#include "engine/audio/AudioTrackCachedData.h"
#include "engine/audio/POAMFile.h"
#include "engine/audio/POAudioMedia.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/VMFile.h"
#include "rendering/core/POVisualMedia.h"
#include "rendering/movie/POIMFile.h"
#include "rendering/movie/POVMFile.h"

namespace VtRenderLib::ClipRenderObjects {

std::shared_ptr<POVisualMedia> makeMovie(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                         std::shared_ptr<SharedCGLData> const& shared,
                                         std::shared_ptr<VisualTrackCachedData> const& trackData) {
    // A null clip casts to null as well, so it also ends in an empty result.
    auto const movie = std::dynamic_pointer_cast<VtMediaLib::VMFile const>(clip);
    return movie ? POVMFile::create(movie, shared, trackData) : nullptr;
}

std::shared_ptr<POVisualMedia> makeImage(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                         std::shared_ptr<SharedCGLData> const& shared,
                                         std::shared_ptr<VisualTrackCachedData> const& trackData) {
    // The cast is to the abstract base, so a clip of any class derived from AbstractIMFile is
    // accepted.
    auto const image = std::dynamic_pointer_cast<VtMediaLib::AbstractIMFile const>(clip);
    return image ? POIMFile::create(image, shared, trackData) : nullptr;
}

std::shared_ptr<AudioTrackCachedData>
makeAudioTrackData(AudioSiphon::AudioStreamBasicDescription const& format) {
    // POAudioTrack comes here only when it was handed no cached data to share.
    return AudioTrackCachedData::create(format);
}

std::shared_ptr<POAudioMedia> makeAudio(std::shared_ptr<VtMediaLib::AudioMedia const> const& clip,
                                        AudioSiphon::AudioStreamBasicDescription const& format,
                                        std::shared_ptr<AudioTrackCachedData> const& trackData) {
    auto const file = std::dynamic_pointer_cast<VtMediaLib::AMFile const>(clip);
    return file ? std::shared_ptr<POAudioMedia>(POAMFile::create(file, format, trackData)) : nullptr;
}

} // namespace VtRenderLib::ClipRenderObjects
