// Where the mouse pointer is over the canvas, for the overlays that the render thread draws (the
// handle under the mouse, the scale readout beside it): the canvas's overlay view writes it on the
// main thread at every move, in the view's pixels with the origin at the lower left and y up, with
// the width of the cursor shown; the render thread reads a copy. Shared by the view and its overlays.
#pragma once

#include "medialib/datatypes/Point.h"

#include <mutex>

namespace VtEditor {

class PreviewPointer {
public:
    struct State {
        VtMediaLib::Point position{-1.0e6, -1.0e6, 0.0};
        // The cursor image's width in pixels.
        int cursorWidth = 16;
    };

    void setPosition(VtMediaLib::Point const& position) {
        std::lock_guard<std::mutex> const lock(m_mutex);
        m_state.position = position;
    }
    void setCursorWidth(int width) {
        std::lock_guard<std::mutex> const lock(m_mutex);
        m_state.cursorWidth = width;
    }
    State state() const {
        std::lock_guard<std::mutex> const lock(m_mutex);
        return m_state;
    }

private:
    mutable std::mutex m_mutex;
    State m_state;
};

} // namespace VtEditor
