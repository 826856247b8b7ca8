#include "editor/SharevaleCommunicator/SharevaleProxy.h"

#include "vtlog/Log.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QUrlQuery>

namespace SharevaleFramework {

int const SharevaleProxy::noAnswerCode = 30001;

namespace {

using SvParameters = std::vector<std::pair<QString, QString>>;

QByteArray svFormBody(SvParameters const& parameters) {
    QByteArray body;
    for (auto const& [name, value] : parameters) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

SVRecord svRecord(int code, QString const& message) {
    return SVRecord{{"code", code}, {"msg", message}};
}

} // namespace

std::shared_ptr<SharevaleProxy> SharevaleProxy::serverWithURL(QString const& address, QString const& key,
                                                              QString const& secretKey, SVRecord const&) {
    return std::make_shared<SharevaleProxy>(address, key, secretKey);
}

SharevaleProxy::SharevaleProxy(QString address, QString key, QString secretKey)
    : m_address(std::move(address)), m_key(std::move(key)), m_secretKey(std::move(secretKey)) {}

} // namespace SharevaleFramework
