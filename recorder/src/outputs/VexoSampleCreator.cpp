/*
 * Points the sample at the frame's bytes and takes its length, ignoring the duration.
 */
#include "recorder/outputs/VexoSampleCreator.h"

#include "recorder/CompressedCaptureBuffer.h"

namespace KryCapture {

void VexoSampleCreator::create(CompressedCaptureBuffer* frame, int32_t) {
    m_data = frame->data.get();
    m_size = frame->length;
}

} // namespace KryCapture
