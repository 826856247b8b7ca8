// The result of a frame or clip-image request as its target receives it on the main thread: the
// image (empty when none could be made) and the time it shows.
#pragma once

#include <memory>

namespace VtRenderLib {

class CPBitmap;

class PORenderedFrame {
public:
    PORenderedFrame(std::shared_ptr<CPBitmap> const* bitmap, long long time)
        : m_bitmap(bitmap ? *bitmap : nullptr), m_bitmapTime(time) {}

    std::shared_ptr<CPBitmap> bitmap() const { return m_bitmap; }
    long long bitmapTime() const { return m_bitmapTime; }

private:
    std::shared_ptr<CPBitmap> m_bitmap;
    long long m_bitmapTime;
};

// Whoever asks for a frame or a clip image; called on the main thread.
class RenderedFrameReceiver {
public:
    virtual ~RenderedFrameReceiver() = default;
    virtual void receiveImageInfo(std::shared_ptr<PORenderedFrame const> frame) = 0;
    // Whether a frame rendered now would still be shown: a request whose receiver no longer wants one
    // (a clip that left the view before its thumbnail came) is dropped unrendered. Called on the render
    // thread or on one of the preview's thumbnail workers.
    virtual bool wantsFrame() const { return true; }
};

} // namespace VtRenderLib
