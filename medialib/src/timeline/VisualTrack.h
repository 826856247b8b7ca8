// The track kind of a visual mixer: movies, still images, screen recordings,
// callouts, text boxes and image transitions. Owned by its visual mixer; const
// members may be called by any thread allowed to read the model.
#pragma once

#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/TrackMediaAdder.h"

namespace VtMediaLib {

class VisualTrack : public AbstractVisualTrack {
public:
    // The admission of one addMedia call: takes moving and still pictures, callouts, text boxes
    // and image transitions; refuses sound, captions, groups and joined clips.
    class MediaAdder : public TrackMediaAdder {
    public:
        MediaAdder(VisualTrack* track, long long start);

    private:
        char const* refusal(MediaKind kind) const override;
    };

    explicit VisualTrack(std::weak_ptr<ThreadSafe const> projectMutex);
    VisualTrack(VisualTrack const& other);
    VisualTrack& operator=(VisualTrack const&) { return *this; }
    ~VisualTrack() override;

    // True when every clip is a visual clip (true for an empty track).
    bool allMediasAreVisualMedias() const;
    void addMedia(std::shared_ptr<Media> media, long long start) override;
    VisualTrack* clone() const override;
    void receiveDispatcher(ConstTrackDispatcher* dispatcher) const override;
    void receiveDispatcher(TrackDispatcher* dispatcher) override;
    void xmlName(XMLOptions& options) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;
};

} // namespace VtMediaLib
