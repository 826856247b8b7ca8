// A track that takes clips of every kind, as the mixer inside a group holds
// them. Owned by its generic mixer; const members may be called by any thread
// allowed to read the model, changes run inside commands.
#pragma once

#include "medialib/timeline/Track.h"

namespace VtMediaLib {

class GenericTrack : public Track {
public:
    explicit GenericTrack(std::weak_ptr<ThreadSafe const> projectMutex);
    GenericTrack(GenericTrack const& other);
    GenericTrack& operator=(GenericTrack const&) { return *this; }
    ~GenericTrack() override;

    std::string description() const override;
    int numParameters() const override;
    std::unique_ptr<ParameterList> parameterVector() const override;
    void addMedia(std::shared_ptr<Media> media, long long start) override;
    GenericTrack* clone() const override;
    void receiveDispatcher(ConstTrackDispatcher* dispatcher) const override;
    void receiveDispatcher(TrackDispatcher* dispatcher) override;
    void xmlName(XMLOptions& options) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;
};

} // namespace VtMediaLib
