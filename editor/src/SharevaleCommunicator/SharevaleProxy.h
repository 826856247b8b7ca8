// The sharing service's own client: one HTTPS request per call (the calls and their records are in
// PROTOCOL.md beside this file). Records are dictionaries; an error record holds "code" and "msg".
// Group and media-set objects are handed back to the caller as the service sent them. Every call
// blocks until the service has answered; the upload call also reports its progress to the object to
// notify, on the thread that called it. One object may serve the main thread and one upload thread.
#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace VtHttp {
class HttpsClient;
struct Response;
} // namespace VtHttp

namespace SharevaleFramework {

using SVRecord = QVariantMap;

// Told of an upload's progress; answering false stops the transfer.
class SVProgressNotify {
public:
    virtual ~SVProgressNotify() = default;
    // value is the fraction of the bytes sent, and exactly 0.0 in the last call, once the service has
    // taken every file of the upload.
    virtual bool updateProgress(float value, std::int64_t bytesSent, std::int64_t totalSize,
                                QString const& object) = 0;
};

// A call's answer: its values by tag.
struct SVResponse {
    SVRecord values;
    QString valueForTag(QString const& tag) const { return values.value(tag).toString(); }
};

struct SVRange {
    std::int64_t location = 0;
    std::int64_t length = 0;
};

class SharevaleProxy {
public:
    // address: the service's API address without scheme ("host[:port]/path/"); requests go to it
    // over HTTPS. The keys sign every request.
    static std::shared_ptr<SharevaleProxy> serverWithURL(QString const& address, QString const& key,
                                                         QString const& secretKey, SVRecord const& options);

    // A call by name with its parameters; the answer's values, empty when there is none.
    SVResponse performGetCall(QString const& method, SVRecord const& parameters, SVRecord const& options);

    bool authenticateUserWithEmail(QString const& email, QString const& password,
                                   std::optional<SVRecord>& error);
    SVRecord getUserInfoFromEmail(QString const& email, std::optional<SVRecord>& error);

    std::optional<SVRecord> findMediaGroupByUser(QString const& userName, QString const& title,
                                                 std::optional<SVRecord>& error);
    std::optional<SVRecord> createMediaGroupWithTitle(QString const& title, QString const& description,
                                                      SVRecord const& options,
                                                      std::optional<SVRecord>& error);
    bool setAccessTo(QString const& access, SVRecord const& mediaGroup, std::optional<SVRecord>& error);
    bool setTemplate(int templateId, SVRecord const& mediaGroup, std::optional<SVRecord>& error);

    // Uploads the movie and its supporting files into the group, streaming each from disk and
    // resuming after a dropped connection or a server failure; returns once the upload has ended,
    // with the media-set identifier, or empty. A failure writes an error record into errorSlot; a
    // success leaves it as it was.
    QString uploadFile(QString const& path, QStringList const& supportingFiles, QString const& title,
                       QSizeF dimensions, SVRecord const& mediaGroup, SVProgressNotify* notify,
                       QVariant const& progressId, SVRange progressRange, SVRecord* errorSlot);

    QString getURLStringForMediaSet(QString const& mediaSet, SVRecord const& mediaGroup,
                                    std::optional<SVRecord>& error);
    QString getEmbedCodeStringForMediaSet(QString const& mediaSet, SVRecord const& mediaGroup,
                                          std::optional<SVRecord>& error);

    QString address() const { return m_address; }

    // The code of the record an upload leaves when the service stopped answering (no connection, an
    // untrusted certificate, an answer that is not the protocol's) and the tries ran out. The other
    // calls leave no record then.
    static int const noAnswerCode;

    SharevaleProxy(QString address, QString key, QString secretKey);

    // Stops the running upload at once, also while it waits for an answer; any thread.
    void cancelUpload();

    // What a call makes of the service's answer: its record, or none, with the error record set when
    // the body holds one (any status), else logged as no answer of the protocol's.
    static std::optional<SVRecord> recordOfAnswer(QString const& method, VtHttp::Response const& answer,
                                                  std::optional<SVRecord>& error);
    // The error record of an upload's final answer; none when it took the file.
    static std::optional<SVRecord> errorOfUploadAnswer(VtHttp::Response const& answer);

private:
    // One call: the answer's record, or none with the error record set. Through the client given,
    // else one of its own.
    std::optional<SVRecord> call(QString const& method, SVRecord const& parameters,
                                 std::optional<SVRecord>& error, VtHttp::HttpsClient* client = nullptr);

    QString m_address;
    QString m_key;
    QString m_secretKey;
    QString m_session;
    // The running upload's client, for a cancel from another thread.
    std::mutex m_uploadMutex;
    VtHttp::HttpsClient* m_uploadClient = nullptr;
    bool m_uploadCancelled = false;
};

} // namespace SharevaleFramework
