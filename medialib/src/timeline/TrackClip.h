// What a clip tells a track beyond its Media interface: its concrete kind
// (the admission tables of the track kinds are written per kind) and whether
// it was made from a given source. Clip kinds implement it next to Media; a
// clip without it is of no listed kind and made from no source. Any thread
// that may read the model.
#pragma once

#include "medialib/timeline/MediaKind.h"

#include <memory>

namespace VtMediaLib {

class Source;

class TrackClip {
public:
    virtual ~TrackClip() = default;

    virtual MediaKind mediaKind() const = 0;
    virtual bool isInstanceOf(std::shared_ptr<Source const> const& source) const = 0;
};

} // namespace VtMediaLib
