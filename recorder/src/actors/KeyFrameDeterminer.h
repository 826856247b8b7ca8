// Rules that decide which frames of a compressed screen road are key frames: one every so many frames
// (the KRY2 road), or when the data since the last key frame outgrows it (the KRDR road). Each belongs
// to the compression actor that asks it, on that actor's thread.
#pragma once

#include "recorder/CaptureGeometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace KryCapture {

class KeyFrameDeterminer {
public:
    KeyFrameDeterminer(int width, int height) : width(width), height(height) {}
    virtual ~KeyFrameDeterminer() = default;

    // Asked once per frame before it is coded, with the frame's changed rectangles.
    virtual bool isKeyFrame(std::shared_ptr<std::vector<CGRect>> const& rects) = 0;
    // Told once per frame after it was coded: whether it became a key frame and its size in bytes.
    virtual void frameEncoded(bool keyFrame, int size) = 0;

protected:
    int32_t frameCount = 0;
    int32_t width;
    int32_t height;
};

class ConstantRateKeyFrameDeterminer : public KeyFrameDeterminer {
public:
    // The interval is at least 1.
    ConstantRateKeyFrameDeterminer(int interval, int width, int height);

    bool isKeyFrame(std::shared_ptr<std::vector<CGRect>> const& rects) override;
    void frameEncoded(bool keyFrame, int size) override;

private:
    int32_t interval;
};

class DataThresholdKeyFrameDeterminer : public KeyFrameDeterminer {
public:
    DataThresholdKeyFrameDeterminer(int maxInterval, float ratio, int width, int height);

    bool isKeyFrame(std::shared_ptr<std::vector<CGRect>> const& rects) override;
    void frameEncoded(bool keyFrame, int size) override;

private:
    int32_t maxInterval;
    int32_t lastKeyFrame = 0;
    int32_t lastKeySize = 0;
    int32_t bytesSinceKey = 0;
    float ratio;
};

} // namespace KryCapture
