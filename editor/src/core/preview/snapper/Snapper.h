// What the dragging canvas states share to pull a dragged object onto guides: the snapper interface
// that the canvas view asks the current state for, the guide line it draws, and the guarded line
// list the concrete snappers keep. A snapper belongs to the state that drags; its snap runs on the
// main thread, while the canvas view's renderer copies its lines on the render thread.
#pragma once

#include "medialib/datatypes/Point.h"

#include <memory>
#include <mutex>
#include <vector>

namespace VtMediaLib {
class Timeline;
}

namespace VtEditor {

// An infinite, axis-parallel guide through p1, in window pixels: vertical where p1 and p2 share x,
// else horizontal at p1's y. The snappers place p2 one unit from p1 along the line.
class SnapLine {
public:
    SnapLine(VtMediaLib::Point const& p1, VtMediaLib::Point const& p2) : m_p1(p1), m_p2(p2) {}

    VtMediaLib::Point p1() const { return m_p1; }
    VtMediaLib::Point p2() const { return m_p2; }

    bool operator==(SnapLine const& other) const { return m_p1 == other.m_p1 && m_p2 == other.m_p2; }

private:
    VtMediaLib::Point m_p1;
    VtMediaLib::Point m_p2;
};

using SnapLineList = std::vector<SnapLine>;

class Snapper {
public:
    virtual ~Snapper() = default;

    // A copy of the guides of the last snap; safe while another thread snaps.
    virtual SnapLineList lines() const = 0;
    virtual void clearLines() = 0;
    // The corrected pointer of the last snap, in window pixels; the origin before any.
    virtual VtMediaLib::Point fakeEvent() const { return VtMediaLib::Point(0, 0, 0); }

    // How near, in window pixels and inclusive, a point must come to a guide to snap to it.
    static int snapThreshold() { return 10; }

protected:
    // The canvas's centre and its top-right and bottom-left corners in canvas units, the size taken
    // in single precision as the canvas stores it; the two corners give all four edges, since each
    // axis snaps on its own.
    static std::vector<VtMediaLib::Point> canvasTargets(VtMediaLib::Timeline const& timeline);
};

// The line list a concrete snapper keeps: replaced whole by the main thread after each snap, copied
// by the render thread, under one lock.
class GuardedSnapLines {
public:
    SnapLineList copy() const {
        std::lock_guard<std::mutex> const lock(m_mutex);
        return m_lines;
    }
    void replace(SnapLineList lines) {
        std::lock_guard<std::mutex> const lock(m_mutex);
        m_lines = std::move(lines);
    }
    void clear() { replace({}); }

private:
    mutable std::mutex m_mutex;
    SnapLineList m_lines;
};

} // namespace VtEditor
