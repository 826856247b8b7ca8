#include "recorder/outputs/KryCursorDataHandler.h"

#include "krycursordata/CrossPlatformWriter.h"
#include "recorder/CursorBuffer.h"

namespace KryCapture {

namespace {
// Records reach the disk in batches: a crash loses at most this many frames of cursor.
constexpr int32_t kRecordsPerFlush = 15;
} // namespace

KryCursorDataHandler::KryCursorDataHandler(std::string const& path)
    : m_writer(KryCursorData::CrossPlatformWriter::create(path)) {}

KryCursorDataHandler::~KryCursorDataHandler() = default;

void KryCursorDataHandler::start() {
    m_time = 0;
    m_records = 0;
    m_writer->startWriting();
}

void KryCursorDataHandler::finish() {
    m_writer->finishWriting();
}

void KryCursorDataHandler::write(CursorBuffer* cursor, bool flipped, int32_t duration, uint32_t timeScale) {
    KryCursorData::TimeStamp const timeStamp(static_cast<long long>(m_time), timeScale);
    if (cursor->data() != nullptr) {
        float hotSpotY = cursor->hotSpotY;
        // The file keeps rows top first and the hot spot from the lower left.
        if (flipped)
            cursor->flipInPlace();
        else
            hotSpotY = float(cursor->height()) - hotSpotY;
        // Opaque only when the cursor is shown and not already part of the grabbed pixels.
        uint8_t const opacity = cursor->visible && cursor->outsideFramebuffer ? 255 : 0;
        m_writer->writeCursor(timeStamp, static_cast<uint64_t>(static_cast<int64_t>(cursor->imageId)),
                              opacity, cursor->width(), cursor->height(),
                              cursor->width() * cursor->bytesPerPixel(), cursor->pixelFormat(),
                              cursor->data(), cursor->hotSpotX, hotSpotY);
    }
    if (m_records % kRecordsPerFlush == 0)
        m_writer->flush();
    m_time += duration;
    m_records += 1;
}

} // namespace KryCapture
