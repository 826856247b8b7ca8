/*
 * Stores each setting exactly as given, without checking or reordering. A clip interval whose last
 * tick precedes its first is kept, and rectsForClip refuses it later.
 */
#include "autoframe/Params.h"

namespace AutoframeNS {

Params::Params() = default;
Params::~Params() = default;

void Params::setTimeScale(double ticksPerSecond) {
    m_timeScale = ticksPerSecond;
}

void Params::setTargetWidth(int width) {
    m_targetWidth = width;
}

void Params::setTargetHeight(int height) {
    m_targetHeight = height;
}

void Params::setClipInterval(std::int64_t first, std::int64_t last) {
    m_clipFirst = first;
    m_clipLast = last;
}

void Params::setFadeDuration(std::int64_t ticks) {
    m_fadeDuration = ticks;
}

} // namespace AutoframeNS
