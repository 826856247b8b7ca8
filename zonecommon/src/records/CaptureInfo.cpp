#include "zonecommon/records/CaptureInfo.h"

#include <QRegularExpression>

namespace Zonecommon {

namespace {

QString const kCursorImage = QStringLiteral("cursorImage");
QString const kCursorLocation = QStringLiteral("cursorLocation");
QString const kCapture = QStringLiteral("capture");
QString const kCaptureErrorInfo = QStringLiteral("captureErrorInfo");
QString const kFrameRect = QStringLiteral("frameRect");

QString number(double value) {
    // Nine significant digits carry a 32-bit float exactly.
    return QString::number(value, 'g', 9);
}

std::vector<double> numbersIn(QString const& text) {
    static QRegularExpression const pattern(
        QStringLiteral("[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    std::vector<double> numbers;
    for (auto match = pattern.globalMatch(text); match.hasNext();)
        numbers.push_back(match.next().captured().toDouble());
    return numbers;
}

} // namespace

CaptureInfo::CaptureInfo(CaptureInfo const& other) {
    *this = other;
}

CaptureInfo& CaptureInfo::operator=(CaptureInfo const& other) {
    if (this == &other)
        return *this;
    std::scoped_lock lock(m_mutex, other.m_mutex);
    m_cursorLocation = other.m_cursorLocation;
    m_cursorImage = other.m_cursorImage;
    m_capture = other.m_capture;
    m_captureErrorInfo = other.m_captureErrorInfo;
    m_frameRect = other.m_frameRect;
    return *this;
}

QPointF CaptureInfo::cursorLocation() const {
    std::lock_guard lock(m_mutex);
    return m_cursorLocation;
}

void CaptureInfo::setCursorLocation(QPointF location) {
    std::lock_guard lock(m_mutex);
    m_cursorLocation = location;
}

QImage CaptureInfo::cursorImage() const {
    std::lock_guard lock(m_mutex);
    return m_cursorImage;
}

void CaptureInfo::setCursorImage(QImage image) {
    std::lock_guard lock(m_mutex);
    m_cursorImage = std::move(image);
}

QImage CaptureInfo::capture() const {
    std::lock_guard lock(m_mutex);
    return m_capture;
}

void CaptureInfo::setCapture(QImage capture) {
    std::lock_guard lock(m_mutex);
    m_capture = std::move(capture);
}

std::optional<CaptureErrorInfo> CaptureInfo::captureErrorInfo() const {
    std::lock_guard lock(m_mutex);
    return m_captureErrorInfo;
}

void CaptureInfo::setCaptureErrorInfo(std::optional<CaptureErrorInfo> error) {
    std::lock_guard lock(m_mutex);
    m_captureErrorInfo = std::move(error);
}

QRectF CaptureInfo::frameRect() const {
    std::lock_guard lock(m_mutex);
    return m_frameRect;
}

void CaptureInfo::setFrameRect(QRectF rect) {
    std::lock_guard lock(m_mutex);
    m_frameRect = rect;
}

void CaptureInfo::encode(QVariantMap& coder) const {
    std::lock_guard lock(m_mutex);
    if (!m_cursorImage.isNull())
        coder.insert(kCursorImage, m_cursorImage);
    coder.insert(kCursorLocation, stringFromPoint(m_cursorLocation));
    if (!m_capture.isNull())
        coder.insert(kCapture, m_capture);
    if (m_captureErrorInfo)
        coder.insert(kCaptureErrorInfo, m_captureErrorInfo->encode());
    coder.insert(kFrameRect, stringFromRect(m_frameRect));
}

CaptureInfo CaptureInfo::decode(QVariantMap const& coder) {
    CaptureInfo info;
    info.m_cursorImage = coder.value(kCursorImage).value<QImage>();
    info.m_cursorLocation = pointFromString(coder.value(kCursorLocation).toString());
    info.m_capture = coder.value(kCapture).value<QImage>();
    if (coder.contains(kCaptureErrorInfo))
        info.m_captureErrorInfo = CaptureErrorInfo::decode(coder.value(kCaptureErrorInfo).toMap());
    info.m_frameRect = rectFromString(coder.value(kFrameRect).toString());
    return info;
}

QString CaptureInfo::stringFromPoint(QPointF point) {
    return QStringLiteral("{%1, %2}").arg(number(point.x()), number(point.y()));
}

QString CaptureInfo::stringFromRect(QRectF rect) {
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(number(rect.x()), number(rect.y()), number(rect.width()), number(rect.height()));
}

QPointF CaptureInfo::pointFromString(QString const& text) {
    auto const numbers = numbersIn(text);
    if (numbers.size() < 2)
        return {};
    return {numbers[0], numbers[1]};
}

QRectF CaptureInfo::rectFromString(QString const& text) {
    auto const numbers = numbersIn(text);
    if (numbers.size() < 4)
        return {};
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

} // namespace Zonecommon
