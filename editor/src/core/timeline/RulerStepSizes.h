// The spacing of the ruler's tick marks and time stamps at the current zoom: never closer than a
// minimum number of pixels and, where the zoom allows, on a simple time (a frame, a fraction of a
// second, whole seconds, minutes). The timeline controller asks whenever the zoom changes and hands
// the steps to the playhead controller. Pure functions; any thread.
#pragma once

#include "medialib/datatypes/ProjectEditRate.h"

namespace VtEditor {

class RulerStepSizes {
public:
    using EditRate = VtMediaLib::ProjectEditRate::EditRate;

    static constexpr int kTickMarkMinimumPixels = 8;
    static constexpr int kTickMarkMaximumPixels = 16;
    static constexpr int kTimeStampMinimumPixels = 150;
    static constexpr int kTimeStampMaximumPixels = 300;

    // The step in ticks: the finest step of its list whose marks lie more than `minimumPixels` apart;
    // 0 when even two hours are narrower. `maximumPixels` only decides whether a sixtieth of a second
    // is too wide, in which case the step is the smallest whole number of ticks that is wide enough.
    static long long findStepSize(double pixelsPerTick, EditRate editRate, int minimumPixels,
                                  int maximumPixels);
    static long long findTickMarkStepSize(double pixelsPerTick, EditRate editRate);
    static long long findTimeStampStepSize(double pixelsPerTick, EditRate editRate);
};

} // namespace VtEditor
