/*
 * Pairs each captured picture with its share of sound on the way to the SWF writer. audioEvent
 * cuts incoming bytes into blocks and raises bufferedBytes; videoEvent writes the picture at once,
 * then sleeps until enough bytes are counted and takes blocks from the front of the list.
 * listMutex guards the list and the block being filled, waitMutex the byte count and the stop
 * flag. Where both are held, listMutex is taken first, and new code must keep that order to avoid
 * a deadlock.
 */
#include "recorder/swf/RealTimeSWFCapture.h"

#include "recorder/CaptureBuffer.h"
#include "recorder/CursorBuffer.h"
#include "recorder/FrameBuffer.h"
#include "recorder/ScreenCapture.h"
#include "recorder/VideoEventIssuer.h"
#include "recorder/swf/CSWFWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace KryCapture {

RealTimeSWFCapture::RealTimeSWFCapture(std::string const& outputPath, int32_t, int32_t, int32_t, uint32_t,
                                       int32_t, std::string const&, bool configFlag)
    : outputPath(outputPath), writer(std::make_unique<CSWFWriter>()) {
    // The path is UTF-8; the string's plain constructor would take it as ASCII.
    VtBase::CString path;
    path.Format(u"%s", outputPath.c_str());
    writer->setOutputPath(path);
    writer->setConfigFlag(configFlag);
}

RealTimeSWFCapture::~RealTimeSWFCapture() {
    {
        std::lock_guard lock(listMutex);
        audioBlocks.clear();
        currentBlock = nullptr;
    }
    writer.reset();
}

void RealTimeSWFCapture::startCapture() {
    if (writer)
        writer->open();
}

// The flag changes under waitMutex, so a frame cannot test it, miss the notification and sleep on.
// It stays set until unpauseCapture; meanwhile pictures are still written, but queued sound is
// left where it is.
void RealTimeSWFCapture::requestStop() {
    std::lock_guard lock(waitMutex);
    stopRequested = true;
    waitCondition.notify_all();
}

void RealTimeSWFCapture::stoppingCapture() {
    requestStop();
}

// Frames that come after this find no writer and are dropped, and startCapture then does nothing.
void RealTimeSWFCapture::stopCapture() {
    writer.reset();
}

double RealTimeSWFCapture::pausingCapture(double) {
    requestStop();
    return 0.0;
}

void RealTimeSWFCapture::unpauseCapture() {
    std::lock_guard lock(waitMutex);
    stopRequested = false;
}

void RealTimeSWFCapture::videoEvent(VideoEventIssuer* issuer, CaptureBuffer* buffer) {
    if (buffer == nullptr || !buffer->frame || !writer)
        return;
    FrameBuffer* frame = buffer->frame.get();
    CursorBuffer* cursor = buffer->cursor.get();
    if (cursor != nullptr && cursor->visible && cursor->data() != nullptr) {
        // The hot spot is the point that sits at the pointer's position, so the image starts up
        // and left of it: position 100 with hot spot 4 draws from 96.
        VtBase::tagKryRect const where{int32_t(std::lround(cursor->x - cursor->hotSpotX)),
                                       int32_t(std::lround(cursor->y - cursor->hotSpotY)),
                                       int32_t(cursor->width()), int32_t(cursor->height())};
        frame->alphaBlit(*cursor, where);
    }

    // The writer reads top-down rows from a negative height.
    bool const bottomUp = issuer != nullptr ? issuer->isFlipped() : grabRowsBottomUp();
    int const width = int(frame->width()), height = int(frame->height()), bytes = int(frame->bytesPerPixel());
    writer->writeVideoFrame(frame->data(), width, bottomUp ? height : -height, bytes, height * width * bytes);

    int32_t const periods = buffer->duration;
    if (audioInputCount <= 0) {
        writer->addShowFrames(periods - 1);
        return;
    }
    {
        std::unique_lock lock(waitMutex);
        // bufferedBytes is raised after the bytes are in the list, so a wake-up finds whole
        // blocks: 2 periods need 8820 bytes.
        waitCondition.wait(lock, [&] { return stopRequested || bufferedBytes >= periods * blockSize; });
        if (stopRequested)
            return;
    }
    std::lock_guard lock(listMutex);
    // For a duration of 3, three blocks go out, with a show-frame before the second and the third:
    // the same two extra as in the case without audio inputs.
    for (int32_t i = 0; i < periods && !audioBlocks.empty(); ++i) {
        if (i > 0)
            writer->addShowFrames(1);
        auto& oldest = audioBlocks.front();
        writer->writeAudioSamples(oldest->pData.get(), blockSize);
        if (oldest.get() == currentBlock)
            currentBlock = nullptr;
        audioBlocks.pop_front();
        std::lock_guard wait(waitMutex);
        bufferedBytes -= blockSize;
    }
}

void RealTimeSWFCapture::audioEvent(AudioInput*, void const* bytes, uint32_t length,
                                    VtRenderLib::SampleDescriptionHandle const&) {
    if (bytes == nullptr || length == 0)
        return;
    {
        std::lock_guard lock(listMutex);
        auto const* from = static_cast<uint8_t const*>(bytes);
        uint32_t remaining = length;
        while (remaining > 0) {
            if (currentBlock == nullptr || currentBlock->nBytesUsed >= blockSize) {
                auto block = std::make_unique<tagSwfAudioBuffer>();
                block->pData = std::make_unique<uint8_t[]>(size_t(blockSize));
                block->nIndex = nextBlockIndex++;
                currentBlock = block.get();
                audioBlocks.push_back(std::move(block));
            }
            // A block takes no more than still fits: 10000 bytes starting at offset 0 make blocks
            // of 4410, 4410 and 1180, and the next call goes on at offset 1180.
            uint32_t const copied = std::min(remaining, uint32_t(blockSize - blockWriteOffset));
            std::memcpy(currentBlock->pData.get() + blockWriteOffset, from, copied);
            currentBlock->nBytesUsed += int32_t(copied);
            blockWriteOffset = (blockWriteOffset + int32_t(copied)) % blockSize;
            from += copied;
            remaining -= copied;
            // Letting go of a full block here means the frame thread can free it without leaving
            // this pointer dangling.
            if (currentBlock->nBytesUsed >= blockSize)
                currentBlock = nullptr;
        }
    }
    std::lock_guard lock(waitMutex);
    bufferedBytes += int32_t(length);
    waitCondition.notify_all();
}

int32_t RealTimeSWFCapture::bufferedByteCount() {
    std::lock_guard lock(waitMutex);
    return bufferedBytes;
}

size_t RealTimeSWFCapture::blockCount() {
    std::lock_guard lock(listMutex);
    return audioBlocks.size();
}

} // namespace KryCapture
