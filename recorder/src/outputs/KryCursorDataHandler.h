// Writes one record per frame into the recording's cursor data file through the cursor data library:
// the frame's time in frame periods, the cursor image (rows top first, hot spot from the lower left),
// its id and whether it is drawn over the picture. Owned by the cursor-recording video handler.
#pragma once

#include "recorder/outputs/CursorDataHandler.h"

#include <memory>
#include <string>

namespace KryCursorData {
class Writer;
}

namespace KryCapture {

class KryCursorDataHandler : public CursorDataHandler {
public:
    // Creates the file; std::runtime_error naming the path when it cannot be made.
    explicit KryCursorDataHandler(std::string const& path);
    ~KryCursorDataHandler() override;

    void start() override;
    void finish() override;
    // May flip the cursor's image in place (a bottom-up source).
    void write(CursorBuffer* cursor, bool flipped, int32_t duration, uint32_t timeScale) override;

    int32_t records() const { return m_records; }

private:
    std::unique_ptr<KryCursorData::Writer> m_writer;
    int32_t m_time = 0;
    int32_t m_records = 0;
};

} // namespace KryCapture
