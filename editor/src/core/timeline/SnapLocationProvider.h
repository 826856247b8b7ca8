// Snap positions of a dragging part's own (an effect drawer's keyframes, a caption's neighbours),
// handed to the timeline's snapper with a snap request. The caller owns it; main thread only.
#pragma once

namespace VtEditor {

class SnapLocationProvider {
public:
    virtual ~SnapLocationProvider() = default;
    virtual int numberOfSnapLocations() const = 0;
    // In timeline ticks, for 0 ≤ index < numberOfSnapLocations().
    virtual long long snapLocation(int index) const = 0;
};

} // namespace VtEditor
