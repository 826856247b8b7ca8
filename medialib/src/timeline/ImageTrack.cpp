/*
 * Implements a visual track that admits a fixed set of clip kinds and offers its clips a second
 * time through a view typed for image media. A clip enters by addMedia, which hands it to a
 * short-lived MediaAdder whose refusal decides by kind. The typed accessors never use the view as
 * it stands: they bring it in step with the base track's clip map, or ask it for const iterators
 * made from the track. Cloning, dispatch and XML naming fit the track into the wider model.
 */
#include "medialib/timeline/ImageTrack.h"

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/ImageMedia.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/TrackDispatcher.h"
#include "medialib/timeline/TrackMediaOps.h"

namespace VtMediaLib {

ImageTrack::ImageTrack(std::weak_ptr<ThreadSafe const> projectMutex)
    : AbstractVisualTrack(std::move(projectMutex)) {}
// Observable and Parametric are virtual bases, so this most derived constructor has to initialise
// them, and it starts them empty instead of copying from the other track. The typed view is not
// copied either; it starts out default-constructed and is brought in step with this track's own
// clips when first asked for.
ImageTrack::ImageTrack(ImageTrack const& other) : Observable(), Parametric(), AbstractVisualTrack(other) {}
ImageTrack::~ImageTrack() = default;

ImageTrack::MediaAdder::MediaAdder(ImageTrack* track, long long start) : TrackMediaAdder(track, start) {}

// Null means the kind is admitted; otherwise the result is the text explaining the refusal. The
// five admitted kinds must match the list in allMediasAreImageMedias, or a clip could be accepted
// here and then fail that check.
char const* ImageTrack::MediaAdder::refusal(MediaKind kind) const {
    switch (kind) {
    case MediaKind::Callout:
    case MediaKind::IMFile:
    case MediaKind::ImageTransition:
    case MediaKind::ScreenIMFile:
    case MediaKind::TextBox:
        return nullptr;
    case MediaKind::AMFile:
        return "Trying to add a AMFile to an ImageTrack";
    case MediaKind::AudioTransition:
        return "can't add transitions yet";
    case MediaKind::Caption:
        return "Trying to add a Caption to an ImageTrack";
    case MediaKind::Group:
        return "Trying to add a Group to an ImageTrack";
    case MediaKind::ScreenVMFile:
    case MediaKind::StandardVMFile:
        return "Trying to add a VMFile to an ImageTrack";
    case MediaKind::UnifiedMedia:
        return "Trying to add a UnifiedMedia to an ImageTrack";
    case MediaKind::Other:
        // Leaves the switch for the general text below, which also catches a value outside the
        // listed kinds. Having no default label lets a compiler warn when a new kind is not
        // handled here.
        break;
    }
    return "Trying to add an unknown media kind to an ImageTrack";
}

void ImageTrack::addMedia(std::shared_ptr<Media> media, long long start) {
    MediaAdder(this, start).add(std::move(media));
}

int ImageTrack::numParameters() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return AbstractVisualTrack::numParameters();
}

int ImageTrack::numAttributes() const {
    return 0;
}

bool ImageTrack::allMediasAreImageMedias() const {
    // Stops at the first clip of another kind. Each entry is dereferenced untested, so the clip
    // map must hold no null pointers.
    for (auto it = mediaBegin(), end = mediaEnd(); it != end; ++it) {
        switch (TrackMediaOps::kind(*it->second)) {
        case MediaKind::Callout:
        case MediaKind::IMFile:
        case MediaKind::ImageTransition:
        case MediaKind::ScreenIMFile:
        case MediaKind::TextBox:
            break;
        default:
            return false;
        }
    }
    return true;
}

ImageTrack* ImageTrack::clone() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // The copy is made while the read lock is held, so the clips cannot change halfway through it.
    // The caller owns the returned object.
    return new ImageTrack(*this);
}

void ImageTrack::receiveDispatcher(ConstTrackDispatcher* dispatcher) const {
    // shared_from_this needs the track to be owned by a shared pointer already, so a fresh result
    // of clone must be given an owner before it is dispatched.
    dispatcher->dispatchTrack(std::static_pointer_cast<ImageTrack const>(shared_from_this()));
}

void ImageTrack::receiveDispatcher(TrackDispatcher* dispatcher) {
    dispatcher->dispatchTrack(std::static_pointer_cast<ImageTrack>(shared_from_this()));
}

void ImageTrack::xmlName(XMLOptions& options) const {
    options << "ImageTrack";
}
// Writes nothing, in agreement with numAttributes returning 0.
void ImageTrack::xmlOfAttributes(XMLOptions&, int) const {}

ImageTrack::ImageMediaMap& ImageTrack::imageMedias() {
    return m_imageMedias.inStepWith(medias());
}
ImageTrack::ImageMediaMap const& ImageTrack::imageMedias() const {
    return m_imageMedias.inStepWith(medias());
}
// Begin and end each bring the view in step anew, so the clips must not change between fetching
// the two.
ImageTrack::ImageMediaMap::iterator ImageTrack::imageMediaBegin() {
    return imageMedias().begin();
}
ImageTrack::ImageMediaMap::iterator ImageTrack::imageMediaEnd() {
    return imageMedias().end();
}
ImageTrack::ConstImageMediaIterator ImageTrack::imageMediaBegin() const {
    return m_imageMedias.constBegin(*this);
}
ImageTrack::ConstImageMediaIterator ImageTrack::imageMediaEnd() const {
    return m_imageMedias.constEnd(*this);
}
ImageTrack::ConstImageMediaIterator ImageTrack::typeSafeMediaBegin() const {
    return imageMediaBegin();
}
ImageTrack::ConstImageMediaIterator ImageTrack::typeSafeMediaEnd() const {
    return imageMediaEnd();
}

std::shared_ptr<TrackSubSection<ImageMedia>> ImageTrack::subSection(Range<long long> const& range) const {
    return subSectionImpl<ImageMedia>(range);
}

} // namespace VtMediaLib
