// The one implementation of Transformer: five vector parameters of three
// keyframed doubles each, made with the owner's project lock. Tracks, mixers
// and the timeline inherit it, clips and groups hold one. The components are
// shared with callers; a copy owns deep copies. Read by any thread allowed to
// read the model; changed on the editing thread.
#pragma once

#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/parameters/Transformer.h"

#include <memory>

namespace VtMediaLib {

class Scalable;

class TransformerImpl : public Transformer {
public:
    // Components start as one keyframe at time 0: scale 1, everything else 0,
    // so a new transformer gives the identity at every time. The scalable may
    // be null (the timeline has none).
    TransformerImpl(std::weak_ptr<ThreadSafe const> lockOwner, Scalable* scalable);
    TransformerImpl(TransformerImpl const& other);
    TransformerImpl& operator=(TransformerImpl const&) = delete;
    ~TransformerImpl() override;

    std::shared_ptr<VectorParam const> translation() const override;
    std::shared_ptr<VectorParam const> rotation() const override;
    std::shared_ptr<VectorParam const> shear() const override;
    std::shared_ptr<VectorParam const> scale() const override;
    std::shared_ptr<VectorParam const> anchor() const override;

    // Makes every component follow another owner's time scale (after cloning).
    void setScalable(Scalable* scalable);

    // No cache: every calculation reads the current keyframes.
    TransformMatrix calcTransformAtTime(Parametric const* parametric, SafeRational time) const override;
    TransformMatrix calcTransformAtTimeWithScale(Parametric const* parametric, long long timeTicks,
                                                 double const* scale) const override;
    TransformMatrix calcTransformAtTimeWithTranslation(Parametric const* parametric, long long timeTicks,
                                                       double const* translation) const override;

    void genXMLForTransformer(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<VectorParam> m_translation;
    std::shared_ptr<VectorParam> m_rotation;
    std::shared_ptr<VectorParam> m_shear;
    std::shared_ptr<VectorParam> m_scale;
    std::shared_ptr<VectorParam> m_anchor;
};

} // namespace VtMediaLib
