// The read-only view of a clip that plays sound (audio file clip, audio transition, group, joined
// clip) for the renderers: the clip's track range, volume and the media range of its audio part.
// Owned by the caller of create; takes no lock of its own.
#pragma once

#include "medialib/timeline/MediaRenderProxy.h"

#include <memory>

namespace VtMediaLib {

template <class T> class InterpolatingParam;

class AudioMediaRenderProxy : public MediaRenderProxy {
public:
    // A new view owned by the caller; a null pointer for a clip that names no kind (a mixer
    // effect). Throws VtMediaLibException for a clip kind without sound.
    static AudioMediaRenderProxy* create(std::shared_ptr<Media const> const& media);

    Range<double> mediaRange(InternalMediaRangeDispatcher const& dispatcher) const override;
    using MediaRenderProxy::mediaRange;
    virtual std::shared_ptr<InterpolatingParam<double> const> volume() const = 0;
    virtual Range<long long> trackRange() const = 0;

protected:
    AudioMediaRenderProxy() = default;
};

} // namespace VtMediaLib
