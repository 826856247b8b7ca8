/*
 * Turns a capture error into a map with two entries and back; a missing message decodes to an
 * empty string, a missing code to 0.
 */
#include "zonecommon/records/CaptureErrorInfo.h"

namespace Zonecommon {

QVariantMap CaptureErrorInfo::encode() const {
    return {{QStringLiteral("errorMessage"), errorMessage()},
            {QStringLiteral("captureErrorCode"), captureErrorCode()}};
}

CaptureErrorInfo CaptureErrorInfo::decode(QVariantMap const& coder) {
    return {coder.value(QStringLiteral("errorMessage")).toString(),
            coder.value(QStringLiteral("captureErrorCode")).toInt()};
}

} // namespace Zonecommon
