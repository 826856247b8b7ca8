// Why a still or video capture failed: a message for the user and a code. A plain value a host hands
// from one component to another; readers always get a whole value, from any thread.
#pragma once

#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <mutex>

namespace Zonecommon {

class CaptureErrorInfo {
public:
    CaptureErrorInfo() = default;
    CaptureErrorInfo(QString errorMessage, int32_t errorCode);
    CaptureErrorInfo(CaptureErrorInfo const& other);
    CaptureErrorInfo& operator=(CaptureErrorInfo const& other);

    QString errorMessage() const;
    void setErrorMessage(QString message);
    int32_t captureErrorCode() const;
    void setCaptureErrorCode(int32_t code);

    // Its keyed form inside a CaptureInfo's archive ("errorMessage", "captureErrorCode").
    QVariantMap encode() const;
    static CaptureErrorInfo decode(QVariantMap const& coder);

private:
    mutable std::mutex m_mutex;
    QString m_errorMessage;
    int32_t m_captureErrorCode = 0;
};

} // namespace Zonecommon
