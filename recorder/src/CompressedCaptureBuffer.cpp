#include "recorder/CompressedCaptureBuffer.h"

#include <cstring>

namespace KryCapture {

CompressedCaptureBuffer::CompressedCaptureBuffer(OwnedCaptureBuffer& source, uint32_t capacity,
                                                 uint32_t length, std::unique_ptr<uint8_t[]>& data,
                                                 bool keyFrame)
    : source(std::move(source)), capacity(capacity), length(length), data(std::move(data)),
      keyFrame(keyFrame) {}

std::unique_ptr<CompressedCaptureBuffer> CompressedCaptureBuffer::deepCopy() const {
    OwnedCaptureBuffer sourceCopy(source ? new CaptureBuffer(*source) : nullptr);
    std::unique_ptr<uint8_t[]> dataCopy;
    if (data) {
        dataCopy = std::make_unique<uint8_t[]>(capacity);
        std::memcpy(dataCopy.get(), data.get(), capacity);
    }
    return std::make_unique<CompressedCaptureBuffer>(sourceCopy, capacity, length, dataCopy, keyFrame);
}

void CompressedCaptureBuffer::replaceData(std::unique_ptr<uint8_t[]> newData, uint32_t newCapacity,
                                          uint32_t newLength) {
    data = std::move(newData);
    capacity = newCapacity;
    length = newLength;
}

} // namespace KryCapture
