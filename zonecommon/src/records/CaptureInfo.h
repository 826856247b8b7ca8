// A still capture handed from one component to another: the picture, the captured rectangle, the
// cursor's picture and place at that moment, and why it failed when it did. A plain value whose
// readers always get a whole field, from any thread; it archives itself under fixed keys.
#pragma once

#include "zonecommon/records/AtomicProperty.h"
#include "zonecommon/records/CaptureErrorInfo.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace Zonecommon {

class CaptureInfo {
public:
    QPointF cursorLocation() const { return m_cursorLocation.get(); }
    void setCursorLocation(QPointF location) { m_cursorLocation.set(location); }
    QImage cursorImage() const { return m_cursorImage.get(); }
    void setCursorImage(QImage image) { m_cursorImage.set(std::move(image)); }
    QImage capture() const { return m_capture.get(); }
    void setCapture(QImage capture) { m_capture.set(std::move(capture)); }
    std::optional<CaptureErrorInfo> captureErrorInfo() const { return m_captureErrorInfo.get(); }
    void setCaptureErrorInfo(std::optional<CaptureErrorInfo> error) {
        m_captureErrorInfo.set(std::move(error));
    }
    QRectF frameRect() const { return m_frameRect.get(); }
    void setFrameRect(QRectF rect) { m_frameRect.set(rect); }

    // Keyed archive: "cursorImage", "cursorLocation" (as "{x, y}"), "capture", "captureErrorInfo"
    // (its own keyed form) and "frameRect" (as "{{x, y}, {w, h}}"). A missing key leaves no picture,
    // no error, or the zero point or rectangle.
    void encode(QVariantMap& coder) const;
    static CaptureInfo decode(QVariantMap const& coder);

    // The text forms of a point and a rectangle, and back; unreadable text gives zeros.
    static QString stringFromPoint(QPointF point);
    static QString stringFromRect(QRectF rect);
    static QPointF pointFromString(QString const& text);
    static QRectF rectFromString(QString const& text);

private:
    AtomicProperty<QPointF> m_cursorLocation;
    AtomicProperty<QImage> m_cursorImage;
    AtomicProperty<QImage> m_capture;
    AtomicProperty<std::optional<CaptureErrorInfo>> m_captureErrorInfo;
    AtomicProperty<QRectF> m_frameRect;
};

} // namespace Zonecommon
