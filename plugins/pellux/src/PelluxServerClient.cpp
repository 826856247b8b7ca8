/*
 * Carries out the lecture server's requests and turns an HTTP failure into a PelluxServerFailure
 * whose error holds texts ready for the user. Small requests go through send, which converts
 * connection failures, while the helpers that read an answer convert unexpected statuses; the
 * uploads in publish call the HTTP client directly and do both conversions there. Signing in
 * yields a token that the caller holds and passes back to signOut and publish. Publishing reads
 * the package's file list, creates the presentation, opens and fills one upload per file in order,
 * and asks for publication last, so a failure before that request leaves the presentation
 * unpublished.
 */
#include "PelluxServerClient.h"

#include "httpclient/HttpError.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <filesystem>

namespace Pellux {

namespace {

char const* const kDomain = "com.ardenwick.Veltrano.Pellux.Server";

// A body that is not a JSON object gives an empty object, so a missing key and an unreadable body
// look the same to the callers: value() turns into an empty string.
QJsonObject jsonBody(VtHttp::Response const& answer) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(answer.body)).object();
}

// Being noreturn lets callers go on after a status check without an else branch.
[[noreturn]] void failWithStatus(VtHttp::Response const& answer) {
    throw PelluxServerFailure{pelluxStatusError(answer.status, jsonBody(answer).value("message").toString())};
}

std::string bearer(QString const& token) {
    return "Bearer " + token.toStdString();
}

} // namespace

// The status lands in the error's code and in the suggestion: 503 with "busy" ends in "(busy:
// 503)", without a message in "(503)". 401 has its own text because signing in again helps there,
// while other statuses advise waiting.
KrySharing::KrySharingError pelluxStatusError(long status, QString const& serverMessage) {
    KrySharing::KrySharingError error;
    error.domain = kDomain;
    error.code = status;
    QString const said = serverMessage.isEmpty() ? QString("(%1)").arg(status)
                                                 : QString("(%1: %2)").arg(serverMessage).arg(status);
    if (status == 401) {
        error.localizedDescription = "Your session with the lecture server has ended.";
        error.userInfo.insert("NSLocalizedRecoverySuggestion", "Sign in again and share once more. " + said);
    } else {
        error.localizedDescription = "The lecture server did not accept the presentation.";
        error.userInfo.insert("NSLocalizedRecoverySuggestion", "Please try again later. " + said);
    }
    error.userInfo.insert("VPHelpAnchorErrorKey", "access");
    return error;
}

// The detail reaches the user in the unreadable-file and default cases alone; the other cases have
// fixed suggestions. The code is kept in the error, so callers can still tell the cases apart.
KrySharing::KrySharingError pelluxConnectionError(int code, QString const& detail) {
    KrySharing::KrySharingError error;
    error.domain = kDomain;
    error.code = code;
    switch (code) {
    case VtHttp::HttpError::kUntrustedCertificate:
        error.localizedDescription = "The lecture server's certificate is not trusted.";
        error.userInfo.insert("NSLocalizedRecoverySuggestion",
                              "Nothing was sent. Check the server address in your profile.");
        break;
    case VtHttp::HttpError::kNotConnected:
        error.localizedDescription = "The lecture server could not be reached.";
        error.userInfo.insert("NSLocalizedRecoverySuggestion",
                              "Check your network connection and the server address, then try again.");
        break;
    case VtHttp::HttpError::kCancelled:
        error.localizedDescription = "The upload was stopped.";
        error.userInfo.insert("NSLocalizedRecoverySuggestion", "Share the presentation again to publish it.");
        break;
    case VtHttp::HttpError::kFileUnreadable:
        error.localizedDescription = "A file of the presentation could not be read.";
        error.userInfo.insert("NSLocalizedRecoverySuggestion", detail);
        break;
    default:
        error.localizedDescription = "The connection to the lecture server failed.";
        error.userInfo.insert("NSLocalizedRecoverySuggestion", detail);
        break;
    }
    return error;
}

PelluxServerClient::PelluxServerClient(QString serverAddress) : m_server(std::move(serverAddress)) {
    while (m_server.endsWith('/'))
        m_server.chop(1);
}

// An answer comes back whatever its status, so callers check it themselves; what throws here is a
// request that got no usable answer. Blocks until the request ends.
VtHttp::Response PelluxServerClient::send(std::string method, QString const& path, std::string body,
                                          std::vector<VtHttp::Header> headers) {
    VtHttp::Request request;
    request.method = std::move(method);
    request.url = (m_server + path).toStdString();
    request.body = std::move(body);
    request.headers = std::move(headers);
    try {
        return m_client.perform(request);
    } catch (VtHttp::HttpError const& failure) {
        throw PelluxServerFailure{pelluxConnectionError(failure.code(), QString::fromUtf8(failure.what()))};
    }
}

PelluxSession PelluxServerClient::signIn(QString const& user, QString const& password) {
    // Building the body as JSON escapes quotes and backslashes in the user name or password.
    QJsonObject credentials{{"user", user}, {"password", password}};
    VtHttp::Response const answer = send(
        "POST", "/api/v1/sessions", QJsonDocument(credentials).toJson(QJsonDocument::Compact).toStdString(),
        {{"Content-Type", "application/json"}});
    return sessionOfAnswer(answer);
}

PelluxSession PelluxServerClient::sessionOfAnswer(VtHttp::Response const& answer) {
    if (answer.status != 200)
        failWithStatus(answer);
    QJsonObject const session = jsonBody(answer);
    PelluxSession signedIn{session.value("token").toString(), session.value("displayName").toString()};
    // A 200 without a token is a failure too, since later requests could not be authorised. The
    // error then carries code 200. An empty display name is let through.
    if (signedIn.token.isEmpty())
        throw PelluxServerFailure{pelluxStatusError(answer.status, "no session in the answer")};
    return signedIn;
}

QString PelluxServerClient::valueOfAnswer(VtHttp::Response const& answer, long status, char const* key) {
    if (answer.status != status)
        failWithStatus(answer);
    return jsonBody(answer).value(key).toString();
}

void PelluxServerClient::signOut(QString const& token) {
    // The answer's status is not looked at: a session the server no longer knows counts as signed
    // out. A connection failure still throws.
    send("DELETE", "/api/v1/sessions/current", {}, {{"Authorization", bearer(token)}});
}

std::optional<std::vector<PelluxPackageFile>> PelluxServerClient::packageFiles(QString const& packagePath) {
    QFile file(packagePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader reader(&file);
    std::vector<PelluxPackageFile> movies;
    std::vector<PelluxPackageFile> metadata;
    // Names of the elements open at this point, outermost first; joined, they give the path
    // compared below, so a "file" element elsewhere in the package is not taken.
    QStringList open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            open.push_back(reader.name().toString());
            QString const path = open.join('/');
            bool const movie = path == "pellux/files/screen/file";
            if (movie || path == "pellux/files/xmp") {
                QUrl const url(reader.readElementText().trimmed());
                // readElementText has already consumed the end tag, so the loop will not see it
                // and the name must come off here, before the continue below. Otherwise the next
                // file would be looked up as "pellux/files/screen/file/file" and missed.
                open.pop_back();
                if (url.isEmpty())
                    continue;
                // One address that is not a local file rejects the whole package, so that no part
                // of it is published without the rest.
                if (!url.isLocalFile())
                    return std::nullopt;
                (movie ? movies : metadata).push_back({url.toLocalFile(), movie ? "screen" : "xmp"});
            }
        } else if (reader.isEndElement()) {
            open.pop_back();
        }
    }
    // Broken XML also ends the loop, so without this check a truncated package would pass with a
    // shortened list.
    if (reader.hasError())
        return std::nullopt;
    // Movies come before metadata wherever the package lists them; publish numbers the files in
    // this order.
    movies.insert(movies.end(), metadata.begin(), metadata.end());
    return movies;
}

QString PelluxServerClient::publish(QString const& token, QString const& packagePath,
                                    Progress const& progress) {
    // A package that lists no files is refused like an unreadable one, before the server hears of
    // it.
    std::optional<std::vector<PelluxPackageFile>> const files = packageFiles(packagePath);
    QFile package(packagePath);
    if (!files || files->empty() || !package.open(QIODevice::ReadOnly))
        throw PelluxServerFailure{
            pelluxConnectionError(VtHttp::HttpError::kFileUnreadable,
                                  "The presentation package " + packagePath + " does not list its files.")};
    // Summed up front so that progress has a fixed total. With files of 3145728, 1000 and 37 bytes
    // it is 3146765.
    std::uint64_t total = 0;
    for (PelluxPackageFile const& file : *files)
        total += std::uint64_t(std::max<qint64>(0, QFileInfo(file.path).size()));

    VtHttp::Response const created =
        send("POST", "/api/v1/presentations", package.readAll().toStdString(),
             {{"Authorization", bearer(token)}, {"Content-Type", "application/xml"}});
    QString const id = valueOfAnswer(created, 201, "id");
    if (id.isEmpty())
        failWithStatus(created);

    // Bytes of the files already finished. With the sizes above, 500 bytes into the second file
    // report 3145728 + 500 = 3146228.
    std::uint64_t before = 0;
    for (std::size_t sequence = 0; sequence < files->size(); ++sequence) {
        PelluxPackageFile const& file = (*files)[sequence];
        std::uint64_t const size = std::uint64_t(std::max<qint64>(0, QFileInfo(file.path).size()));
        std::string const type = file.kind == "xmp" ? "application/rdf+xml" : "video/mp4";
        // Opening an upload sends no content, just the file's place, kind, size and type; the
        // answer's Location says where the bytes go. The id is percent-encoded so that a slash in
        // it cannot alter the path.
        VtHttp::Response const opened =
            send("POST", "/api/v1/presentations/" + QUrl::toPercentEncoding(id) + "/files", {},
                 {{"Authorization", bearer(token)},
                  {"X-File-Sequence", std::to_string(sequence)},
                  {"X-File-Kind", file.kind.toStdString()},
                  {"X-Upload-Content-Length", std::to_string(size)},
                  {"X-Upload-Content-Type", type}});
        if (opened.status != 200 || opened.header("Location").empty())
            failWithStatus(opened);
        VtHttp::Response stored;
        // uploadFile does not pass through send, so its connection failures are converted here.
        try {
            stored =
                m_client.uploadFile(opened.header("Location"), std::filesystem::path(file.path.toStdString()),
                                    type, [&](std::uint64_t done, std::uint64_t) {
                                        // The callback cannot end the upload by its return value;
                                        // a false from progress is passed on as a cancel of the
                                        // client.
                                        if (progress && !progress(before + done, total))
                                            m_client.cancel();
                                    });
        } catch (VtHttp::HttpError const& failure) {
            throw PelluxServerFailure{
                pelluxConnectionError(failure.code(), QString::fromUtf8(failure.what()))};
        }
        if (!stored.isSuccess())
            failWithStatus(stored);
        before += size;
    }
    // Asked once the loop has stored all files.
    VtHttp::Response const published =
        send("POST", "/api/v1/presentations/" + QUrl::toPercentEncoding(id) + "/publish", {},
             {{"Authorization", bearer(token)}});
    return valueOfAnswer(published, 200, "url");
}

} // namespace Pellux
