// What draws a clip's waveform (the waveform drawing coordinator) offers its loader: where the whole
// requested range lies in the widget, and a call for each strip whose peaks have arrived. Called on the
// main thread only. The loader never deletes its observer, so the interface has no virtual destructor.
#pragma once

#include "editor/core/datatypes/Rect.h"

namespace VtEditor {

class WaveformUpdateObserver {
public:
    // Peaks for this horizontal strip of the widget have arrived: redraw it.
    virtual void waveformDataUpdated(Rect const& strip) = 0;
    // The rectangle, in widget coordinates, across which the whole requested range is laid out.
    virtual Rect waveformRect() = 0;

protected:
    ~WaveformUpdateObserver() = default;
};

} // namespace VtEditor
