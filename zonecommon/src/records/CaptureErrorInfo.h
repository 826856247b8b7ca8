// Why a still or video capture failed: a message for the user and a code. A plain value a host hands
// from one component to another; readers always get a whole value, from any thread.
#pragma once

#include "zonecommon/records/AtomicProperty.h"

#include <QString>
#include <QVariantMap>
#include <cstdint>

namespace Zonecommon {

class CaptureErrorInfo {
public:
    CaptureErrorInfo() = default;
    CaptureErrorInfo(QString errorMessage, int32_t errorCode)
        : m_errorMessage(std::move(errorMessage)), m_captureErrorCode(errorCode) {}

    QString errorMessage() const { return m_errorMessage.get(); }
    void setErrorMessage(QString message) { m_errorMessage.set(std::move(message)); }
    int32_t captureErrorCode() const { return m_captureErrorCode.get(); }
    void setCaptureErrorCode(int32_t code) { m_captureErrorCode.set(code); }

    // Its keyed form inside a CaptureInfo's archive ("errorMessage", "captureErrorCode").
    QVariantMap encode() const;
    static CaptureErrorInfo decode(QVariantMap const& coder);

private:
    AtomicProperty<QString> m_errorMessage;
    AtomicProperty<int32_t> m_captureErrorCode;
};

} // namespace Zonecommon
