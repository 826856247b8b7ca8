// A visual track of still pictures: images, text boxes, callouts and image
// transitions; moving pictures and sound are refused. Owned by its mixer;
// const members may be called by any thread allowed to read the model.
#pragma once

#include "timeline/AbstractVisualTrack.h"
#include "timeline/TrackMediaAdder.h"

namespace VtMediaLib {

class ImageMedia;

class ImageTrack : public AbstractVisualTrack {
public:
    // The admission of one addMedia call: takes still pictures, text boxes, callouts and image
    // transitions; refuses moving pictures, sound, captions, groups and joined clips.
    class MediaAdder : public TrackMediaAdder {
    public:
        MediaAdder(ImageTrack* track, long long start);

    private:
        char const* refusal(MediaKind kind) const override;
    };

    using MediaType = ImageMedia;
    using ImageMediaMap = TrackTypedView<ImageMedia>::Map;
    using ConstImageMediaIterator = ConstIterator<ImageMediaMap>;

    explicit ImageTrack(std::weak_ptr<ThreadSafe const> projectMutex);
    ImageTrack(ImageTrack const& other);
    ImageTrack& operator=(ImageTrack const&) { return *this; }
    ~ImageTrack() override;

    int numParameters() const override;
    int numAttributes() const override;
    // True when every clip is a still picture (true for an empty track).
    bool allMediasAreImageMedias() const;
    // The clips by start tick as still pictures, brought in step with the clip map first.
    ImageMediaMap& imageMedias();
    ImageMediaMap const& imageMedias() const;
    ImageMediaMap::iterator imageMediaBegin();
    ImageMediaMap::iterator imageMediaEnd();
    // Each holds the project's read lock while it lives.
    ConstImageMediaIterator imageMediaBegin() const;
    ConstImageMediaIterator imageMediaEnd() const;
    ConstImageMediaIterator typeSafeMediaBegin() const;
    ConstImageMediaIterator typeSafeMediaEnd() const;
    std::shared_ptr<TrackSubSection<ImageMedia>> subSection(Range<long long> const& range) const;
    void addMedia(std::shared_ptr<Media> media, long long start) override;
    ImageTrack* clone() const override;
    void receiveDispatcher(ConstTrackDispatcher* dispatcher) const override;
    void receiveDispatcher(TrackDispatcher* dispatcher) override;
    void xmlName(XMLOptions& options) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

private:
    TrackTypedView<ImageMedia> m_imageMedias;
};

} // namespace VtMediaLib
