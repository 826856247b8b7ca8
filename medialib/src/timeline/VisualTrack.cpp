/*
 * Decides which kinds of media a visual track admits, and supplies the track's copy, dispatch and
 * XML hooks. Each add runs through a temporary adder bound to the track and the start time, whose
 * refusal picks the answer by media kind. Dispatch hands over a shared pointer to the track
 * itself.
 */
#include "medialib/timeline/VisualTrack.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/TrackDispatcher.h"
#include "medialib/timeline/TrackMediaOps.h"

namespace VtMediaLib {

VisualTrack::VisualTrack(std::weak_ptr<ThreadSafe const> projectMutex)
    : AbstractVisualTrack(std::move(projectMutex)) {}
// Observable and Parametric are virtual bases, so the most derived constructor has to name them.
// Both start default-constructed and take nothing from other.
VisualTrack::VisualTrack(VisualTrack const& other) : Observable(), Parametric(), AbstractVisualTrack(other) {}
VisualTrack::~VisualTrack() = default;

VisualTrack::MediaAdder::MediaAdder(VisualTrack* track, long long start) : TrackMediaAdder(track, start) {}

// Null admits the kind; a text refuses it and gives the reason.
char const* VisualTrack::MediaAdder::refusal(MediaKind kind) const {
    switch (kind) {
    case MediaKind::Callout:
    case MediaKind::IMFile:
    case MediaKind::ImageTransition:
    case MediaKind::ScreenIMFile:
    case MediaKind::ScreenVMFile:
    case MediaKind::StandardVMFile:
    case MediaKind::TextBox:
        return nullptr;
    case MediaKind::AMFile:
        return "Trying to add a AMFile to an VisualTrack";
    case MediaKind::AudioTransition:
        return "can't add audio transitions to visual tracks";
    case MediaKind::Caption:
        return "can't add caption media to visual tracks";
    case MediaKind::Group:
        return "can't add group media to visual tracks";
    case MediaKind::UnifiedMedia:
        return "can't add unified media to visual tracks";
    // Leaves the switch for the general refusal below, which also covers a value matching no
    // label.
    case MediaKind::Other:
        break;
    }
    return "can't add this media kind to visual tracks";
}

void VisualTrack::addMedia(std::shared_ptr<Media> media, long long start) {
    // The adder lives for this statement only, and the caller's share of the clip moves into it.
    MediaAdder(this, start).add(std::move(media));
}

bool VisualTrack::allMediasAreVisualMedias() const {
    for (auto it = mediaBegin(), end = mediaEnd(); it != end; ++it)
        if (!TrackMediaOps::isVisual(*it->second))
            return false;
    return true;
}

VisualTrack* VisualTrack::clone() const {
    // Held until the new track is fully built, so no part of the copy is read outside the lock.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return new VisualTrack(*this);
}

void VisualTrack::receiveDispatcher(ConstTrackDispatcher* dispatcher) const {
    // shared_from_this requires that a shared_ptr already owns the track, so this cannot run from
    // a constructor or on a track held by value.
    dispatcher->dispatchTrack(std::static_pointer_cast<VisualTrack const>(shared_from_this()));
}

void VisualTrack::receiveDispatcher(TrackDispatcher* dispatcher) {
    dispatcher->dispatchTrack(std::static_pointer_cast<VisualTrack>(shared_from_this()));
}

void VisualTrack::xmlName(XMLOptions& options) const {
    options << "VisualTrack";
}

void VisualTrack::xmlOfAttributes(XMLOptions& options, int indent) const {
    identAttribute()->toXML(options, indent, "name=\"ident\"");
}

} // namespace VtMediaLib
