// Pictures read from the X server: the root window through shared memory (plain requests where the
// server has no MIT-SHM), and any drawable, such as a window's composite pixmap. Main thread only.
#pragma once

#include <QImage>
#include <QRect>

namespace Zonecommon {

class X11Images {
public:
    // What the screen shows in that rectangle of root pixels; parts outside the root window are
    // black. Null when nothing could be read.
    static QImage grabRoot(QRect rootRect);

    // The whole drawable of that depth and visual (Xlib's Visual); with 32 bits of depth its alpha is
    // kept (premultiplied), else opaque. Null when it cannot be read (a window gone meanwhile).
    static QImage grabDrawable(unsigned long drawable, int width, int height, int depth, void* visual);
};

} // namespace Zonecommon
