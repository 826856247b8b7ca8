// Builds the KRDR sample of a frame coded on the KRDR road: the frame's timing and key flag, the
// changed rectangles its DRDT chunks code, the chunks themselves, then the cursor (its rectangle and,
// when it changed or on a key frame, its image), so that a player rebuilds the screen and draws the
// cursor over it. Owned by the KRDR output's video handler through a shared pointer; used on the
// handler actor's thread, one frame at a time.
#pragma once

#include "recorder/outputs/SampleCreator.h"
#include "vtbase/KryImage.h"

#include <cstdint>
#include <vector>

namespace KryCapture {

class KRDRSampleCreator : public SampleCreator {
public:
    // The buffer starts large enough for a picture's worth of chunks and a cursor; a larger sample
    // grows it.
    explicit KRDRSampleCreator(VtBase::tagKryImageFormat const& format);

    void create(CompressedCaptureBuffer* frame, int32_t duration) override;
    uint8_t const* data() const override { return m_buffer.data(); }
    uint32_t size() const override { return m_size; }

    int32_t samplesCreated() const { return m_samples; }
    int64_t totalBytes() const { return m_total; }

private:
    std::vector<uint8_t> m_buffer;
    uint32_t m_size;
    int32_t m_samples = 0;
    int32_t m_frames = 0;
    int64_t m_total = 0;
    int32_t m_lastImageId = -1;
};

} // namespace KryCapture
