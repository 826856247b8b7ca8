// Where a recorded movie lies, handed from one component to another; archives itself under "vidURL".
// Readers always get a whole value, from any thread.
#pragma once

#include "zonecommon/records/AtomicProperty.h"

#include <QUrl>
#include <QVariantMap>

namespace Zonecommon {

class VideoCaptureInfo {
public:
    QUrl videoURL() const { return m_videoURL.get(); }
    void setVideoURL(QUrl url) { m_videoURL.set(std::move(url)); }

    // No URL writes nothing, and reads back as none.
    void encode(QVariantMap& coder) const;
    static VideoCaptureInfo decode(QVariantMap const& coder);

private:
    AtomicProperty<QUrl> m_videoURL;
};

} // namespace Zonecommon
