// What the recovery index asks of a track whose samples it records: its media, the label of its
// sample records, and its header and sample description records. Implemented by the video and audio
// tracks; called with the index's lock held.
#pragma once

#include "moviewriter/SampleDescription.h"

#include <cstdio>

namespace VtRenderLib {

namespace platform {
class Media;
}

class QTRecoverable {
public:
    virtual ~QTRecoverable() = default;
    virtual platform::Media* media() const = 0;
    // Four characters, "QTVS" or "QTAS".
    virtual char const* sampleLabel() const = 0;
    virtual void writeSampleDescription(SampleDescriptionHandle const& description, FILE* stream) = 0;
    virtual void writeRecoveryHeader(FILE* stream) = 0;
};

} // namespace VtRenderLib
