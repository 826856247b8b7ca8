// The read-only view of a picture clip for the renderers: opacity, width, track range, geometry
// crop, the transform parameters and the media range of the visual part, whatever the clip's kind.
// Owned by the caller of create; takes no lock of its own (each answer locks inside the clip), so
// render threads may use it.
#pragma once

#include "medialib/parameters/Transformer.h"
#include "medialib/timeline/MediaRenderProxy.h"

#include <memory>

namespace VtMediaLib {

template <class T> class InterpolatingParam;

class VisualMediaRenderProxy : public MediaRenderProxy, public Transformer {
public:
    // A new view owned by the caller; a null pointer for a clip that names no kind (a mixer
    // effect). Throws VtMediaLibException for a clip kind without a picture.
    static VisualMediaRenderProxy* create(std::shared_ptr<Media const> const& media);

    Range<double> mediaRange(InternalMediaRangeDispatcher const& dispatcher) const override;
    using MediaRenderProxy::mediaRange;
    virtual std::shared_ptr<InterpolatingParam<double> const> opacity() const = 0;
    // The clip's width at its time 0.
    virtual float width() const = 0;
    virtual Range<long long> trackRange() const = 0;
    virtual std::shared_ptr<VectorParam const> geometryCropParam() const = 0;

protected:
    VisualMediaRenderProxy() = default;
};

} // namespace VtMediaLib
