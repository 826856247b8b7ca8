#include "zonecommon/records/CaptureErrorInfo.h"

namespace Zonecommon {

CaptureErrorInfo::CaptureErrorInfo(QString errorMessage, int32_t errorCode)
    : m_errorMessage(std::move(errorMessage)), m_captureErrorCode(errorCode) {}

CaptureErrorInfo::CaptureErrorInfo(CaptureErrorInfo const& other) {
    *this = other;
}

CaptureErrorInfo& CaptureErrorInfo::operator=(CaptureErrorInfo const& other) {
    if (this == &other)
        return *this;
    QString message = other.errorMessage();
    int32_t const code = other.captureErrorCode();
    std::lock_guard lock(m_mutex);
    m_errorMessage = std::move(message);
    m_captureErrorCode = code;
    return *this;
}

QString CaptureErrorInfo::errorMessage() const {
    std::lock_guard lock(m_mutex);
    return m_errorMessage;
}

void CaptureErrorInfo::setErrorMessage(QString message) {
    std::lock_guard lock(m_mutex);
    m_errorMessage = std::move(message);
}

int32_t CaptureErrorInfo::captureErrorCode() const {
    std::lock_guard lock(m_mutex);
    return m_captureErrorCode;
}

void CaptureErrorInfo::setCaptureErrorCode(int32_t code) {
    std::lock_guard lock(m_mutex);
    m_captureErrorCode = code;
}

QVariantMap CaptureErrorInfo::encode() const {
    std::lock_guard lock(m_mutex);
    return {{QStringLiteral("errorMessage"), m_errorMessage},
            {QStringLiteral("captureErrorCode"), m_captureErrorCode}};
}

CaptureErrorInfo CaptureErrorInfo::decode(QVariantMap const& coder) {
    return {coder.value(QStringLiteral("errorMessage")).toString(),
            coder.value(QStringLiteral("captureErrorCode")).toInt()};
}

} // namespace Zonecommon
