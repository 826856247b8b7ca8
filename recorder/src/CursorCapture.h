// The cursor kept apart from the screen pixels: its current image and hot spot (grabImage(), on the
// cursor capture thread) and the mouse location (getCursorLocation(), on the capture thread). The
// builder makes one, gives it properties and a mouse location, and hands it to the screen input.
#pragma once

#include "recorder/MouseLocationCapture.h"
#include "vtbase/KryImage.h"
#include "vtbase/Object.h"
#include "vtbase/ObjectRef.h"

#include <memory>
#include <utility>

namespace KryCapture {

class CursorBuffer;

namespace platform {
class CursorImageSource;
}

class LiveCursorProperties : public virtual VtBase::Object {
public:
    virtual bool isCursorVisible() = 0;
    virtual bool isCursorDrawnInFramebuffer() = 0;
    ~LiveCursorProperties() override = default;
};

// The display server's cursor state; it never draws the cursor into the grabbed screen.
class CGSLiveCursorProperties : public LiveCursorProperties {
public:
    bool isCursorVisible() override;
    bool isCursorDrawnInFramebuffer() override { return false; }
};

class CursorCapture : public virtual VtBase::Object {
public:
    ~CursorCapture() override;

    // The stored image of the last successful grab (the capture keeps it), or none.
    virtual VtBase::KryImage* grabImage() = 0;
    virtual void captureCursor(CursorBuffer* out) = 0;

    // Retained; called once, right after construction.
    void setMouseLocation(MouseLocationCapture* location);
    std::pair<float, float> getCursorLocation();
    std::pair<float, float> getHotSpot() const { return {hotSpotX, hotSpotY}; }

protected:
    // Releases the stored image and keeps the new one (retained), which may be none.
    void storeImage(VtBase::KryImage* image);

    VtBase::ObjectRef<VtBase::KryImage> image;
    VtBase::ObjectRef<MouseLocationCapture> mouseLocation;
    float hotSpotX = 0;
    float hotSpotY = 0;
};

class LiveCursorCapture : public CursorCapture {
public:
    // The properties are retained.
    explicit LiveCursorCapture(LiveCursorProperties* properties);
    ~LiveCursorCapture() override;

    // A new grab with the next image number of the process (1 for the first), and the location.
    void captureCursor(CursorBuffer* out) override;

protected:
    VtBase::ObjectRef<LiveCursorProperties> properties;
    std::unique_ptr<platform::CursorImageSource> source;
};

// The current cursor's pixels as they come, labelled pixel format 32 (A, R, G, B).
class NSCursorCapture : public LiveCursorCapture {
public:
    explicit NSCursorCapture(LiveCursorProperties* properties) : LiveCursorCapture(properties) {}
    VtBase::KryImage* grabImage() override;
};

// The current cursor's pixels byte-swapped to 'BGRA', asked up to 11 times before giving up.
class QDCursorCapture : public LiveCursorCapture {
public:
    explicit QDCursorCapture(LiveCursorProperties* properties) : LiveCursorCapture(properties) {}
    VtBase::KryImage* grabImage() override;
};

} // namespace KryCapture
