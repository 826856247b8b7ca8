/*
 * Archives the movie's URL and reads it back; an empty URL adds no key, and a missing key decodes
 * to an empty URL.
 */
#include "zonecommon/records/VideoCaptureInfo.h"

namespace Zonecommon {

void VideoCaptureInfo::encode(QVariantMap& coder) const {
    QUrl const url = videoURL();
    if (!url.isEmpty())
        coder.insert(QStringLiteral("vidURL"), url);
}

VideoCaptureInfo VideoCaptureInfo::decode(QVariantMap const& coder) {
    VideoCaptureInfo info;
    info.setVideoURL(coder.value(QStringLiteral("vidURL")).toUrl());
    return info;
}

} // namespace Zonecommon
