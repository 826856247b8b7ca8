// The clip of a source on a given track, separately for audio and for visual clips: the n-th clip of
// that kind for an ordinary media file, and for a recording bundle the clips of its fixed roles
// (screen, camera, system audio, microphone). No state; callers read under the project's lock.
#pragma once

#include <memory>

namespace VtMediaLib {
class AudioMedia;
class Source;
class VisualMedia;
} // namespace VtMediaLib

namespace ZuMediaLib {

class SourceMediaIndexer {
public:
    // T is VtMediaLib::AudioMedia const or VtMediaLib::VisualMedia const; empty when there is no clip.
    template <class T>
    static std::shared_ptr<T> mediaOnTrackIndex(std::shared_ptr<VtMediaLib::Source const> const& source,
                                                int index);
};

template <>
std::shared_ptr<VtMediaLib::VisualMedia const>
SourceMediaIndexer::mediaOnTrackIndex<VtMediaLib::VisualMedia const>(
    std::shared_ptr<VtMediaLib::Source const> const&, int);
template <>
std::shared_ptr<VtMediaLib::AudioMedia const>
SourceMediaIndexer::mediaOnTrackIndex<VtMediaLib::AudioMedia const>(
    std::shared_ptr<VtMediaLib::Source const> const&, int);

} // namespace ZuMediaLib
