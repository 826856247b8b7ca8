/*
 * Builds a list of fresh clips from the first clip of the source's tracks. Two cursors, one over
 * the visual tracks and one over the audio tracks, advance together when their clips prove to come
 * from the same source track, and otherwise one at a time. Clips are matched through the
 * originals, while the copies go into the result. The source's own clips are only read.
 */
#include "editor/core/util/SourceMediasCloner.h"

#include "actionlib/SourceMediaIndexer.h"
#include "medialib/clipbin/Source.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

#include <optional>

namespace VtEditor {

namespace {

using VtMediaLib::Media;

// Only the first clip of a track counts; later ones are ignored. An empty track gives null, which
// cloneClip passes on.
std::shared_ptr<Media const> firstClip(std::shared_ptr<VtMediaLib::Mixer const> const& mixer, int track) {
    VtMediaLib::Track::MediaList const clips = mixer->trackAtIndex(track)->allMedias();
    return clips.empty() ? nullptr : clips.front();
}

// A copy of the clip; a still (no end limit) is given the length stillLength.
std::shared_ptr<Media> cloneClip(std::shared_ptr<Media const> const& clip, long long stillLength) {
    if (!clip)
        return nullptr;
    std::shared_ptr<Media> copy = VtMediaLib::TrackMediaOps::sharedCopy(*clip);
    // A negative limit means the clip can be extended without end. trimEnd takes the amount to cut
    // off, so a still of 150 ticks with stillLength 100 is trimmed by 50, and one of 50 ticks by
    // -50, which lengthens it.
    if (copy->trimEndLimit() < 0)
        VtMediaLib::ParentlessMedia(copy).trimEnd(copy->trackRange().duration() - stillLength);
    return copy;
}

// Compares ownership instead of addresses, so pointers to different base types of one clip still
// match. Two null pointers would also count as the same, so the clip searched for must not be
// null.
bool sameObject(std::shared_ptr<void const> const& a, std::shared_ptr<void const> const& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// The source track the clip was made from: the first index at which the source's indexer gives this
// very clip. Looked for no further than the source has tracks; none when never found.
std::optional<int> sourceTrackIndex(std::shared_ptr<VtMediaLib::Source const> const& source,
                                    std::shared_ptr<Media const> const& clip, int trackCount) {
    using ZuMediaLib::SourceMediaIndexer;
    for (int i = 0; i < trackCount; ++i) {
        // Each index is asked for both kinds, because the clip may be a visual or an audio one.
        if (sameObject(SourceMediaIndexer::mediaOnTrackIndex<VtMediaLib::VisualMedia const>(source, i),
                       clip) ||
            sameObject(SourceMediaIndexer::mediaOnTrackIndex<VtMediaLib::AudioMedia const>(source, i), clip))
            return i;
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<SourceMediasCloner::MediaList>
SourceMediasCloner::cloneSourceMedias(std::shared_ptr<VtMediaLib::Source const> const& source,
                                      long long stillLength) {
    auto result = std::make_shared<MediaList>();
    std::shared_ptr<VtMediaLib::Timeline const> timeline = source->timeline();
    std::shared_ptr<VtMediaLib::Mixer const> visualMixer;
    std::shared_ptr<VtMediaLib::Mixer const> audioMixer;
    // A mixer is fetched only when the timeline has one; a missing mixer counts as zero tracks
    // below.
    if (timeline->hasVisualMixer())
        visualMixer = timeline->visualMixer();
    if (timeline->hasAudioMixer())
        audioMixer = timeline->audioMixer();
    int const visualTracks = visualMixer ? visualMixer->numTracks() : 0;
    int const audioTracks = audioMixer ? audioMixer->numTracks() : 0;

    int v = 0;
    int a = 0;
    // Every round moves at least one cursor, so the loop ends once both kinds of track are used
    // up.
    while (v < visualTracks || a < audioTracks) {
        std::shared_ptr<Media const> visual = v < visualTracks ? firstClip(visualMixer, v) : nullptr;
        std::shared_ptr<Media const> audio = a < audioTracks ? firstClip(audioMixer, a) : nullptr;
        std::shared_ptr<Media> visualClone = cloneClip(visual, stillLength);
        std::shared_ptr<Media> audioClone = cloneClip(audio, stillLength);

        std::shared_ptr<Media> item;
        if (visualClone && audioClone) {
            // The search needs the originals: the indexer answers with the source's own clips,
            // which a copy would never match.
            std::optional<int> const visualIndex =
                sourceTrackIndex(source, visual, visualTracks + audioTracks);
            std::optional<int> const audioIndex = sourceTrackIndex(source, audio, visualTracks + audioTracks);
            // The first test matters because two empty optionals compare equal, which would join
            // clips whose tracks were not found.
            if (visualIndex && visualIndex == audioIndex) {
                auto audioPart = std::dynamic_pointer_cast<VtMediaLib::AudioMedia>(
                    VtMediaLib::TrackMediaOps::sharedCopy(*audioClone));
                auto visualPart = std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(visualClone);
                item = std::make_shared<VtMediaLib::UnifiedMedia>(audioPart, visualPart,
                                                                  source->projectMutex(), false);
                ++v;
                ++a;
            } else {
                // The audio cursor stays, so this audio clip is copied afresh next round and
                // compared with the next visual track. With two visual tracks and one audio track
                // belonging to the second, round one adds the first visual alone and round two
                // adds the joined clip.
                item = visualClone;
                ++v;
            }
        } else if (visualClone) {
            item = visualClone;
            ++v;
        } else if (audioClone) {
            item = audioClone;
            ++a;
        } else {
            // Tracks without clips give nothing.
            if (v < visualTracks)
                ++v;
            else
                ++a;
            // Skips the push, so the result never holds a null entry.
            continue;
        }
        result->push_back(item);
    }
    return result;
}

} // namespace VtEditor
