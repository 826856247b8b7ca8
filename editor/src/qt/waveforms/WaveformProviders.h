// What a waveform asks of the widget that shows it: its colour, the part of the clip in view, and
// the media range the full width of the drawing stands for. Implemented by the clip widgets; called
// on the main thread only.
#pragma once

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"

namespace VtEditor {

class WaveformColorProvider {
public:
    virtual VtMediaLib::Color waveformColor() const = 0;

protected:
    ~WaveformColorProvider() = default;
};

class VisibleMediaRangeProvider {
public:
    // The part of the clip's media on screen, in the clip's parameter time (ticks).
    virtual VtMediaLib::Range<VtMediaLib::RationalTime> visibleMediaRange() const = 0;

protected:
    ~VisibleMediaRangeProvider() = default;
};

class WaveformMediaRangeProvider {
public:
    // The media range, in ticks, that the full width of the drawing bounds stands for.
    virtual VtMediaLib::Range<double> waveformMediaRange() const = 0;

protected:
    ~WaveformMediaRangeProvider() = default;
};

} // namespace VtEditor
