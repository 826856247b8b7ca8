// One upload of the sharing service: runs it on its own thread and takes the service's progress
// calls. The main thread reads the percentage, the completion and the results while the upload
// thread writes them: every shared field is atomic, and the results are published once, when the
// service's upload call has returned. Made and owned by SVTempAPI, which ends the thread.
#pragma once

#include "editor/SharevaleCommunicator/SharevaleProxy.h"

#include <QString>
#include <QVariantMap>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace SharevaleFramework {

class SVProgress : public SVProgressNotify {
public:
    explicit SVProgress(std::shared_ptr<SharevaleProxy> parent);
    // Asks a running upload to stop and waits for its thread.
    ~SVProgress() override;
    SVProgress(SVProgress const&) = delete;
    SVProgress& operator=(SVProgress const&) = delete;

    bool updateProgress(float value, std::int64_t bytesSent, std::int64_t totalSize,
                        QString const& object) override;

    bool isDone() const { return m_isDone.load(); }
    void setDone(bool done) { m_isDone.store(done); }
    // Once cancelled, an upload stays cancelled: the transfer stops at once, also while it waits for
    // the service's answer, and every later progress call answers false.
    void cancel();
    bool isCancelled() const { return m_cancel.load(); }
    int progress() const { return m_currentProgress.load(); }

    // Whether the service's upload call has returned; the results below are set from then on.
    bool hasReturned() const { return m_returned.load(std::memory_order_acquire); }
    QString mediaSetID() const;
    void setMediaSetID(QString const& id);
    // The upload's error slot as the call left it; none while the upload runs.
    std::optional<SVRecord> errorDictionary() const;
    void setErrorDictionary(SVRecord const& record);

    struct UploadParameters {
        QString uploadFile;
        QStringList supportingFiles;
        QString withTitle;
        QSizeF withDimensions;
        SVRecord toMediaGroup;
    };
    // Starts the upload thread; one upload per object.
    void startUpload(UploadParameters parameters);
    // The body of the upload thread.
    void uploadThread(UploadParameters const& parameters);

private:
    std::shared_ptr<SharevaleProxy> m_Parent;
    std::atomic<bool> m_isDone{false};
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_currentProgress{0};
    std::atomic<bool> m_returned{false};
    mutable std::mutex m_resultsMutex;
    QString m_mediaSetID;
    std::optional<SVRecord> m_errorDictionary;
    std::thread m_thread;
};

} // namespace SharevaleFramework
