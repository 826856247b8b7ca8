// The mixer of visual tracks: the canvas size, and a transform of its own
// over every track. Owned by the timeline, with which it may share the width
// and height attributes; const members may be called by any thread allowed
// to read the model, changes run inside commands.
#pragma once

#include "datatypes/TransformerImpl.h"
#include "timeline/Mixer.h"
#include "timeline/VisualTrack.h"

namespace VtMediaLib {

class VisualMixer : public Mixer, public TransformerImpl {
public:
    VisualMixer(float width, float height, std::weak_ptr<ThreadSafe const> projectMutex);
    // Keeps the given attributes themselves (shared with the timeline).
    VisualMixer(std::shared_ptr<Attribute<float>> width, std::shared_ptr<Attribute<float>> height,
                std::weak_ptr<ThreadSafe const> projectMutex);
    // Own copies of the canvas size and of every track.
    VisualMixer(VisualMixer const& other);
    VisualMixer& operator=(VisualMixer const&) = delete;
    ~VisualMixer() override;

    std::shared_ptr<Attribute<float>> attributeWidth();
    std::shared_ptr<Attribute<float>> attributeHeight();
    std::shared_ptr<Attribute<float> const> attributeWidth() const;
    std::shared_ptr<Attribute<float> const> attributeHeight() const;

    // Only visual tracks: TypeException "VisualTrack".
    void addTrack(std::shared_ptr<Track> track, int index) override;
    std::shared_ptr<AbstractVisualTrack> visualTrackAtIndex(unsigned int index);
    std::shared_ptr<AbstractVisualTrack const> visualTrackAtIndex(unsigned int index) const;
    TrackVector& trackList() override;
    TrackVector const& trackList() const override;

    std::string description() const override;
    int numAttributes() const override;
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;
    VisualMixer* clone() const override;
    void xmlName(XMLOptions& options) const override;
    // The mixer body, then the transformer's element.
    void xmlBody(XMLOptions& options, int indent) const override;

    using TransformerImpl::calcTransformAtTime;

    std::shared_ptr<VisualMixer> copyPortion(std::vector<std::shared_ptr<Media const>> const& medias,
                                             CloneMap* cloneMap) const;
    std::shared_ptr<VisualMixer> copyPortion(Range<long long> const& range, TrackSet const& tracks,
                                             CloneMap* cloneMap) const;

private:
    std::shared_ptr<Attribute<float>> m_width;
    std::shared_ptr<Attribute<float>> m_height;
    TrackVector m_tracks;
};

} // namespace VtMediaLib
