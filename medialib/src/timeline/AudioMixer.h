// The mixer of audio tracks, with the project's audio format (sample rate,
// bit depth, channel count). Owned by the timeline; const members may be
// called by any thread allowed to read the model, changes run inside commands.
#pragma once

#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TypedTrackIterator.h"

namespace VtMediaLib {

class AudioMixer : public Mixer {
public:
    using ConstAudioTrackIterator = TypedTrackIterator<AudioTrack>;

    AudioMixer(unsigned int sampleRate, unsigned int bitDepth, unsigned int numChannels,
               std::weak_ptr<ThreadSafe const> projectMutex);
    // Own copies of the three format attributes and of every track.
    AudioMixer(AudioMixer const& other);
    ~AudioMixer() override;

    std::shared_ptr<Attribute<unsigned int> const> attributeSampleRate() const;
    std::shared_ptr<Attribute<unsigned int> const> attributeBitDepth() const;
    std::shared_ptr<Attribute<unsigned int> const> attributeNumChannels() const;

    // Only audio tracks: TypeException "unexpected type for audiomixer::addtrack".
    void addTrack(std::shared_ptr<Track> track, int index) override;
    std::shared_ptr<AudioTrack> audioTrackAtIndex(unsigned int index);
    std::shared_ptr<AudioTrack const> audioTrackAtIndex(unsigned int index) const;
    // The tracks as audio tracks, in order; each iterator holds the project's read lock.
    ConstAudioTrackIterator audioTrackBegin() const;
    ConstAudioTrackIterator audioTrackEnd() const;
    TrackVector& trackList() override;
    TrackVector const& trackList() const override;

    std::string description() const override;
    int numAttributes() const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;
    std::unique_ptr<ParameterList> parameterVector() const override;
    AudioMixer* clone() const override;
    void xmlName(XMLOptions& options) const override;

    std::shared_ptr<AudioMixer> copyPortion(std::vector<std::shared_ptr<Media const>> const& medias,
                                            CloneMap* cloneMap) const;
    std::shared_ptr<AudioMixer> copyPortion(Range<long long> const& range, TrackSet const& tracks,
                                            CloneMap* cloneMap) const;

private:
    std::shared_ptr<Attribute<unsigned int>> m_sampleRate;
    std::shared_ptr<Attribute<unsigned int>> m_bitDepth;
    std::shared_ptr<Attribute<unsigned int>> m_numChannels;
    TrackVector m_tracks;
};

} // namespace VtMediaLib
