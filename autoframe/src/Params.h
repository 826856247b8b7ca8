// The engine's input: the target size the chosen rectangles are shown at, the recording's time scale,
// the part of the recording the clip shows, the transition length, and the recorded side data as
// appendable lists. Filled by the caller, then handed to the engine by pointer; it stores what it is
// given and checks nothing (the engine does). One thread at a time.
#pragma once

#include "autoframe/AutoframeRecords.h"

#include <cstdint>
#include <vector>

namespace AutoframeNS {

class Params {
public:
    Params();
    ~Params();

    // --- how the rectangles are shown ---
    // Ticks of the recording's time per second.
    void setTimeScale(double ticksPerSecond);
    // The size at which a chosen rectangle is shown: the rectangles take its aspect ratio.
    void setTargetWidth(int width);
    void setTargetHeight(int height);
    // The first and last tick of the recording that the clip shows.
    void setClipInterval(std::int64_t first, std::int64_t last);
    // Ticks a move from one rectangle to the next takes; the move ends at the rectangle's time.
    void setFadeDuration(std::int64_t ticks);

    double timeScale() const { return m_timeScale; }
    int targetWidth() const { return m_targetWidth; }
    int targetHeight() const { return m_targetHeight; }
    std::int64_t clipFirst() const { return m_clipFirst; }
    std::int64_t clipLast() const { return m_clipLast; }
    std::int64_t fadeDuration() const { return m_fadeDuration; }

    // --- the recorded side data, in screen pixels; appended to by the caller ---
    std::vector<AF_TIME_RECT>& foreWindows() { return m_foreWindows; }
    std::vector<AF_TIME_RECT>& dirtyRects() { return m_dirtyRects; }
    std::vector<AF_TIME_RECT>& caretRects() { return m_caretRects; }
    // Where the recorded picture lies on the screen; the chosen rectangles are relative to it.
    std::vector<AF_TIME_RECT>& recordingRegions() { return m_recordingRegions; }
    std::vector<AF_MOUSE_ACTION>& cursorActions() { return m_cursorActions; }
    std::vector<AF_MOUSE_LOCATION>& cursorLocations() { return m_cursorLocations; }

    std::vector<AF_TIME_RECT> const& foreWindows() const { return m_foreWindows; }
    std::vector<AF_TIME_RECT> const& dirtyRects() const { return m_dirtyRects; }
    std::vector<AF_TIME_RECT> const& caretRects() const { return m_caretRects; }
    std::vector<AF_TIME_RECT> const& recordingRegions() const { return m_recordingRegions; }
    std::vector<AF_MOUSE_ACTION> const& cursorActions() const { return m_cursorActions; }
    std::vector<AF_MOUSE_LOCATION> const& cursorLocations() const { return m_cursorLocations; }

private:
    double m_timeScale = 0.0;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    std::int64_t m_clipFirst = 0;
    std::int64_t m_clipLast = 0;
    std::int64_t m_fadeDuration = 0;
    std::vector<AF_TIME_RECT> m_foreWindows;
    std::vector<AF_TIME_RECT> m_dirtyRects;
    std::vector<AF_TIME_RECT> m_caretRects;
    std::vector<AF_TIME_RECT> m_recordingRegions;
    std::vector<AF_MOUSE_ACTION> m_cursorActions;
    std::vector<AF_MOUSE_LOCATION> m_cursorLocations;
};

} // namespace AutoframeNS
