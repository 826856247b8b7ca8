/*
 * Keeps the audio tracks of a project together with the three attributes of its sound format. The
 * track vector lives in this class and is offered to the Mixer base through the trackList
 * overrides. Tracks enter through addTrack, which tests their class; the typed accessors later
 * cast without a test and depend on that. The attribute getters and clone take the read lock
 * themselves.
 */
#include "medialib/timeline/AudioMixer.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/TypeException.h"

namespace VtMediaLib {

AudioMixer::AudioMixer(unsigned int sampleRate, unsigned int bitDepth, unsigned int numChannels,
                       std::weak_ptr<ThreadSafe const> projectMutex)
    : Mixer(projectMutex), m_sampleRate(std::make_shared<Attribute<unsigned int>>(sampleRate, projectMutex)),
      m_bitDepth(std::make_shared<Attribute<unsigned int>>(bitDepth, projectMutex)),
      m_numChannels(std::make_shared<Attribute<unsigned int>>(numChannels, projectMutex)) {}

// Observable and Parametric are virtual bases, so this most derived class has to construct them;
// they start fresh and take nothing from the other mixer. The attributes are cloned, so a later
// format change in one mixer does not reach the other.
AudioMixer::AudioMixer(AudioMixer const& other)
    : Observable(), Parametric(), Mixer(other), m_sampleRate(other.m_sampleRate->clone()),
      m_bitDepth(other.m_bitDepth->clone()), m_numChannels(other.m_numChannels->clone()) {
    // Clones are appended in the source's order, so a track keeps its index in the copy.
    for (auto it = other.trackBegin(), end = other.trackEnd(); it != end; ++it)
        m_tracks.push_back(sharedClone(std::shared_ptr<Track const>(*it)));
}

AudioMixer::~AudioMixer() = default;

std::shared_ptr<Attribute<unsigned int> const> AudioMixer::attributeSampleRate() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_sampleRate;
}

std::shared_ptr<Attribute<unsigned int> const> AudioMixer::attributeBitDepth() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_bitDepth;
}

std::shared_ptr<Attribute<unsigned int> const> AudioMixer::attributeNumChannels() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_numChannels;
}

void AudioMixer::addTrack(std::shared_ptr<Track> track, int index) {
    // A null track also fails this cast and gets the same exception. Nothing has been changed at
    // this point, so a refused track leaves the mixer as it was.
    if (!std::dynamic_pointer_cast<AudioTrack>(track))
        throw TypeException("unexpected type for audiomixer::addtrack");
    addTrackSansTypeCheck(std::move(track), index);
}

std::shared_ptr<AudioTrack> AudioMixer::audioTrackAtIndex(unsigned int index) {
    // The unchecked cast is valid only while the vector holds nothing but AudioTrack objects. Code
    // that adds through trackList or addTrackSansTypeCheck has to keep that rule itself.
    return std::static_pointer_cast<AudioTrack>(trackAtIndex(index));
}

std::shared_ptr<AudioTrack const> AudioMixer::audioTrackAtIndex(unsigned int index) const {
    return std::static_pointer_cast<AudioTrack const>(trackAtIndex(index));
}

AudioMixer::ConstAudioTrackIterator AudioMixer::audioTrackBegin() const {
    return ConstAudioTrackIterator(trackBegin());
}

AudioMixer::ConstAudioTrackIterator AudioMixer::audioTrackEnd() const {
    return ConstAudioTrackIterator(trackEnd());
}

Mixer::TrackVector& AudioMixer::trackList() {
    return m_tracks;
}
Mixer::TrackVector const& AudioMixer::trackList() const {
    return m_tracks;
}
std::string AudioMixer::description() const {
    return std::string();
}
int AudioMixer::numAttributes() const {
    // The 3 stands for the attributes written in xmlOfAttributes; change both together when one is
    // added or removed.
    return Mixer::numAttributes() + 3;
}

void AudioMixer::xmlOfAttributes(XMLOptions& options, int indent) const {
    m_sampleRate->toXML(options, indent, "name=\"sampleRate\"");
    m_bitDepth->toXML(options, indent, "name=\"bitDepth\"");
    m_numChannels->toXML(options, indent, "name=\"numChannels\"");
}

std::unique_ptr<Parametric::ParameterList> AudioMixer::parameterVector() const {
    // The list is left empty: the mixer adds no parameters of its own.
    return std::make_unique<ParameterList>(projectMutex());
}

AudioMixer* AudioMixer::clone() const {
    // Held until the copy is complete, so format and tracks come from one state of the model. The
    // caller owns the returned object.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return new AudioMixer(*this);
}

void AudioMixer::xmlName(XMLOptions& options) const {
    options << "AudioMixer";
}

// The two overloads differ only in how the portion is chosen: by a list of clips here, by a tick
// range and a set of tracks below.
std::shared_ptr<AudioMixer> AudioMixer::copyPortion(std::vector<std::shared_ptr<Media const>> const& medias,
                                                    CloneMap* cloneMap) const {
    return copyPortionImpl(this, medias, cloneMap);
}

std::shared_ptr<AudioMixer> AudioMixer::copyPortion(Range<long long> const& range, TrackSet const& tracks,
                                                    CloneMap* cloneMap) const {
    return copyPortionImpl(this, range, tracks, cloneMap);
}

} // namespace VtMediaLib
