// Told by the mixer controller after a splitter drag changed a row's height, so that the timeline
// lays its other areas out again. The timeline controller is one; the mixer controller holds its
// observers without owning them. Main thread only.
#pragma once

namespace VtEditor {

class MixerObserver {
public:
    virtual ~MixerObserver() = default;
    virtual void trackHeightsChanged() = 0;
};

} // namespace VtEditor
