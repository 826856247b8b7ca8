// The sample creator of the KRY2 road: a sample is the KRY2 frame exactly as the compression actor
// made it, so nothing is copied or added. Used by one thread (the handler actor's).
#pragma once

#include "recorder/outputs/SampleCreator.h"

namespace KryCapture {

class VexoSampleCreator : public SampleCreator {
public:
    // Lends the frame's own bytes; the frame must outlive the use of data().
    void create(CompressedCaptureBuffer* frame, int32_t duration) override;
    uint8_t const* data() const override { return m_data; }
    uint32_t size() const override { return m_size; }

private:
    uint8_t const* m_data = nullptr;
    uint32_t m_size = 0;
};

} // namespace KryCapture
