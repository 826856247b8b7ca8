// The framework's own pictures by name: the magnifier frames ("VeltranoMagnifier",
// "FramluxMagnifier"), the scroll-area button faces ("ScrollingArrow_Vertical_Normal", ...), the
// diagonal resize cursors ("DiagonalResize_1", "DiagonalResize_2") and the panel texture
// ("StrippedWindowTexture"). They are drawn by code on first use and kept for the life of the process,
// so the library needs no resource files. Main thread only.
#pragma once

#include <QImage>
#include <QString>

namespace Zonepicker {

class FrameworkImages {
public:
    // Null for a name the framework has no picture of.
    static QImage imageNamed(QString const& name);

    // The magnifier's frame picture of a kind (1: the recorder's, any other: the still-capture one),
    // drawn once per kind.
    static QImage magnifierFrameImage(int kind);

    // The frame's fill, where the readout text sits.
    static QColor magnifierFrameColour();
};

} // namespace Zonepicker
