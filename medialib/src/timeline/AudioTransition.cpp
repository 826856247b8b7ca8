/*
 * Implements a transition as an audio clip with no channels, so it can sit on a track and be
 * edited like other clips. The create functions build it in two steps, first the shared object and
 * then its effect, because the effect needs the shared owner. Its span is the clip's track range,
 * and its effect is the first one in the clip's effect list. Two static editors, in ticks and in
 * rational time, work on the object through a plain pointer to it.
 */
#include "medialib/timeline/AudioTransition.h"

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/MediaDispatcher.h"
#include "medialib/timeline/RationalStaticEditor.h"
#include "medialib/timeline/StaticEditor.h"

namespace VtMediaLib {

std::shared_ptr<AudioTransition> AudioTransition::create(long long duration,
                                                         std::weak_ptr<ThreadSafe const> const& lock) {
    return std::make_shared<AudioTransition>(duration, lock);
}

std::shared_ptr<AudioTransition> AudioTransition::create(long long duration,
                                                         std::shared_ptr<Effect> const& effect,
                                                         std::weak_ptr<ThreadSafe const> const& lock) {
    auto transition = create(duration, lock);
    // The effect's parent is taken from the transition's shared pointer, so it can only be added now.
    if (effect)
        transition->AudioMediaImpl::addEffect(effect);
    return transition;
}

// Media is a virtual base and is therefore constructed here. The editors receive this before
// construction has finished.
AudioTransition::AudioTransition(long long duration, std::weak_ptr<ThreadSafe const> const& lock)
    : Media(), AudioMediaImpl(Range<long long>(0, duration), 0, 0, 0.0, 0.0, lock), Transition(), TrackClip(),
      m_editor(std::make_unique<StaticEditor>(this)),
      m_rationalEditor(std::make_unique<RationalStaticEditor>(this)) {}

// The editors cannot be shared with the source: each is tied to the object it edits, so edits to
// the copy would otherwise change the original.
AudioTransition::AudioTransition(AudioTransition const& other)
    : Media(other), AudioMediaImpl(other), Transition(other), TrackClip(other),
      m_editor(std::make_unique<StaticEditor>(this)),
      m_rationalEditor(std::make_unique<RationalStaticEditor>(this)) {}

AudioTransition::~AudioTransition() = default;

int AudioTransition::numChannels() const {
    return 0;
}

std::vector<std::shared_ptr<AudioMedia>> AudioTransition::splitChannels() const {
    // Agrees with numChannels, which reports 0: there is never a channel to hand out.
    throw VtMediaLibException("no audio channels to split");
}

std::string AudioTransition::description() const {
    return std::string();
}

MediaEditor* AudioTransition::mediaEditor() {
    return m_editor.get();
}
MediaEditor const* AudioTransition::mediaEditor() const {
    return m_editor.get();
}
RationalMediaEditor* AudioTransition::rationalMediaEditor() {
    return m_rationalEditor.get();
}
RationalMediaEditor const* AudioTransition::rationalMediaEditor() const {
    return m_rationalEditor.get();
}

Range<long long> AudioTransition::transitionRange() const {
    return trackRange();
}

std::shared_ptr<Effect const> AudioTransition::transitionEffect() const {
    // One lock covers both the count and the fetch, so the effect cannot be removed between them.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return numEffects() > 0 ? effectAtIndex(0) : std::shared_ptr<Effect const>();
}

std::shared_ptr<Media const> AudioTransition::transitionMediaRepresentation() const {
    // The transition is itself a clip, so it stands for itself; it must already be owned by a
    // shared pointer.
    return shared_from_this();
}

RationalTime AudioTransition::toParameterTime(ParameterPtr, SafeRational time) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // With a media start of 4 and a scalar of 2, time 10 gives 4 + 10 / 2 = 9.
    return RationalTime(rationalMediaRange().start() + time / rationalScalar());
}

SafeRational AudioTransition::fromParameterTime(ParameterPtr, RationalTime time) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // Exact inverse of toParameterTime: with start 4 and scalar 2, parameter time 9 gives (9 - 4)
    // * 2 = 10. Rational arithmetic keeps the round trip free of rounding; change both formulas
    // together.
    return (time.asRational() - rationalMediaRange().start()) * rationalScalar();
}

std::unique_ptr<Parametric::ParameterList> AudioTransition::parameterVector() const {
    return std::make_unique<ParameterList>(projectMutex());
}

int AudioTransition::numParameters() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return AudioMediaImpl::numParameters();
}

int AudioTransition::numAttributes() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return AudioMediaImpl::numAttributes();
}

void AudioTransition::receiveDispatcher(ConstMediaDispatcher* dispatcher) const {
    // The cast has to be dynamic, because C++ does not allow a static downcast from the virtual
    // base Media.
    dispatcher->dispatchMedia(std::dynamic_pointer_cast<AudioTransition const>(shared_from_this()));
}

void AudioTransition::receiveDispatcher(MediaDispatcher* dispatcher) {
    dispatcher->dispatchMedia(std::dynamic_pointer_cast<AudioTransition>(shared_from_this()));
}

MediaKind AudioTransition::mediaKind() const {
    return MediaKind::AudioTransition;
}

bool AudioTransition::isInstanceOf(std::shared_ptr<Source const> const&) const {
    return false;
}

AudioTransition* AudioTransition::clone() const {
    // Takes no lock itself. The caller owns the raw pointer and must put it in a shared pointer
    // before dispatching it or asking for its media representation.
    return new AudioTransition(*this);
}

void AudioTransition::xmlName(XMLOptions& options) const {
    options.outStream() << "AudioTransition";
}

void AudioTransition::xmlAttributes(XMLOptions& options) const {
    // The range is read once, so start and duration belong together. A range that starts at 30 and
    // lasts 15 is written as start="30" duration="15".
    auto const range = trackRange();
    options.outStream() << "start=\"" << range.start() << "\" duration=\"" << range.duration() << '"';
}

void AudioTransition::xmlBody(XMLOptions& options, int indent) const {
    // The effect is not written separately here; the body is left wholly to the audio clip.
    AudioMediaImpl::xmlBody(options, indent);
}

} // namespace VtMediaLib
