/*
 * Decides from running counters whether the next frame is a key frame. isKeyFrame only reads the
 * counters and frameEncoded advances them, so each frame needs one call of both, in that order.
 */
#include "recorder/actors/KeyFrameDeterminer.h"

#include <algorithm>

namespace KryCapture {

ConstantRateKeyFrameDeterminer::ConstantRateKeyFrameDeterminer(int interval, int width, int height)
    // An interval below 1 would divide by zero; it means a key frame every frame.
    : KeyFrameDeterminer(width, height), interval(std::max(interval, 1)) {}

bool ConstantRateKeyFrameDeterminer::isKeyFrame(std::shared_ptr<std::vector<CGRect>> const&) {
    // Counts from 0, so the first frame is a key frame; interval 30 gives frames 0, 30 and 60.
    return frameCount % interval == 0;
}

void ConstantRateKeyFrameDeterminer::frameEncoded(bool, int) {
    ++frameCount;
}

DataThresholdKeyFrameDeterminer::DataThresholdKeyFrameDeterminer(int maxInterval, float ratio, int width,
                                                                 int height)
    : KeyFrameDeterminer(width, height), maxInterval(maxInterval), ratio(ratio) {}

bool DataThresholdKeyFrameDeterminer::isKeyFrame(std::shared_ptr<std::vector<CGRect>> const&) {
    if (frameCount == 0)
        return true;
    if (frameCount - lastKeyFrame >= maxInterval)
        return true;
    // With a key frame of 100000 bytes and ratio 2, the frames since may add up to 200000 bytes;
    // one byte more asks for a new key frame.
    return float(bytesSinceKey) > float(lastKeySize) * ratio;
}

void DataThresholdKeyFrameDeterminer::frameEncoded(bool keyFrame, int size) {
    if (keyFrame) {
        lastKeyFrame = frameCount;
        lastKeySize = size;
        bytesSinceKey = 0;
    } else {
        bytesSinceKey += size;
    }
    ++frameCount;
}

} // namespace KryCapture
