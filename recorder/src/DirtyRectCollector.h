// Changed-rectangle collection: a provider of the display server's redraw notices, and collectors
// that gather them for one capture rectangle between two frames. Notices arrive on the provider's
// thread; the capture thread takes what was gathered. The collector's lock keeps the two apart.
#pragma once

#include "recorder/CaptureGeometry.h"
#include "vtbase/KryRect.h"
#include "vtbase/Object.h"
#include "vtbase/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace KryCapture {

namespace platform {
class DamageSource;
}

using DirtyRectList = std::shared_ptr<std::vector<CGRect>>;

class DirtyRectProvider : public VtBase::Object {
public:
    using Callback = void (*)(uint32_t count, CGRect const* rects, void* context);
    ~DirtyRectProvider() override = default;
    // A null callback ends the notices; it returns once none runs any more.
    virtual void setCallback(Callback callback, void* context) = 0;
};

// The display server's damage notices on the root window.
class CGScreenRefreshDirtyRectProvider : public DirtyRectProvider {
public:
    CGScreenRefreshDirtyRectProvider();
    // Returns once no notice is delivered any more.
    ~CGScreenRefreshDirtyRectProvider() override;

    // Throws KryException "Error registering screen refresh callback" when notices cannot be had.
    void setCallback(Callback callback, void* context) override;

private:
    Callback m_callback = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<platform::DamageSource> m_source;
};

class DirtyRectCollector : public VtBase::Object {
public:
    // The collector keeps its own copy of the capture area, which the capture side moves with
    // setCaptureArea(); the provider is retained and starts delivering at once.
    DirtyRectCollector(VtBase::tagKryRect const* captureArea, DirtyRectProvider* provider);
    ~DirtyRectCollector() override;

    virtual DirtyRectList getDirtyRects() = 0;
    virtual void clear() = 0;
    virtual void screenRefreshRects(uint32_t count, CGRect const* rects) = 0;
    // getDirtyRects() and clear() under one hold of the lock: a notice in between waits for the next take.
    DirtyRectList takeDirtyRects();
    // Later notices are clipped to this area. Under the lock: the notice thread never sees half of a move.
    void setCaptureArea(VtBase::tagKryRect const& area);

protected:
    // With the lock held.
    CGRect captureAreaRect() const;
    // Subclasses call it first in their destructor: no notice reaches a half-destroyed collector.
    void stopNotices();
    static void refreshed(uint32_t count, CGRect const* rects, void* context);

    VtBase::tagKryRect captureArea;
    std::recursive_mutex mutex;

private:
    VtBase::ObjectRef<DirtyRectProvider> m_provider;
};

// Enlarges each notice by 12 pixels, aligns it outward to a 16 x 8 grid, clips it to the capture
// area and merges overlapping rectangles.
class DirtyRegionCollector : public DirtyRectCollector {
public:
    DirtyRegionCollector(VtBase::tagKryRect const* captureArea, DirtyRectProvider* provider,
                         int32_t gridX = 16, int32_t gridY = 8);
    ~DirtyRegionCollector() override;

    DirtyRectList getDirtyRects() override;
    void clear() override;
    void screenRefreshRects(uint32_t count, CGRect const* rects) override;

    static CGRect alignToGrid(CGRect const& r, int32_t gridX, int32_t gridY);
    // Joins intersecting rectangles until none intersect; rectangles that only touch stay apart.
    static void unionCommonRectangles(std::vector<CGRect>& rects);

private:
    void markWholeAreaDirty();

    int32_t m_gridX;
    int32_t m_gridY;
    DirtyRectList m_rects;
};

} // namespace KryCapture
