// Where a recorded movie lies, handed from one component to another; archives itself under "vidURL".
// Readers always get a whole value, from any thread.
#pragma once

#include <QUrl>
#include <QVariantMap>
#include <mutex>

namespace Zonecommon {

class VideoCaptureInfo {
public:
    VideoCaptureInfo() = default;
    VideoCaptureInfo(VideoCaptureInfo const& other) : m_videoURL(other.videoURL()) {}
    VideoCaptureInfo& operator=(VideoCaptureInfo const& other) {
        setVideoURL(other.videoURL());
        return *this;
    }

    QUrl videoURL() const {
        std::lock_guard lock(m_mutex);
        return m_videoURL;
    }
    void setVideoURL(QUrl url) {
        std::lock_guard lock(m_mutex);
        m_videoURL = std::move(url);
    }

    // No URL writes nothing, and reads back as none.
    void encode(QVariantMap& coder) const;
    static VideoCaptureInfo decode(QVariantMap const& coder);

private:
    mutable std::mutex m_mutex;
    QUrl m_videoURL;
};

} // namespace Zonecommon
