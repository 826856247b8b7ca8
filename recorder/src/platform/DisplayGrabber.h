// The screen grab back end: the displays (XRandR monitors) and the copy of a rectangle of the screen
// into a frame's pixels through a shared-memory image. Process-wide; the capture thread grabs, any
// thread may ask for displays. Rows are stored top-down; the cursor is never part of the pixels.
#pragma once

#include "recorder/CaptureGeometry.h"

#include <cstdint>
#include <vector>

namespace KryCapture::platform {

// Up to maxCount display ids whose bounds meet the rectangle, in the server's monitor order.
std::vector<uint32_t> displaysWithRect(CGRect const& rect, uint32_t maxCount);
// The primary display (the first monitor when none is marked primary).
uint32_t mainDisplay();
// Global display coordinates, top-left origin; empty for an unknown id.
CGRect displayBounds(uint32_t display);

void selectCaptureDisplay(uint32_t display);
// Copies the grab rectangle (inside the capture rectangle, global coordinates) into pixels, a
// capture width x capture height x 4 buffer, at its place; parts off the selected display keep
// their pixels. 'BGRA' stores blue, green, red, alpha; any other format red, green, blue, alpha.
// Answers false when the server refused the grab (the pixels are then unchanged).
bool grabDisplayRect(CGRect const& grab, CGRect const& capture, CGRect const& displayBounds,
                     uint32_t pixelFormat, uint8_t* pixels);
bool grabRowsBottomUp();
// Before a recording's first grab: on Wayland the desktop is asked for the screen as it shows now,
// waited for up to half a second (the screen cast's last picture may still show a window that has
// left since); an X server's grabs show it anyway.
void freshenScreen();
uint32_t nativePixelFormat();

} // namespace KryCapture::platform
