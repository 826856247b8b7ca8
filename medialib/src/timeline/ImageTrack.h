// A visual track of still pictures: images, text boxes, callouts and image
// transitions; moving pictures and sound are refused. Owned by its mixer;
// const members may be called by any thread allowed to read the model.
#pragma once

#include "timeline/AbstractVisualTrack.h"

namespace VtMediaLib {

class ImageTrack : public AbstractVisualTrack {
public:
    explicit ImageTrack(std::weak_ptr<ThreadSafe const> projectMutex);
    ImageTrack(ImageTrack const& other);
    ImageTrack& operator=(ImageTrack const&) { return *this; }
    ~ImageTrack() override;

    int numParameters() const override;
    int numAttributes() const override;
    // True when every clip is a still picture (true for an empty track).
    bool allMediasAreImageMedias() const;
    void addMedia(std::shared_ptr<Media> media, long long start) override;
    ImageTrack* clone() const override;
    void receiveDispatcher(ConstTrackDispatcher* dispatcher) const override;
    void receiveDispatcher(TrackDispatcher* dispatcher) override;
    void xmlName(XMLOptions& options) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

};

} // namespace VtMediaLib
