// Rectangle copies between images of one frame size, and the cursor drawing of the compression
// actors. Rectangles are in stored pixel rows (row 0 first in memory). Plain functions on images the
// calling actor holds.
#pragma once

#include "recorder/CaptureGeometry.h"
#include "vtbase/KryImage.h"

#include <memory>
#include <vector>

namespace KryCapture {

class CursorBuffer;

bool isEmpty(CGRect const& rect);
// Empty (all zero) when the two do not overlap.
CGRect intersection(CGRect const& a, CGRect const& b);
CGRect bounds(VtBase::KryImage const& image);

// Copies the listed rectangles from source to destination (same size and pixel size); one rectangle
// that is the whole frame is one copy. Parts of rectangles outside the frame are left out.
void copyDirtyRegions(VtBase::KryImage const& source, std::vector<CGRect> const& rects,
                      VtBase::KryImage& destination);
// Copies the part of sourceRect inside the source to destinationRect of the destination, row by
// row; never writes outside destinationRect or the destination.
void copyRect(CGRect const& sourceRect, VtBase::KryImage const& source, VtBase::KryImage& destination,
              CGRect const& destinationRect);
// A new image with the pixels of rect.
std::unique_ptr<VtBase::KryImage> saveRect(VtBase::KryImage const& image, CGRect const& rect);
// Puts a saved image back at rect, frees it and drops the last rectangle of the list; nothing without
// a saved image.
void restoreRect(VtBase::KryImage& destination, std::unique_ptr<VtBase::KryImage>& saved, CGRect const& rect,
                 std::vector<CGRect>& rects);
// Writes every byte of a new (zeroed) image once, so that the system maps its pages now rather than
// on the first frame, where the fault of a full-screen picture costs more than a frame period.
void touchPixels(VtBase::KryImage& image);
// Draws the cursor over the image (Cairo, source over) with its first row at stored row rect.y.
void drawCursorImage(VtBase::KryImage& image, CursorBuffer const& cursor, CGRect const& rect, float height);

} // namespace KryCapture
