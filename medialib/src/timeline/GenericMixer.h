// The mixer of generic tracks, as a group holds its nested tracks. Owned by
// its group (or the timeline's table of mixers); const members may be called
// by any thread allowed to read the model, changes run inside commands.
#pragma once

#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TypedTrackIterator.h"

namespace VtMediaLib {

class GenericMixer : public Mixer {
public:
    using ConstGenericTrackIterator = TypedTrackIterator<GenericTrack>;

    explicit GenericMixer(std::weak_ptr<ThreadSafe const> projectMutex);
    GenericMixer(GenericMixer const& other);
    ~GenericMixer() override;

    // Only generic tracks: TypeException "unexpected type for genericmixer::addtrack".
    void addTrack(std::shared_ptr<Track> track, int index) override;
    std::shared_ptr<GenericTrack> genericTrackAtIndex(unsigned int index);
    // Under the project's read lock.
    std::shared_ptr<GenericTrack const> genericTrackAtIndex(unsigned int index) const;
    // The tracks as generic tracks, in order; each iterator holds the project's read lock.
    ConstGenericTrackIterator genericTrackBegin() const;
    ConstGenericTrackIterator genericTrackEnd() const;
    TrackVector& trackList() override;
    TrackVector const& trackList() const override;

    std::string description() const override;
    std::unique_ptr<ParameterList> parameterVector() const override;
    GenericMixer* clone() const override;
    void xmlName(XMLOptions& options) const override;

    std::shared_ptr<GenericMixer> copyPortion(std::vector<std::shared_ptr<Media const>> const& medias,
                                              CloneMap* cloneMap) const;
    std::shared_ptr<GenericMixer> copyPortion(Range<long long> const& range, TrackSet const& tracks,
                                              CloneMap* cloneMap) const;

private:
    TrackVector m_tracks;
};

} // namespace VtMediaLib
