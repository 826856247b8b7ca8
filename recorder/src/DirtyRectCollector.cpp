#include "recorder/DirtyRectCollector.h"

#include "recorder/ThreadPriorities.h"
#include "recorder/platform/DamageSource.h"
#include "vtbase/KryException.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace KryCapture {

namespace {

bool isEmpty(CGRect const& r) {
    return r.width <= 0 || r.height <= 0;
}

bool intersects(CGRect const& a, CGRect const& b) {
    return std::max(a.x, b.x) < std::min(a.x + a.width, b.x + b.width) &&
           std::max(a.y, b.y) < std::min(a.y + a.height, b.y + b.height);
}

// The overlap; an empty rectangle when there is none.
CGRect intersection(CGRect const& a, CGRect const& b) {
    float const x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float const x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0)
        return CGRect{};
    return CGRect{x0, y0, x1 - x0, y1 - y0};
}

CGRect unite(CGRect const& a, CGRect const& b) {
    float const x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float const x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return CGRect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace

CGScreenRefreshDirtyRectProvider::CGScreenRefreshDirtyRectProvider() = default;

CGScreenRefreshDirtyRectProvider::~CGScreenRefreshDirtyRectProvider() = default;

void CGScreenRefreshDirtyRectProvider::setCallback(Callback callback, void* context) {
    m_source.reset();
    m_callback = callback;
    m_context = context;
    if (callback == nullptr)
        return;
    // The capture takes the gathered notices under the collector's lock, which the notice thread holds
    // while it adds to them: the notice thread takes the capture's larger share of the processor, so
    // that it is not kept off it by a busy machine while the capture waits for the lock.
    m_source = std::make_unique<platform::DamageSource>([this](uint32_t count, CGRect const* rects) {
        takeCapturePriorityOnce();
        m_callback(count, rects, m_context);
    });
    if (!m_source->listening()) {
        std::string const why = m_source->why();
        m_source.reset();
        throw VtBase::KryException("Error registering screen refresh callback: " + why);
    }
}

DirtyRectCollector::DirtyRectCollector(VtBase::tagKryRect const* captureArea, DirtyRectProvider* provider)
    : captureArea(*captureArea), m_provider(VtBase::ObjectRef<DirtyRectProvider>::retain(provider)) {}

DirtyRectCollector::~DirtyRectCollector() = default;

void DirtyRectCollector::stopNotices() {
    m_provider->setCallback(nullptr, nullptr);
}

void DirtyRectCollector::refreshed(uint32_t count, CGRect const* rects, void* context) {
    static_cast<DirtyRectCollector*>(context)->screenRefreshRects(count, rects);
}

CGRect DirtyRectCollector::captureAreaRect() const {
    return CGRect{float(captureArea.x), float(captureArea.y), float(captureArea.width),
                  float(captureArea.height)};
}

void DirtyRectCollector::setCaptureArea(VtBase::tagKryRect const& area) {
    std::lock_guard lock(mutex);
    captureArea = area;
}

DirtyRectList DirtyRectCollector::takeDirtyRects() {
    std::lock_guard lock(mutex);
    DirtyRectList rects = getDirtyRects();
    clear();
    return rects;
}

DirtyRegionCollector::DirtyRegionCollector(VtBase::tagKryRect const* captureArea, DirtyRectProvider* provider,
                                           int32_t gridX, int32_t gridY)
    : DirtyRectCollector(captureArea, provider), m_gridX(gridX), m_gridY(gridY),
      m_rects(std::make_shared<std::vector<CGRect>>()) {
    // Notices may come as soon as the callback is set: everything they touch exists by now.
    provider->setCallback(&DirtyRectCollector::refreshed, static_cast<DirtyRectCollector*>(this));
}

DirtyRegionCollector::~DirtyRegionCollector() {
    stopNotices();
}

CGRect DirtyRegionCollector::alignToGrid(CGRect const& r, int32_t gx, int32_t gy) {
    int32_t const rx = int32_t(std::trunc(r.x)), ry = int32_t(std::trunc(r.y));
    int32_t const x0 = rx - rx % gx, y0 = ry - ry % gy;
    int32_t const mx = int32_t(std::trunc(float(x0) + r.width)),
                  my = int32_t(std::trunc(float(y0) + r.height));
    int32_t const x1 = mx + gx - mx % gx, y1 = my + gy - my % gy;
    return CGRect{float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
}

void DirtyRegionCollector::unionCommonRectangles(std::vector<CGRect>& rects) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t b = 0; b < rects.size(); ++b)
            for (size_t i = b + 1; i < rects.size(); ++i)
                if (intersects(rects[b], rects[i])) {
                    rects[b] = unite(rects[b], rects[i]);
                    rects[i] = rects.back();
                    rects.pop_back();
                    merged = true;
                }
    }
}

void DirtyRegionCollector::screenRefreshRects(uint32_t count, CGRect const* rects) {
    std::lock_guard lock(mutex);
    try {
        CGRect const area = captureAreaRect();
        for (uint32_t i = 0; i < count; ++i) {
            CGRect r = rects[i];
            r = CGRect{r.x - 12, r.y - 12, r.width + 24, r.height + 24};
            r = alignToGrid(r, m_gridX, m_gridY);
            r = intersection(r, area);
            if (isEmpty(r))
                continue;
            m_rects->push_back(r);
        }
        try {
            unionCommonRectangles(*m_rects);
        } catch (std::runtime_error const& error) {
            VtLog::error("Exception trying to unionCommonRectangles ", error.what());
        }
    } catch (std::out_of_range const& error) {
        VtLog::error("DirtyRegionCollector::screenRefreshRects out_of_range, e.what() = ", error.what());
        markWholeAreaDirty();
    } catch (std::exception const& error) {
        VtLog::error("DirtyRegionCollector::screenRefreshRects std::exception, e.what() = ", error.what());
        markWholeAreaDirty();
    }
}

void DirtyRegionCollector::markWholeAreaDirty() {
    VtLog::info("Marking whole capture area as dirty");
    m_rects->clear();
    m_rects->push_back(captureAreaRect());
}

DirtyRectList DirtyRegionCollector::getDirtyRects() {
    std::lock_guard lock(mutex);
    // No display here is ever taken over by another program, so the notices always cover the screen.
    return std::make_shared<std::vector<CGRect>>(*m_rects);
}

void DirtyRegionCollector::clear() {
    std::lock_guard lock(mutex);
    m_rects->clear();
}

} // namespace KryCapture
