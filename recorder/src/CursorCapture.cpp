#include "recorder/CursorCapture.h"

#include "recorder/CursorBuffer.h"
#include "recorder/platform/CursorImageSource.h"
#include "recorder/platform/CursorVisibility.h"
#include "vtbase/PixelBuffer.h"
#include "vtlog/Log.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace KryCapture {

namespace {

std::atomic<int32_t> lastImageId{0};

VtBase::KryImage* imageFrom(platform::CursorImage const& cursor) {
    auto* made = new VtBase::KryImage(cursor.width, cursor.height, VtBase::k32ARGBPixelFormat, 4, nullptr);
    if (!cursor.argb.empty())
        std::memcpy(made->data(), cursor.argb.data(), cursor.argb.size());
    return made;
}

} // namespace

bool CGSLiveCursorProperties::isCursorVisible() {
    return platform::cursorIsVisible();
}

CursorCapture::~CursorCapture() = default;

void CursorCapture::setMouseLocation(MouseLocationCapture* location) {
    mouseLocation = VtBase::ObjectRef<MouseLocationCapture>::retain(location);
}

std::pair<float, float> CursorCapture::getCursorLocation() {
    float x = 0, y = 0;
    if (mouseLocation) {
        mouseLocation->update();
        mouseLocation->getLocation(&x, &y);
    }
    return {x, y};
}

void CursorCapture::storeImage(VtBase::KryImage* newImage) {
    image = VtBase::ObjectRef<VtBase::KryImage>::retain(newImage);
}

LiveCursorCapture::LiveCursorCapture(LiveCursorProperties* properties)
    : properties(VtBase::ObjectRef<LiveCursorProperties>::retain(properties)),
      source(std::make_unique<platform::CursorImageSource>()) {}

LiveCursorCapture::~LiveCursorCapture() = default;

void LiveCursorCapture::captureCursor(CursorBuffer* out) {
    out->newImage = false;
    if (VtBase::KryImage* grabbed = grabImage()) {
        if (out->ownsData())
            out->destroy();
        VtBase::tagKryImageFormat format;
        grabbed->getFormat(format);
        out->create(format);
        grabbed->blitOnto(*out);
        out->hotSpotX = hotSpotX;
        out->hotSpotY = hotSpotY;
        out->imageId = ++lastImageId;
        out->newImage = true;
        out->outsideFramebuffer = !properties->isCursorDrawnInFramebuffer();
        out->visible = properties->isCursorVisible();
    }
    auto [x, y] = getCursorLocation();
    out->x = x;
    out->y = y;
}

VtBase::KryImage* NSCursorCapture::grabImage() {
    storeImage(nullptr);
    platform::CursorImage cursor;
    if (!source->grab(&cursor))
        return nullptr;
    storeImage(imageFrom(cursor));
    hotSpotX = float(cursor.hotX);
    hotSpotY = float(cursor.hotY);
    return image.get();
}

VtBase::KryImage* QDCursorCapture::grabImage() {
    constexpr int attempts = 11;
    platform::CursorImage cursor;
    bool grabbed = false;
    for (int i = 0; i < attempts && !grabbed; ++i)
        grabbed = source->grab(&cursor);
    if (!grabbed) {
        VtLog::warn("tried to grab the cursor data ", attempts, " times and failed!");
        return nullptr;
    }
    hotSpotX = float(cursor.hotX);
    hotSpotY = float(cursor.hotY);
    VtBase::KryImage* made = imageFrom(cursor);
    made->swapBytes();
    storeImage(made);
    return image.get();
}

} // namespace KryCapture
