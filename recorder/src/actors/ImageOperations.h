// Rectangle copies between images of one frame size, and the cursor drawing of the compression
// actors. Rectangles are in stored pixel rows (row 0 first in memory). Plain functions on images the
// calling actor holds.
#pragma once

#include "recorder/CaptureGeometry.h"
#include "renderlib/moviewriter/KryImage.h"

#include <memory>
#include <vector>

namespace KryCapture {

class CursorBuffer;

bool isEmpty(CGRect const& rect);
// Empty (all zero) when the two do not overlap.
CGRect intersection(CGRect const& a, CGRect const& b);
CGRect bounds(VtRenderLib::KryImage const& image);

// Copies the listed rectangles from source to destination (same size and pixel size); one rectangle
// that is the whole frame is one copy. Parts of rectangles outside the frame are left out.
void copyDirtyRegions(VtRenderLib::KryImage const& source, std::vector<CGRect> const& rects,
                      VtRenderLib::KryImage& destination);
// Copies the part of sourceRect inside the source to destinationRect of the destination, row by
// row; never writes outside destinationRect or the destination.
void copyRect(CGRect const& sourceRect, VtRenderLib::KryImage const& source,
              VtRenderLib::KryImage& destination, CGRect const& destinationRect);
// A new image with the pixels of rect.
std::unique_ptr<VtRenderLib::KryImage> saveRect(VtRenderLib::KryImage const& image, CGRect const& rect);
// Puts a saved image back at rect, frees it and drops the last rectangle of the list; nothing without
// a saved image.
void restoreRect(VtRenderLib::KryImage& destination, std::unique_ptr<VtRenderLib::KryImage>& saved,
                 CGRect const& rect, std::vector<CGRect>& rects);
// Writes every byte of a new (zeroed) image once, so that the system maps its pages now rather than
// on the first frame, where the fault of a full-screen picture costs more than a frame period.
void touchPixels(VtRenderLib::KryImage& image);
// Draws the cursor over the image (Cairo, source over) with its first row at stored row rect.y.
void drawCursorImage(VtRenderLib::KryImage& image, CursorBuffer const& cursor, CGRect const& rect,
                     float height);

} // namespace KryCapture
