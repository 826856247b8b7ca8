/*
 * Puts one clip on a track at a fixed start tick, provided the clip's kind is accepted. The kind
 * comes either from asking the clip, in add, or from the static type of the dispatchMedia overload
 * that was called. Both ways meet in admit, which tests the kind first and then hands the clip to
 * the track.
 */
#include "medialib/timeline/TrackMediaAdder.h"

#include "medialib/exceptions/TypeException.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/UnifiedMedia.h"

#include <utility>

namespace VtMediaLib {

// The track is held as a plain pointer, so it must outlive this object.
TrackMediaAdder::TrackMediaAdder(Track* track, long long start) : m_track(track), m_start(start) {}

void TrackMediaAdder::add(std::shared_ptr<Media> media) {
    // Read in a statement of its own, because within one call the move could empty the pointer
    // before it is dereferenced; the clip must not be null.
    MediaKind const kind = TrackMediaOps::kind(*media);
    admit(kind, std::move(media));
}

void TrackMediaAdder::admit(MediaKind kind, std::shared_ptr<Media> media) {
    // A null message means the kind is accepted; otherwise the throw leaves the track untouched.
    if (char const* message = refusal(kind))
        throw TypeException(message);
    // Overlaps and clips already on a track are refused here, so a wrong kind is reported ahead of
    // a collision.
    m_track->addMediaSansTypeCheck(std::move(media), m_start);
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<AMFile> media) {
    admit(MediaKind::AMFile, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<AudioTransition> media) {
    admit(MediaKind::AudioTransition, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<Callout> media) {
    admit(MediaKind::Callout, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<Caption> media) {
    admit(MediaKind::Caption, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<Group> media) {
    admit(MediaKind::Group, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<IMFile> media) {
    admit(MediaKind::IMFile, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<ImageTransition> media) {
    admit(MediaKind::ImageTransition, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<ScreenIMFile> media) {
    admit(MediaKind::ScreenIMFile, std::move(media));
}

// Screen and standard VM files pass different kinds, so refusal can tell them apart.
void TrackMediaAdder::dispatchMedia(std::shared_ptr<ScreenVMFile> media) {
    admit(MediaKind::ScreenVMFile, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<StandardVMFile> media) {
    admit(MediaKind::StandardVMFile, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<TextBox> media) {
    admit(MediaKind::TextBox, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<UnifiedMedia> media) {
    admit(MediaKind::UnifiedMedia, std::move(media));
}

} // namespace VtMediaLib
