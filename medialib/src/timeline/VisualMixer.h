// The mixer of visual tracks: the canvas size, the 3-D camera and a transform
// of its own over every track. Owned by the timeline, with which it may share
// the width and height attributes and the camera; const members may be called
// by any thread allowed to read the model, changes run inside commands.
#pragma once

#include "medialib/datatypes/Rect.h"
#include "medialib/parameters/TransformerImpl.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TypedTrackIterator.h"
#include "medialib/timeline/VisualTrack.h"

namespace VtMediaLib {

class ThreeDimensionalParameters;
class VectorParam;
template <class T> class InterpolatingParam;

class VisualMixer : public Mixer, public TransformerImpl {
public:
    using ConstVisualTrackIterator = TypedTrackIterator<AbstractVisualTrack>;

    VisualMixer(float width, float height, std::weak_ptr<ThreadSafe const> projectMutex);
    // Keeps the given attributes and camera themselves (shared with the timeline).
    VisualMixer(std::shared_ptr<Attribute<float>> width, std::shared_ptr<Attribute<float>> height,
                std::shared_ptr<ThreeDimensionalParameters> camera,
                std::weak_ptr<ThreadSafe const> projectMutex);
    // Own copies of the canvas size, the camera and every track.
    VisualMixer(VisualMixer const& other);
    VisualMixer& operator=(VisualMixer const&) = delete;
    ~VisualMixer() override;

    std::shared_ptr<Attribute<float>> attributeWidth();
    std::shared_ptr<Attribute<float>> attributeHeight();
    std::shared_ptr<Attribute<float> const> attributeWidth() const;
    std::shared_ptr<Attribute<float> const> attributeHeight() const;

    // --- camera: the non-const accessors take no lock, the const ones the read lock ---
    std::shared_ptr<ThreeDimensionalParameters> camera();
    std::shared_ptr<VectorParam> eyePositionParam();
    std::shared_ptr<VectorParam const> eyePositionParam() const;
    std::shared_ptr<VectorParam> eyeLookAtPositionParam();
    std::shared_ptr<VectorParam const> eyeLookAtPositionParam() const;
    std::shared_ptr<VectorParam> eyeUpVectorParam();
    std::shared_ptr<VectorParam const> eyeUpVectorParam() const;
    std::shared_ptr<InterpolatingParam<float>> fovParam();
    std::shared_ptr<InterpolatingParam<float> const> fovParam() const;
    std::shared_ptr<InterpolatingParam<float>> nearClipDistanceParam();
    std::shared_ptr<InterpolatingParam<float> const> nearClipDistanceParam() const;
    std::shared_ptr<InterpolatingParam<float>> farClipDistanceParam();
    std::shared_ptr<InterpolatingParam<float> const> farClipDistanceParam() const;
    // The tick is the timeline's; no lock.
    TransformMatrix cameraTransformAtTime(long long tick) const;
    TransformMatrix cameraTransformAtTimeLH(long long tick) const;
    // Only the viewport's size is used.
    TransformMatrix projectionTransformAtTime(long long tick, Rect<int> const& viewport) const;
    TransformMatrix projectionTransformAtTimeLH(long long tick, Rect<int> const& viewport) const;
    // Under the read lock.
    double distanceBetweenEyeAndLookAt(long long tick) const;

    // Only visual tracks: TypeException "VisualTrack".
    void addTrack(std::shared_ptr<Track> track, int index) override;
    std::shared_ptr<AbstractVisualTrack> visualTrackAtIndex(unsigned int index);
    std::shared_ptr<AbstractVisualTrack const> visualTrackAtIndex(unsigned int index) const;
    // The tracks as visual tracks, in order; each iterator holds the project's read lock.
    ConstVisualTrackIterator visualTrackBegin() const;
    ConstVisualTrackIterator visualTrackEnd() const;
    TrackVector& trackList() override;
    TrackVector const& trackList() const override;

    std::string description() const override;
    int numAttributes() const override;
    // The twelve camera parameters: eye, look-at and up components x, y, z, then field of view,
    // near and far clip distances. Neither they nor the canvas size are written with the mixer:
    // the timeline that shares them writes them.
    int numParameters() const override;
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
    std::shared_ptr<ThreeDimensionalParameters> m_camera;
    TrackVector m_tracks;
};

} // namespace VtMediaLib
