// Paints XTestClient's numbered patterns into a window in one request, so that a screen grab sees
// either the old picture or the new one and never half of each. Its own connection to the shared test
// X server; test thread only.
#pragma once

#include <memory>

namespace VtRecorderTest {

class WholePatternPainter {
public:
    WholePatternPainter();
    ~WholePatternPainter();
    WholePatternPainter(WholePatternPainter const&) = delete;
    WholePatternPainter& operator=(WholePatternPainter const&) = delete;

    // The pattern XTestClient::patternAt gives for the seed over the whole window; returns once the
    // server shows it.
    void paint(unsigned long window, int width, int height, int seed);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace VtRecorderTest
