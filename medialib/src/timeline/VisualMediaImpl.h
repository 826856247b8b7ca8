// The implementation shared by the picture clip kinds (video clips and still images). It owns
// what makes a picture clip (crops, opacity, the transform parameter set); identity, links,
// observers and the behaviour every clip shares come from MediaForwarder. Held by shared pointer
// (its notifications need it); changes on the editing thread inside commands, readers under the
// project's read lock as each accessor says.
#pragma once

#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/parameters/TransformerImpl.h"
#include "medialib/timeline/MediaForwarder.h"
#include "medialib/timeline/VisualMedia.h"

#include <memory>
#include <string>

namespace VtMediaLib {

extern template class MediaForwarder<VisualMedia>;

// Also the placement the slide edge functions measure (VisualMediaGeometrySource): its size,
// geometry crop, scale and transform are the ones below.
class VisualMediaImpl : public MediaForwarder<VisualMedia>,
                        public Transformer,
                        public VisualMediaGeometrySource {
public:
    ~VisualMediaImpl() override;

    VisualMediaImpl* clone() const override = 0;

    // --- the picture clip's own ---
    std::shared_ptr<VectorParam const> translation() const override;
    std::shared_ptr<VectorParam const> rotation() const override;
    std::shared_ptr<VectorParam const> shear() const override;
    std::shared_ptr<VectorParam const> scale() const override;
    std::shared_ptr<VectorParam const> anchor() const override;
    TransformMatrix calcTransformAtTime(Parametric const* parametric, SafeRational time) const override;
    TransformMatrix calcTransformAtTimeWithScale(Parametric const* parametric, long long timeTicks,
                                                 double const* scale) const override;
    TransformMatrix calcTransformAtTimeWithTranslation(Parametric const* parametric, long long timeTicks,
                                                       double const* translation) const override;
    void genXMLForTransformer(XMLOptions& options, int indent) const override;
    TransformMatrix transformAtTime(SafeRational time) const override;
    Rect<double> sourceCropRectAtTime(long long time, TransformMatrix const& matrix) const override;
    Rect<double> sourceCropRectAtTime(long long time) const override;
    Rect<double> geometryCropRectAtTime(SafeRational time, TransformMatrix const& matrix) const override;
    Rect<double> geometryCropRectAtTime(SafeRational time) const override;
    std::shared_ptr<VectorParam> sourceCropParam() override;
    std::shared_ptr<VectorParam const> sourceCropParam() const override;
    std::shared_ptr<VectorParam> geometryCropParam() override;
    std::shared_ptr<VectorParam const> geometryCropParam() const override;
    std::shared_ptr<InterpolatingParam<double>> opacity() override;
    std::shared_ptr<InterpolatingParam<double> const> opacity() const override;
    // The picture size at a clip time, the media range of the picture: the kinds answer.
    float width(SafeRational time) const override = 0;
    float height(SafeRational time) const override = 0;
    Range<double> visualMediaRange() const override = 0;
    // For the kinds: the clip's observer list (still images switch it off while they set up).
    using MediaForwarder::subject;

    // --- counts and XML ---
    // Both under the project's read lock.
    int numParameters() const override;
    int numAttributes() const override;
    // The transform first, then the body every clip writes.
    void xmlBody(XMLOptions& options, int indent) const override;
    void xmlName(XMLOptions& options) const override;
    // "sourceCrop", "geometryCrop", "opacity"; the kinds write theirs after these.
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override = 0;

protected:
    VisualMediaImpl(Range<long long> const& mediaRange, double minMediaStart, double maxMediaEnd,
                    std::weak_ptr<ThreadSafe const> const& lock);
    // A copy has the parameters, transform, timing, ident and table of contents of the source, but
    // no links and no observers.
    VisualMediaImpl(VisualMediaImpl const& other);
    VisualMediaImpl& operator=(VisualMediaImpl const&) = delete;

    // Nothing beside the ident; no parameter list.
    int kindAttributeCount() const override;
    std::unique_ptr<Parametric::ParameterList> kindParameterVector() const override;

private:
    std::shared_ptr<VectorParam> m_sourceCrop;
    std::shared_ptr<VectorParam> m_geometryCrop;
    std::shared_ptr<InterpolatingParam<double>> m_opacity;
    std::unique_ptr<TransformerImpl> m_transformer;
};

} // namespace VtMediaLib
