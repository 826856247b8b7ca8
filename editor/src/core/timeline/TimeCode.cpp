#include "editor/core/timeline/TimeCode.h"

#include <cstdio>

namespace VtEditor {

bool TimeCode::isDropFrame(VtMediaLib::ProjectEditRate::EditRate editRate) {
    // boost::rational keeps its value reduced, so 30000/1001 and 60000/1001 are the only spellings.
    return editRate.denominator() == 1001 && (editRate.numerator() == 30000 || editRate.numerator() == 60000);
}

std::string TimeCode::format(long long ticks, VtMediaLib::ProjectEditRate::EditRate editRate) {
    long long const numerator = editRate.numerator();
    long long const denominator = editRate.denominator();
    // Frames are numbered at the whole rate nearest to the real one.
    long long const framesPerSecond = denominator > 0 ? (numerator + denominator / 2) / denominator : 0;
    bool const dropFrame = isDropFrame(editRate);
    long long seconds = 0;
    long long frames = 0;
    if (framesPerSecond > 0 && numerator >= denominator) {
        long long number = ticks;
        if (dropFrame) {
            // Two frame numbers a minute (four at 59.94) are skipped, except in every tenth minute.
            long long const dropped = framesPerSecond / 15;
            long long const perMinute = 60 * framesPerSecond - dropped;
            long long const perTenMinutes = 10 * 60 * framesPerSecond - 9 * dropped;
            long long const tens = ticks / perTenMinutes;
            long long const rest = ticks % perTenMinutes;
            number += 9 * dropped * tens;
            if (rest >= dropped)
                number += dropped * ((rest - dropped) / perMinute);
        }
        seconds = number / framesPerSecond;
        frames = number % framesPerSecond;
    } else if (numerator > 0) {
        // A tick is longer than a second; 128 bits keep ticks × denominator exact.
        seconds = static_cast<long long>(static_cast<__int128>(ticks) * denominator / numerator);
    }
    long long const hours = seconds / 3600;
    int const minutes = static_cast<int>((seconds / 60) % 60);
    int const secs = static_cast<int>(seconds % 60);
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02d:%02d%c%02d", hours, minutes, secs, dropFrame ? ';' : ':',
                  static_cast<int>(frames));
    return text;
}

} // namespace VtEditor
