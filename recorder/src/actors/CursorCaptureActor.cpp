#include "recorder/actors/CursorCaptureActor.h"

#include "recorder/Buffer.h"
#include "recorder/CursorBuffer.h"
#include "recorder/CursorCapture.h"

#include <cstring>
#include <exception>
#include <string>

namespace KryCapture {

CursorCaptureActor::CursorCaptureActor(CursorCapture* cursorCapture)
    : m_cursorCapture(VtBase::ObjectRef<CursorCapture>::retain(cursorCapture)) {
    setName("cursorCapture");
}

CursorCaptureActor::~CursorCaptureActor() = default;

void CursorCaptureActor::handleMessage(Cueline::Message* message) {
    if (message->code == ActorCode::CursorTakenOver) {
        m_awaitingHandOver = false;
    } else if (message->code == ActorCode::CursorTick && !m_awaitingHandOver && !m_failed) {
        try {
            poll();
        } catch (...) {
            m_failed = true;
            if (m_reportFailure)
                m_reportFailure(std::string("cursor capture actor: grabbing the cursor image: ") +
                                describeCurrentException());
        }
    }
}

void CursorCaptureActor::poll() {
    VtBase::KryImage* image = m_cursorCapture->grabImage();
    if (image == nullptr)
        return;
    size_t const byteCount = size_t(image->width()) * image->height() * image->bytesPerPixel();
    if (m_lastImage && m_lastImage->data() != nullptr && image->data() != nullptr &&
        size_t(m_lastImage->width()) * m_lastImage->height() * m_lastImage->bytesPerPixel() == byteCount &&
        std::memcmp(m_lastImage->data(), image->data(), byteCount) == 0)
        return;

    Cueline::unique_ptr<Buffer<CursorBuffer*>> handOver(new Buffer<CursorBuffer*>);
    VtBase::tagKryImageFormat format;
    image->getFormat(format);
    m_lastImage = VtBase::ObjectRef<CursorBuffer>::retain(new CursorBuffer(&format));
    auto const [hotSpotX, hotSpotY] = m_cursorCapture->getHotSpot();
    m_lastImage->hotSpotX = hotSpotX;
    m_lastImage->hotSpotY = hotSpotY;
    if (byteCount > 0 && image->data() != nullptr)
        std::memcpy(m_lastImage->data(), image->data(), byteCount);

    handOver->value = m_lastImage.get();
    m_awaitingHandOver = true;
    emit(ActorCode::CursorImage, handOver);
}

} // namespace KryCapture
