/*
 * Archives a still capture into a keyed map and rebuilds it from one, with the geometry written as
 * brace text. Encoding leaves out null pictures and an absent error, but writes the point and the
 * rectangle each time. Decoding fills an empty record key by key, so both directions have to use
 * the same keys.
 */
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

// Collects the numbers in reading order and skips the braces, commas and spaces between them:
// "{{1, 2}, {3.5, -4}}" gives 1, 2, 3.5 and -4.
std::vector<double> numbersIn(QString const& text) {
    static QRegularExpression const pattern(
        QStringLiteral("[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    std::vector<double> numbers;
    for (auto match = pattern.globalMatch(text); match.hasNext();)
        numbers.push_back(match.next().captured().toDouble());
    return numbers;
}

} // namespace

void CaptureInfo::encode(QVariantMap& coder) const {
    if (QImage const image = cursorImage(); !image.isNull())
        coder.insert(kCursorImage, image);
    coder.insert(kCursorLocation, stringFromPoint(cursorLocation()));
    if (QImage const picture = capture(); !picture.isNull())
        coder.insert(kCapture, picture);
    if (auto const error = captureErrorInfo())
        coder.insert(kCaptureErrorInfo, error->encode());
    coder.insert(kFrameRect, stringFromRect(frameRect()));
}

CaptureInfo CaptureInfo::decode(QVariantMap const& coder) {
    CaptureInfo info;
    info.setCursorImage(coder.value(kCursorImage).value<QImage>());
    info.setCursorLocation(pointFromString(coder.value(kCursorLocation).toString()));
    info.setCapture(coder.value(kCapture).value<QImage>());
    // Without this check a missing key would decode as an empty map, and a capture that went well
    // would come back with an error of code 0.
    if (coder.contains(kCaptureErrorInfo))
        info.setCaptureErrorInfo(CaptureErrorInfo::decode(coder.value(kCaptureErrorInfo).toMap()));
    info.setFrameRect(rectFromString(coder.value(kFrameRect).toString()));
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
    // With fewer than four numbers no part is used; numbers past the fourth are ignored.
    if (numbers.size() < 4)
        return {};
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

} // namespace Zonecommon
