// The track kind of the audio mixer: file-backed audio clips and audio
// transitions, with an animated "position" of the sound. Owned by its audio
// mixer; const members may be called by any thread allowed to read the model,
// changes run inside commands under the project's write lock.
#pragma once

#include "medialib/datatypes/AudioPosition.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaAdder.h"
#include "medialib/timeline/TrackTypedView.h"

#include <type_traits>

namespace VtMediaLib {

class AMFile;
class AudioMedia;

class AudioTrack : public Track {
public:
    // The admission of one addMedia call: takes sound clips and sound transitions; refuses every
    // other kind.
    class MediaAdder : public TrackMediaAdder {
    public:
        MediaAdder(AudioTrack* track, long long start);

    private:
        char const* refusal(MediaKind kind) const override;
    };

    using MediaType = AudioMedia;
    using AudioMediaMap = TrackTypedView<AudioMedia>::Map;
    using ConstAudioMediaIterator = ConstIterator<AudioMediaMap>;

    explicit AudioTrack(std::weak_ptr<ThreadSafe const> projectMutex);
    // Copies the position parameter (its own clone); no clips.
    AudioTrack(AudioTrack const& other);
    AudioTrack& operator=(AudioTrack const&) { return *this; }
    ~AudioTrack() override;

    std::string description() const override;
    void addMedia(std::shared_ptr<Media> media, long long start) override;
    // The typed adds, named with their class (addMedia<AMFile>, addMedia<AudioMedia>,
    // addMedia<Media>): they place the clip without the kind table above, so any audio clip class
    // is taken, a joined clip or a group included. The Media form tests the class at run time and
    // refuses a clip that is no AudioMedia with a TypeException naming the pointer type.
    template <class T> void addMedia(std::shared_ptr<std::type_identity_t<T>> media, long long start);
    // True when every clip is an audio clip (true for an empty track).
    bool allMediasAreValid() const;
    // The clips by start tick as audio clips, brought in step with the clip map first.
    AudioMediaMap& audioMedias();
    AudioMediaMap const& audioMedias() const;
    AudioMediaMap::iterator audioMediaBegin();
    AudioMediaMap::iterator audioMediaEnd();
    // Each holds the project's read lock while it lives.
    ConstAudioMediaIterator audioMediaBegin() const;
    ConstAudioMediaIterator audioMediaEnd() const;
    ConstAudioMediaIterator typeSafeMediaBegin() const;
    ConstAudioMediaIterator typeSafeMediaEnd() const;
    std::shared_ptr<TrackSubSection<AudioMedia>> subSection(Range<long long> const& range) const;

    std::shared_ptr<InterpolatingParam<AudioPosition> const> paramPosition() const;
    std::shared_ptr<InterpolatingParam<AudioPosition>> paramPosition();
    int numParameters() const override;
    std::unique_ptr<ParameterList> parameterVector() const override;

    AudioTrack* clone() const override;
    void receiveDispatcher(ConstTrackDispatcher* dispatcher) const override;
    void receiveDispatcher(TrackDispatcher* dispatcher) override;
    void xmlName(XMLOptions& options) const override;
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<InterpolatingParam<AudioPosition>> m_position;
    TrackTypedView<AudioMedia> m_audioMedias;
};

template <> void AudioTrack::addMedia<AMFile>(std::shared_ptr<AMFile> media, long long start);
template <> void AudioTrack::addMedia<AudioMedia>(std::shared_ptr<AudioMedia> media, long long start);
template <> void AudioTrack::addMedia<Media>(std::shared_ptr<Media> media, long long start);

} // namespace VtMediaLib
