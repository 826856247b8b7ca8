/*
 * Talks to the sharing service through signed HTTPS form posts and uploads media in several steps.
 * The request methods pack their parameters into a record; call() encodes, signs and sends it, and
 * recordOfAnswer sorts the answer into a record, an error record or nothing. A login stores the
 * session that later requests carry. uploadFile opens a session per file, sends the bytes, then
 * names all sessions in one finishing call; it does this through one client that cancelUpload can
 * reach from another thread under m_uploadMutex. An error argument left untouched does not mean
 * success, since a call without a usable answer sets none.
 */
#include "editor/SharevaleCommunicator/SharevaleProxy.h"

#include "httpclient/HttpError.h"
#include "httpclient/HttpsClient.h"
#include "vtlog/Log.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QUrl>
#include <filesystem>

namespace SharevaleFramework {

// uploadFile also uses this code for failures found on this side, such as an unreadable file or a
// cancel, so only the message tells those apart.
int const SharevaleProxy::noAnswerCode = 30001;

namespace {

using SvParameters = std::vector<std::pair<QString, QString>>;

// Joins the pairs in the order given. Percent-encoding keeps a '&' or '=' inside a value from
// splitting the form: the title "A & B" becomes title=A%20%26%20B.
QByteArray svFormBody(SvParameters const& parameters) {
    QByteArray body;
    for (auto const& [name, value] : parameters) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

SVRecord svErrorRecord(int code, QString const& message) {
    return SVRecord{{"code", code}, {"msg", message}};
}

// The error record of an answer's body, when it holds one.
std::optional<SVRecord> svErrorOfBody(std::string const& body) {
    QJsonDocument const document = QJsonDocument::fromJson(QByteArray::fromStdString(body));
    QJsonObject const error = document.object().value("error").toObject();
    if (!error.contains("code"))
        return std::nullopt;
    // A code that is not a JSON number turns into 0, and a missing message into an empty string;
    // the record still counts as an error.
    return svErrorRecord(error.value("code").toInt(), error.value("msg").toString());
}

std::string svContentType(QString const& path) {
    // Only the part after the last dot counts, in lower case, so "Clip.MP4" gives "mp4".
    QString const suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "mp4")
        return "video/mp4";
    if (suffix == "jpg" || suffix == "jpeg")
        return "image/jpeg";
    return "application/octet-stream";
}

} // namespace

std::shared_ptr<SharevaleProxy> SharevaleProxy::serverWithURL(QString const& address, QString const& key,
                                                              QString const& secretKey, SVRecord const&) {
    return std::make_shared<SharevaleProxy>(address, key, secretKey);
}

SharevaleProxy::SharevaleProxy(QString address, QString key, QString secretKey)
    : m_address(std::move(address)), m_key(std::move(key)), m_secretKey(std::move(secretKey)) {}

// Shares its lock with the registering and clearing of m_uploadClient, so the client cannot be
// destroyed while cancel() runs on it. The flag covers a cancel that comes before a client is
// registered: uploadFile reads it and cancels the new client itself.
void SharevaleProxy::cancelUpload() {
    std::lock_guard const lock(m_uploadMutex);
    m_uploadCancelled = true;
    if (m_uploadClient)
        m_uploadClient->cancel();
}

std::optional<SVRecord> SharevaleProxy::call(QString const& method, SVRecord const& parameters,
                                             std::optional<SVRecord>& error, VtHttp::HttpsClient* client) {
    SvParameters ordered;
    // QVariantMap iterates in key order, so the same parameters give the same body and signature
    // however the caller filled them in.
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        ordered.emplace_back(it.key(), it.value().toString());
    QByteArray const body = svFormBody(ordered);
    // HMAC-SHA256 with the secret key over the method name, a newline and the encoded body. The
    // body must therefore be sent exactly as it was signed, without encoding it again.
    QByteArray const signature =
        QMessageAuthenticationCode::hash(method.toUtf8() + '\n' + body, m_secretKey.toUtf8(),
                                         QCryptographicHash::Sha256)
            .toHex();
    VtHttp::Request request;
    request.method = "POST";
    // The method name is appended directly, so m_address has to bring its own trailing slash.
    request.url = "https://" + (m_address + method).toStdString();
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                       {"X-Sharevale-Key", m_key.toStdString()},
                       {"X-Sharevale-Signature", signature.toStdString()}};
    if (!m_session.isEmpty())
        request.headers.push_back({"X-Sharevale-Session", m_session.toStdString()});
    request.body = body.toStdString();
    VtHttp::Response answer;
    try {
        VtHttp::HttpsClient own;
        answer = (client ? *client : own).perform(request);
    } catch (VtHttp::HttpError const& failure) {
        VtLog::error("Sharevale: ", method.toStdString(), " got no answer (", failure.code(),
                     "): ", failure.what());
        // error stays as the caller passed it, which is how a caller tells a missing answer from a
        // refusal by the service.
        return std::nullopt;
    }
    return recordOfAnswer(method, answer, error);
}

std::optional<SVRecord> SharevaleProxy::recordOfAnswer(QString const& method, VtHttp::Response const& answer,
                                                       std::optional<SVRecord>& error) {
    // The error is looked for before the status, so a 200 whose body holds an error with a code is
    // still a refusal.
    if (std::optional<SVRecord> record = svErrorOfBody(answer.body)) {
        error = std::move(record);
        return std::nullopt;
    }
    QJsonDocument const document = QJsonDocument::fromJson(QByteArray::fromStdString(answer.body));
    // Only status 200 with a JSON object passes; a JSON array ends here. An empty object does
    // pass, and its empty record still counts as an answer.
    if (answer.status != 200 || !document.isObject()) {
        VtLog::error("Sharevale: ", method.toStdString(), " answered ", answer.status,
                     " without the protocol's body");
        return std::nullopt;
    }
    return document.object().toVariantMap();
}

std::optional<SVRecord> SharevaleProxy::errorOfUploadAnswer(VtHttp::Response const& answer) {
    if (answer.isSuccess())
        return std::nullopt;
    // Without an error in the body, a 404 gives noAnswerCode with "The upload was answered 404.",
    // so a refused upload has a record either way.
    return svErrorOfBody(answer.body)
        .value_or(svErrorRecord(noAnswerCode, QString("The upload was answered %1.").arg(answer.status)));
}

// Sends a POST like the other calls, despite the name. The error record is dropped, so a refusal
// and a missing answer both come back as an empty response.
SVResponse SharevaleProxy::performGetCall(QString const& method, SVRecord const& parameters,
                                          SVRecord const&) {
    std::optional<SVRecord> error;
    return SVResponse{call(method, parameters, error).value_or(SVRecord())};
}

bool SharevaleProxy::authenticateUserWithEmail(QString const& email, QString const& password,
                                               std::optional<SVRecord>& error) {
    std::optional<SVRecord> const answer =
        call("Sharevale.Auth.Authenticate", SVRecord{{"email", email}, {"password", password}}, error);
    // An answer without a session is a failed login too, and sets no error. m_session changes only
    // on success, so a failed attempt keeps the earlier session.
    if (!answer || answer->value("session").toString().isEmpty())
        return false;
    m_session = answer->value("session").toString();
    return true;
}

SVRecord SharevaleProxy::getUserInfoFromEmail(QString const& email, std::optional<SVRecord>& error) {
    return call("Sharevale.User.GetInfo", SVRecord{{"email", email}}, error).value_or(SVRecord());
}

std::optional<SVRecord> SharevaleProxy::findMediaGroupByUser(QString const& userName, QString const& title,
                                                             std::optional<SVRecord>& error) {
    std::optional<SVRecord> const answer =
        call("Sharevale.MediaGroup.FindByUser", SVRecord{{"userName", userName}, {"title", title}}, error);
    // None without an error record can mean that no answer came or that the answer named no group.
    if (!answer || !answer->contains("mediaGroup"))
        return std::nullopt;
    return answer->value("mediaGroup").toMap();
}

std::optional<SVRecord> SharevaleProxy::createMediaGroupWithTitle(QString const& title,
                                                                  QString const& description, SVRecord const&,
                                                                  std::optional<SVRecord>& error) {
    std::optional<SVRecord> const answer =
        call("Sharevale.MediaGroup.Create", SVRecord{{"title", title}, {"description", description}}, error);
    if (!answer || !answer->contains("mediaGroup"))
        return std::nullopt;
    return answer->value("mediaGroup").toMap();
}

bool SharevaleProxy::setAccessTo(QString const& access, SVRecord const& mediaGroup,
                                 std::optional<SVRecord>& error) {
    // The content of the answer is ignored: any record, even an empty one, means success.
    return call("Sharevale.MediaGroup.SetAccess",
                SVRecord{{"mediaGroup", mediaGroup.value("id")}, {"access", access}}, error)
        .has_value();
}

bool SharevaleProxy::setTemplate(int templateId, SVRecord const& mediaGroup, std::optional<SVRecord>& error) {
    return call("Sharevale.MediaGroup.SetTemplate",
                SVRecord{{"mediaGroup", mediaGroup.value("id")}, {"template", QString::number(templateId)}},
                error)
        .has_value();
}

QString SharevaleProxy::uploadFile(QString const& path, QStringList const& supportingFiles,
                                   QString const& title, QSizeF dimensions, SVRecord const& mediaGroup,
                                   SVProgressNotify* notify, QVariant const&, SVRange, SVRecord* errorSlot) {
    auto fail = [errorSlot](SVRecord const& record) {
        if (errorSlot)
            *errorSlot = record;
        return QString();
    };
    QStringList files = {path};
    files += supportingFiles;
    std::vector<std::int64_t> sizes;
    std::int64_t total = 0;
    // Sizes come first so that total is known before any progress report, and an unreadable
    // supporting file stops the upload before a session is opened.
    for (QString const& file : files) {
        std::error_code sizeError;
        auto const size = std::filesystem::file_size(file.toStdString(), sizeError);
        if (sizeError)
            return fail(svErrorRecord(noAnswerCode, "The file " + file + " cannot be read."));
        sizes.push_back(static_cast<std::int64_t>(size));
        total += static_cast<std::int64_t>(size);
    }
    QString const group = mediaGroup.value("id").toString();
    VtHttp::HttpsClient client;
    {
        // Registering and reading the flag under one lock leaves no gap: an earlier cancel is seen
        // here, and a later one finds the client.
        std::lock_guard const lock(m_uploadMutex);
        m_uploadClient = &client;
        if (m_uploadCancelled)
            client.cancel();
    }
    // Declared after client and so destroyed before it: on each way out, exceptions included, the
    // pointer is cleared while the client still exists.
    struct Unregister {
        SharevaleProxy& proxy;
        ~Unregister() {
            std::lock_guard const lock(proxy.m_uploadMutex);
            proxy.m_uploadClient = nullptr;
        }
    } const unregister{*this};
    // Bytes of the files already taken. With files of 300 and 100 bytes, 50 bytes into the second
    // gives 350 of 400, a fraction of 0.875.
    std::int64_t sentBefore = 0;
    QStringList sessions;
    for (qsizetype index = 0; index < files.size(); ++index) {
        QString const& file = files[index];
        SVRecord parameters{{"mediaGroup", group},
                            {"title", title},
                            {"role", index == 0 ? "movie" : "supporting"},
                            {"name", QFileInfo(file).fileName()},
                            {"size", QString::number(sizes[static_cast<std::size_t>(index)])}};
        if (index == 0) {
            parameters.insert("width", QString::number(static_cast<int>(dimensions.width())));
            parameters.insert("height", QString::number(static_cast<int>(dimensions.height())));
        }
        std::optional<SVRecord> error;
        std::optional<SVRecord> const opened =
            call("Sharevale.Upload.CreateSession", parameters, error, &client);
        QString const session = opened ? opened->value("session").toString() : QString();
        if (session.isEmpty())
            return fail(error.value_or(svErrorRecord(noAnswerCode, "No upload session was opened.")));
        // Asked before the file's bytes go out, so a cancel or a false from notify ends the upload
        // without starting this transfer.
        if (client.isCancelled() ||
            (notify && !notify->updateProgress(total ? float(sentBefore) / float(total) : 0.0f, sentBefore,
                                               total, file)))
            return fail(svErrorRecord(noAnswerCode, "The upload was cancelled."));
        auto progress = [&](std::uint64_t done, std::uint64_t) {
            std::int64_t const sent = sentBefore + static_cast<std::int64_t>(done);
            // Divides in double because a float holds every whole number exactly only up to
            // 16777216, which large files exceed. If all files are empty, total is 0 and the fixed
            // 1.0 avoids the division.
            float const fraction = total ? float(double(sent) / double(total)) : 1.0f;
            // The last call alone says the service took the whole upload.
            if (notify && !notify->updateProgress(fraction == 0.0f ? 1e-9f : fraction, sent, total, file))
                client.cancel();
        };
        try {
            VtHttp::Response const answer =
                client.uploadFile(session.toStdString(), file.toStdString(), svContentType(file), progress);
            if (std::optional<SVRecord> const refused = errorOfUploadAnswer(answer))
                return fail(*refused);
        } catch (VtHttp::HttpError const& failure) {
            VtLog::error("Sharevale: the upload of ", file.toStdString(), " stopped (", failure.code(),
                         "): ", failure.what());
            return fail(svErrorRecord(noAnswerCode, QString::fromStdString(failure.what())));
        }
        sentBefore += sizes[static_cast<std::size_t>(index)];
        sessions.append(session);
    }
    // sessions follows the order of files: entry 0 is the movie and the rest are joined by
    // newlines. Without supporting files that last value is empty.
    std::optional<SVRecord> error;
    std::optional<SVRecord> const finished = call("Sharevale.Upload.Finish",
                                                  SVRecord{{"mediaGroup", group},
                                                           {"title", title},
                                                           {"movie", sessions.value(0)},
                                                           {"supporting", sessions.mid(1).join('\n')}},
                                                  error, &client);
    QString const mediaSet = finished ? finished->value("mediaSetId").toString() : QString();
    if (mediaSet.isEmpty())
        return fail(error.value_or(svErrorRecord(noAnswerCode, "The upload was not finished.")));
    // The upload is already complete here, so the reply to this last report is ignored.
    if (notify)
        notify->updateProgress(0.0f, total, total, path);
    return mediaSet;
}

// An empty string covers both a missing answer and one without "url"; only a refusal sets error.
QString SharevaleProxy::getURLStringForMediaSet(QString const& mediaSet, SVRecord const& mediaGroup,
                                                std::optional<SVRecord>& error) {
    std::optional<SVRecord> const answer =
        call("Sharevale.MediaSet.GetUrl",
             SVRecord{{"mediaSet", mediaSet}, {"mediaGroup", mediaGroup.value("id")}}, error);
    return answer ? answer->value("url").toString() : QString();
}

QString SharevaleProxy::getEmbedCodeStringForMediaSet(QString const& mediaSet, SVRecord const& mediaGroup,
                                                      std::optional<SVRecord>& error) {
    std::optional<SVRecord> const answer =
        call("Sharevale.MediaSet.GetEmbedCode",
             SVRecord{{"mediaSet", mediaSet}, {"mediaGroup", mediaGroup.value("id")}}, error);
    return answer ? answer->value("embedCode").toString() : QString();
}

} // namespace SharevaleFramework
