// A still capture handed from one component to another: the picture, the captured rectangle, the
// cursor's picture and place at that moment, and why it failed when it did. A plain value whose
// readers always get a whole field, from any thread; it archives itself under fixed keys.
#pragma once

#include "zonecommon/records/CaptureErrorInfo.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <mutex>
#include <optional>

namespace Zonecommon {

class CaptureInfo {
public:
    CaptureInfo() = default;
    CaptureInfo(CaptureInfo const& other);
    CaptureInfo& operator=(CaptureInfo const& other);

    QPointF cursorLocation() const;
    void setCursorLocation(QPointF location);
    QImage cursorImage() const;
    void setCursorImage(QImage image);
    QImage capture() const;
    void setCapture(QImage capture);
    std::optional<CaptureErrorInfo> captureErrorInfo() const;
    void setCaptureErrorInfo(std::optional<CaptureErrorInfo> error);
    QRectF frameRect() const;
    void setFrameRect(QRectF rect);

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
    mutable std::mutex m_mutex;
    QPointF m_cursorLocation;
    QImage m_cursorImage;
    QImage m_capture;
    std::optional<CaptureErrorInfo> m_captureErrorInfo;
    QRectF m_frameRect;
};

} // namespace Zonecommon
