// The lecture server's requests (PROTOCOL.md beside this folder): signing in and out, and publishing
// a presentation package with every file it lists. Calls block and run on one thread at a time (the
// sign-in's worker or the upload's thread); cancel() may come from any thread.
#pragma once

#include "httpclient/HttpsClient.h"
#include "krysharingplugin/KrySharingProtocols.h"

#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Pellux {

struct PelluxSession {
    QString token;
    QString displayName;
};

// A file a package lists, in the order it is sent.
struct PelluxPackageFile {
    QString path;
    QString kind; // "screen" or "xmp"
};

class PelluxServerClient {
public:
    explicit PelluxServerClient(QString serverAddress);

    // Throws KrySharingError-carrying PelluxServerFailure on any failure.
    PelluxSession signIn(QString const& user, QString const& password);
    void signOut(QString const& token);

    // Bytes sent of all; answer false to stop.
    using Progress = std::function<bool(std::uint64_t sent, std::uint64_t total)>;
    // The published presentation's address.
    QString publish(QString const& token, QString const& packagePath, Progress const& progress);

    void cancel() { m_client.cancel(); }
    // Asked about once a second while a request runs, also while the server keeps its answer back;
    // false stops the request.
    void setKeepGoing(VtHttp::HttpsClient::KeepGoing keepGoing) {
        m_client.setKeepGoing(std::move(keepGoing));
    }
    void setWait(VtHttp::HttpsClient::Wait wait) { m_client.setWait(std::move(wait)); }

    // The files the package lists; none when it does not read.
    static std::optional<std::vector<PelluxPackageFile>> packageFiles(QString const& packagePath);

    // What the calls make of the server's answers, throwing PelluxServerFailure for any other status
    // (with the body's "message"): the session of a sign-in's 200, and the text under key in the body
    // of an answer of that status.
    static PelluxSession sessionOfAnswer(VtHttp::Response const& answer);
    static QString valueOfAnswer(VtHttp::Response const& answer, long status, char const* key);

private:
    VtHttp::Response send(std::string method, QString const& path, std::string body,
                          std::vector<VtHttp::Header> headers);

    QString m_server;
    VtHttp::HttpsClient m_client;
};

// A failure with the error the plug-in reports for it.
struct PelluxServerFailure {
    KrySharing::KrySharingError error;
};

// The texts of a failure: an HTTP status with the server's message, or no answer with the client's code.
KrySharing::KrySharingError pelluxStatusError(long status, QString const& serverMessage);
KrySharing::KrySharingError pelluxConnectionError(int code, QString const& detail);

} // namespace Pellux
