/*
 * Implements a track that holds sound clips and an animated position parameter. The clips stay in
 * the base track's map, and m_audioMedias is a typed view that is matched to that map on access.
 * Clips enter in two ways: the plain addMedia goes through MediaAdder and its table of kinds,
 * while the typed forms place the clip directly. The position parameter keeps a pointer back to
 * the track, which the constructors set and the destructor clears.
 */
#include "medialib/timeline/AudioTrack.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/TypeException.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/TrackDispatcher.h"
#include "medialib/timeline/TrackMediaOps.h"

#include <typeinfo>
#include <utility>

namespace VtMediaLib {

AudioTrack::AudioTrack(std::weak_ptr<ThreadSafe const> projectMutex)
    : Track(projectMutex),
      m_position(std::make_shared<InterpolatingParam<AudioPosition>>(projectMutex, "position", this)) {
    // Gives the parameter a key frame at time 0 with the default position, so a new track has a
    // value before anyone animates it.
    m_position->addKeyFrame(RationalTime(0), AudioPosition(), RationalTime(0));
}

AudioTrack::AudioTrack(AudioTrack const& other)
    : Observable(), Parametric(), Track(other), m_position(other.m_position->clone()) {
    // The clone must point to this track and not to the one it was copied from, whose lifetime is
    // independent of the copy.
    m_position->setScalable(this);
}

AudioTrack::~AudioTrack() {
    // The parameter may outlive the track in a caller's hands.
    m_position->setScalable(nullptr);
}

std::string AudioTrack::description() const {
    return std::string();
}

AudioTrack::MediaAdder::MediaAdder(AudioTrack* track, long long start) : TrackMediaAdder(track, start) {}

// A null result means the kind is accepted; any other result is the text of the refusal.
char const* AudioTrack::MediaAdder::refusal(MediaKind kind) const {
    switch (kind) {
    case MediaKind::AMFile:
    case MediaKind::AudioTransition:
        return nullptr;
    case MediaKind::Callout:
        return "Trying to add a Callout to an AudioTrack";
    case MediaKind::Caption:
        return "Trying to add a Caption to an AudioTrack";
    case MediaKind::Group:
        return "Trying to add a Group to an AudioTrack";
    case MediaKind::IMFile:
        return "Trying to add a IMFile to an AudioTrack";
    case MediaKind::ImageTransition:
        return "can't add transitions yet";
    case MediaKind::ScreenIMFile:
        return "Trying to add a ScreenIMFile to an AudioTrack";
    case MediaKind::ScreenVMFile:
    case MediaKind::StandardVMFile:
        return "Trying to add a VMFile to an AudioTrack";
    case MediaKind::TextBox:
        return "Trying to add a TextBox to an AudioTrack";
    case MediaKind::UnifiedMedia:
        return "Trying to add a UnifiedMedia to an AudioTrack";
    // There is no default label, so a compiler can warn when a new kind is missing from the
    // switch. Other, and any value without a case, reaches the general text at the end.
    case MediaKind::Other:
        break;
    }
    return "Trying to add an unknown media kind to an AudioTrack";
}

void AudioTrack::addMedia(std::shared_ptr<Media> media, long long start) {
    // The adder serves this single call and carries the target track and the start tick.
    MediaAdder(this, start).add(std::move(media));
}

template <> void AudioTrack::addMedia<AMFile>(std::shared_ptr<AMFile> media, long long start) {
    addMediaSansTypeCheck(std::shared_ptr<Media>(std::move(media)), start);
}

// No run-time test is needed, because the parameter type already proves that the clip is an
// AudioMedia.
template <> void AudioTrack::addMedia<AudioMedia>(std::shared_ptr<AudioMedia> media, long long start) {
    addMediaSansTypeCheck(std::shared_ptr<Media>(std::move(media)), start);
}

template <> void AudioTrack::addMedia<Media>(std::shared_ptr<Media> media, long long start) {
    // A null pointer fails this test too, so it is refused with the same exception. The type name
    // in that exception depends on the compiler, so do not compare it with a fixed text.
    if (!std::dynamic_pointer_cast<AudioMedia>(media))
        throw TypeException(typeid(std::shared_ptr<Media>).name());
    addMediaSansTypeCheck(std::move(media), start);
}

bool AudioTrack::allMediasAreValid() const {
    // Stops at the first clip that is not audio.
    for (auto it = mediaBegin(), end = mediaEnd(); it != end; ++it)
        if (!TrackMediaOps::isAudio(*it->second))
            return false;
    return true;
}

std::shared_ptr<InterpolatingParam<AudioPosition> const> AudioTrack::paramPosition() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_position;
}

// Unlike the const overload, this one takes no lock; it is meant for changes made under the
// project's write lock.
std::shared_ptr<InterpolatingParam<AudioPosition>> AudioTrack::paramPosition() {
    return m_position;
}

int AudioTrack::numParameters() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // The 1 is the position parameter, the same one that parameterVector lists and xmlOfParameters
    // writes.
    return Track::numParameters() + 1;
}

std::unique_ptr<Parametric::ParameterList> AudioTrack::parameterVector() const {
    auto list = std::make_unique<ParameterList>(projectMutex());
    list->push_back(m_position);
    return list;
}

AudioTrack* AudioTrack::clone() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // The copy constructor brings over the position but no clips, so the clone starts without
    // media. The caller owns it.
    return new AudioTrack(*this);
}

void AudioTrack::receiveDispatcher(ConstTrackDispatcher* dispatcher) const {
    // shared_from_this needs a track already held by a shared pointer, so dispatch cannot be used
    // from a constructor or on a track on the stack.
    dispatcher->dispatchTrack(std::static_pointer_cast<AudioTrack const>(shared_from_this()));
}

void AudioTrack::receiveDispatcher(TrackDispatcher* dispatcher) {
    dispatcher->dispatchTrack(std::static_pointer_cast<AudioTrack>(shared_from_this()));
}

void AudioTrack::xmlName(XMLOptions& options) const {
    options << "AudioTrack";
}

void AudioTrack::xmlOfParameters(XMLOptions& options, int indent) const {
    m_position->toXML(options, indent, "name=\"position\"");
}

void AudioTrack::xmlOfAttributes(XMLOptions& options, int indent) const {
    identAttribute()->toXML(options, indent, "name=\"ident\"");
}

AudioTrack::AudioMediaMap& AudioTrack::audioMedias() {
    // Matching the view on each call lets the typed map follow clips that were added or removed
    // through the base track.
    return m_audioMedias.inStepWith(medias());
}
AudioTrack::AudioMediaMap const& AudioTrack::audioMedias() const {
    return m_audioMedias.inStepWith(medias());
}
AudioTrack::AudioMediaMap::iterator AudioTrack::audioMediaBegin() {
    return audioMedias().begin();
}
AudioTrack::AudioMediaMap::iterator AudioTrack::audioMediaEnd() {
    return audioMedias().end();
}
AudioTrack::ConstAudioMediaIterator AudioTrack::audioMediaBegin() const {
    // Goes through constBegin instead of the plain map iterator because the const iterators must
    // hold the read lock while they live.
    return m_audioMedias.constBegin(*this);
}
AudioTrack::ConstAudioMediaIterator AudioTrack::audioMediaEnd() const {
    return m_audioMedias.constEnd(*this);
}
AudioTrack::ConstAudioMediaIterator AudioTrack::typeSafeMediaBegin() const {
    return audioMediaBegin();
}
AudioTrack::ConstAudioMediaIterator AudioTrack::typeSafeMediaEnd() const {
    return audioMediaEnd();
}

std::shared_ptr<TrackSubSection<AudioMedia>> AudioTrack::subSection(Range<long long> const& range) const {
    // The template argument makes the section's clips come back typed as AudioMedia.
    return subSectionImpl<AudioMedia>(range);
}

} // namespace VtMediaLib
