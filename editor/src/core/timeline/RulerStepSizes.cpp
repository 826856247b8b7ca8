#include "editor/core/timeline/RulerStepSizes.h"

#include <array>
#include <cstdint>

namespace VtEditor {

namespace {

// Sub-second steps as divisors of a second, then whole seconds, each list finest first.
constexpr std::array<std::uint64_t, 8> kSecondDivisors{60, 30, 20, 10, 5, 4, 3, 2};
constexpr std::array<std::uint64_t, 12> kWholeSeconds{1, 2, 5, 15, 30, 60, 120, 300, 600, 1800, 3600, 7200};

} // namespace

long long RulerStepSizes::findStepSize(double pixelsPerTick, EditRate editRate, int minimumPixels,
                                       int maximumPixels) {
    auto const wideEnough = [&](std::uint64_t ticks) {
        return pixelsPerTick * static_cast<double>(ticks) > minimumPixels;
    };
    if (wideEnough(1))
        return 1;
    // 64-bit, so that a large denominator times 60 does not wrap.
    std::uint64_t const num = editRate.numerator();
    std::uint64_t const den = editRate.denominator();
    std::uint64_t const sixtieth = num / (den * 60);
    if (pixelsPerTick * static_cast<double>(sixtieth) > maximumPixels) {
        // Deep zoom: a sixtieth of a second is wider than the widest spacing, and a whole tick is
        // narrower than the narrowest; some count in between fits.
        std::uint64_t ticks = 2;
        while (!wideEnough(ticks))
            ++ticks;
        return static_cast<long long>(ticks);
    }
    for (std::uint64_t divisor : kSecondDivisors) {
        std::uint64_t const ticks = num / (den * divisor);
        if (wideEnough(ticks))
            return static_cast<long long>(ticks);
    }
    for (std::uint64_t seconds : kWholeSeconds) {
        std::uint64_t const ticks = seconds * num / den;
        if (wideEnough(ticks))
            return static_cast<long long>(ticks);
    }
    return 0;
}

long long RulerStepSizes::findTickMarkStepSize(double pixelsPerTick, EditRate editRate) {
    return findStepSize(pixelsPerTick, editRate, kTickMarkMinimumPixels, kTickMarkMaximumPixels);
}

long long RulerStepSizes::findTimeStampStepSize(double pixelsPerTick, EditRate editRate) {
    return findStepSize(pixelsPerTick, editRate, kTimeStampMinimumPixels, kTimeStampMaximumPixels);
}

} // namespace VtEditor
