#include "editor/core/timeline/TimeCode.h"

#include <cstdio>

namespace VtEditor {

std::string TimeCode::format(long long ticks, VtMediaLib::ProjectEditRate::EditRate editRate) {
    long long const ticksPerSecond = editRate.numerator() / editRate.denominator();
    long long seconds = 0;
    long long frames = 0;
    if (ticksPerSecond > 0) {
        seconds = ticks / ticksPerSecond;
        frames = ticks % ticksPerSecond;
    } else if (editRate.numerator() > 0) {
        // A tick is longer than a second; 128 bits keep ticks × denominator exact.
        seconds = static_cast<long long>(static_cast<__int128>(ticks) * editRate.denominator() /
                                         editRate.numerator());
    }
    long long const hours = seconds / 3600;
    int const minutes = static_cast<int>((seconds / 60) % 60);
    int const secs = static_cast<int>(seconds % 60);
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02d:%02d;%02d", hours, minutes, secs, static_cast<int>(frames));
    return text;
}

} // namespace VtEditor
