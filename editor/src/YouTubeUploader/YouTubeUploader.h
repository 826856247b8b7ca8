// Talks to the video site for the video-site export: signs the user in, uploads the produced movie
// with its details, adds the captions as a timed-text track, and reports progress, links and the end
// to its status handler. Main thread only: the network calls run on a worker thread of the uploader
// and their completions come back through the main event loop; progress is read by polling. Every
// failure shows one alert, then reaches the status handler. The exporter owns one per export.
#pragma once

#include "editor/YouTubeUploader/YouTubeError.h"
#include "editor/YouTubeUploader/YouTubeService.h"

#include <QString>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace VtEditor {

// What the uploader's user hears back, on the main thread.
class YouTubeStatusProtocol {
public:
    virtual ~YouTubeStatusProtocol() = default;
    virtual void uploadTicketFinishedWithError(std::optional<YouTubeError> const& error) = 0;
    virtual void authenticationFinishedWithError(std::optional<YouTubeError> const& error) = 0;
};

class YouTubeUploader {
public:
    // The data API's address when the user default "YT_API" names none.
    static constexpr char const* kDefaultApiAddress = "https://gdata.youtube.com";
    static constexpr char const* kClientName = "ArdenwickCorp-Veltrano";
    static constexpr char const* kDeveloperTag = "Hwxstvlxyef";

    YouTubeUploader();
    ~YouTubeUploader();
    YouTubeUploader(YouTubeUploader const&) = delete;
    YouTubeUploader& operator=(YouTubeUploader const&) = delete;

    void setStatusHandler(YouTubeStatusProtocol* handler) { m_statusHandler = handler; }

    // A profile holds "username", "password", "title", "storePass", "tags", "description" and
    // "privacy"; a request "profile", "filePath" and optionally "captionFile" and "upload".
    void authenticateWithDictionary(QVariantMap const& profile);
    void share(QString const& filePath, QVariantMap const& profile);
    void shareToYoutube(QVariantMap const& request);
    void cancelShare();

    double progress() const { return m_progress; }
    QString const& shareLink() const { return m_shareLink; }
    QString const& embedLink() const { return m_embedLink; }
    QVariantMap const& currentProfile() const { return m_currentProfile; }

    static YouTubeErrorDictionary convertYoutubeErrorToDictionary(YouTubeError const& error);
    // The watch link or the embed code of an uploaded video.
    static QString generateClipboardContentsFromEntry(YouTubeVideoEntry const& entry, bool isEmbed);
    // The developer key for the site: the user default "YT_DEVELOPER_KEY", empty when it is not set
    // (the requests then go without one). The program holds no key of its own.
    static std::string developerKey();
    // The user default "YT_API" (the application's defaults domain), else the default address.
    static std::string apiAddress();

    // How the HTTPS client waits before a retry (tests pass one that does not sleep).
    void setRetryWait(VtHttp::HttpsClient::Wait wait) { m_retryWait = std::move(wait); }

private:
    using Service = std::shared_ptr<YouTubeService>;

    Service getYouTubeServiceForProfile(QVariantMap const& profile);
    void dropService() { m_service.reset(); }
    void startAuthenticationAndUpload(QVariantMap const& request);
    void authenticateTicketFinished(QVariantMap const& userData, std::optional<YouTubeError> const& error);
    void uploadTicketFinished(QVariantMap const& userData,
                              std::variant<YouTubeVideoEntry, YouTubeError> const& result);
    void addCaptionTrackForVideoEntry(YouTubeVideoEntry const& entry, QString const& captionFile);
    void captionTrackTicketFinished(QString const& captionFile,
                                    std::variant<YouTubeFeed, YouTubeError> const& result);
    void captionUploadFinished(std::optional<YouTubeError> const& error);
    void inputStreamHasDelivered(std::uint64_t delivered, std::uint64_t total);
    void showError(YouTubeError const& error);
    void reportUploadEnd(std::optional<YouTubeError> const& error);

    // Runs the call on a worker thread and hands its result to `done` on the main thread, unless the
    // ticket was cancelled (or the uploader destroyed) by then.
    template <class Result>
    void runTicket(Service service, std::function<Result(YouTubeService&)> call,
                   std::function<void(Result)> done);

    QVariantMap m_currentProfile;
    unsigned m_currentTicket = 0;
    Service m_service;
    std::atomic<bool> m_isCancelling{false};
    QString m_shareLink;
    QString m_embedLink;
    std::atomic<double> m_progress{0};
    YouTubeStatusProtocol* m_statusHandler = nullptr;

    VtHttp::HttpsClient::Wait m_retryWait;
    // Completions that arrive after the uploader is gone are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    struct Worker {
        std::thread thread;
        Service service;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Worker> m_workers;
};

} // namespace VtEditor
