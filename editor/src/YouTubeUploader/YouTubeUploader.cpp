/*
 * Drives an export as a chain of tickets: a sign-in check, the movie upload, and, if the request
 * names captions, a lookup of the caption feed and a post to it. Each step runs through
 * runTicket(), whose completion on the main thread starts the next step or reports the end.
 * Starting a ticket makes the completions of earlier ones stale, so one chain is live at a time.
 * The steps share a service that is created on demand and dropped after a failed sign-in or upload
 * and on cancelling. The progress and the cancelling flag are atomic because the worker touches
 * them too.
 */
#include "editor/YouTubeUploader/YouTubeUploader.h"

#include "editor/qt/application/UserDefaults.h"
#include "vtlog/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cassert>

namespace VtEditor {

namespace {

// A missing key yields an empty string, so callers need no separate check.
QString profileText(QVariantMap const& profile, char const* key) {
    return profile.value(key).toString();
}

// The user data of a sign-in ticket: the request's values in this order, up to the first missing one.
QVariantMap signInUserData(QVariantMap const& request) {
    // The stop at the first gap matters: a plain sign-in has no "filePath", so its data holds just
    // "profile". A request from share() yields "profile", "filePath" and "upload", and the
    // presence of "upload" later starts the movie's upload.
    QVariantMap data;
    for (char const* key : {"profile", "filePath", "upload", "password"}) {
        if (!request.contains(key) || request.value(key).isNull())
            break;
        data.insert(key, request.value(key));
    }
    return data;
}

} // namespace

YouTubeUploader::YouTubeUploader() = default;

// Marks the uploader as gone first, so completions still queued in the event loop do nothing. The
// joins must finish before the members go, because workers write the progress through this object.
YouTubeUploader::~YouTubeUploader() {
    *m_alive = false;
    // All services are cancelled before the first join, so the threads wind down together rather
    // than one after another. The list is used because m_service may already have been dropped
    // while a worker still holds its service.
    for (Worker& worker : m_workers)
        worker.service->cancel();
    for (Worker& worker : m_workers)
        if (worker.thread.joinable())
            worker.thread.join();
}

std::string YouTubeUploader::apiAddress() {
    QString const stored = UserDefaults::standard().stringValue("YT_API");
    return stored.isEmpty() ? kDefaultApiAddress : stored.toStdString();
}

std::string YouTubeUploader::developerKey() {
    return UserDefaults::standard().stringValue("YT_DEVELOPER_KEY").toStdString();
}

YouTubeErrorDictionary YouTubeUploader::convertYoutubeErrorToDictionary(YouTubeError const& error) {
    return VtEditor::convertYoutubeErrorToDictionary(error);
}

// Reuses the current service and only swaps the credentials when the profile's differ. The
// address, developer key and retry wait are read when a service is created, so a change to them
// takes effect after the next dropService().
YouTubeUploader::Service YouTubeUploader::getYouTubeServiceForProfile(QVariantMap const& profile) {
    std::string const user = profileText(profile, "username").toStdString();
    std::string const password = profileText(profile, "password").toStdString();
    if (!m_service) {
        m_service = std::make_shared<YouTubeService>(apiAddress());
        m_service->setUserAgent(kClientName);
        m_service->setDeveloperKey(developerKey());
        m_service->setUserCredentials(user, password);
        if (m_retryWait)
            m_service->setRetryWait(m_retryWait);
    }
    if (m_service->username() != user || m_service->password() != password)
        m_service->setUserCredentials(user, password);
    return m_service;
}

// The call and its service are captured by value, since the worker outlives this function. A
// ticket can't be awaited; whatever must follow it belongs in the completion.
template <class Result>
void YouTubeUploader::runTicket(Service service, std::function<Result(YouTubeService&)> call,
                                std::function<void(Result)> done) {
    // Threads whose calls have ended are joined here, the rest when the uploader goes.
    std::erase_if(m_workers, [](Worker& worker) {
        // The flag is set as the thread's last step, after the completion was posted, so this join
        // does not wait for the network.
        if (!*worker.done)
            return false;
        worker.thread.join();
        return true;
    });
    // Taking a new number also invalidates older tickets: if ticket 3 is still running when 4
    // starts, the completion of 3 finds 4 in m_currentTicket and is dropped.
    unsigned const ticket = ++m_currentTicket;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // A weak reference, so a queued completion does not keep the flag alive past the uploader.
    std::weak_ptr<bool> const alive = m_alive;
    std::thread thread(
        [this, service, call = std::move(call), done = std::move(done), ticket, alive, finished] {
            Result result = call(*service);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this, done, ticket, alive, result = std::move(result)] {
                    // The order of the tests matters: m_currentTicket belongs to the uploader and
                    // may be read only once the flag shows that it still exists.
                    auto const living = alive.lock();
                    if (living && *living && ticket == m_currentTicket)
                        done(result);
                },
                Qt::QueuedConnection);
            *finished = true;
        });
    // The worker keeps its own share of the service, so dropService() never destroys one in the
    // middle of a call and the destructor can still cancel it.
    m_workers.push_back({std::move(thread), std::move(service), std::move(finished)});
}

void YouTubeUploader::showError(YouTubeError const& error) {
    handleYouTubeError(convertYoutubeErrorToDictionary(error));
}

// The request carries no "upload" key, so the chain ends once the sign-in has been reported.
void YouTubeUploader::authenticateWithDictionary(QVariantMap const& profile) {
    m_isCancelling = false;
    startAuthenticationAndUpload(QVariantMap{{"profile", profile}});
}

void YouTubeUploader::share(QString const& filePath, QVariantMap const& profile) {
    // The assertion is compiled out when NDEBUG is defined, so the check below repeats it. Only a
    // null string is caught; an empty one that is not null passes.
    assert(!filePath.isNull() && "Filepath must not be nil");
    if (filePath.isNull()) {
        VtLog::error("Filepath must not be nil");
        return;
    }
    m_isCancelling = false;
    startAuthenticationAndUpload(QVariantMap{{"filePath", filePath}, {"profile", profile}, {"upload", true}});
}

void YouTubeUploader::startAuthenticationAndUpload(QVariantMap const& request) {
    QVariantMap const profile = request.value("profile").toMap();
    QString const user = profileText(profile, "username");
    QString const password = profileText(profile, "password");
    Service const service = getYouTubeServiceForProfile(profile);
    // Incomplete credentials are turned down without a request, using the same code and text style
    // as a server's refusal.
    if (password.isEmpty() || user.isEmpty()) {
        showError(YouTubeError::withText(403, "BadAuthentication"));
        dropService();
        return;
    }
    QVariantMap const userData = signInUserData(request);
    runTicket<std::optional<YouTubeError>>(
        service,
        [](YouTubeService& s) -> std::optional<YouTubeError> {
            // There is no separate login call: the credentials go with every request, so reading
            // the user's own uploads feed proves whether they are accepted. The feed's content is
            // not used.
            auto const feed = s.fetchFeed(s.uploadsFeedAddress("default"));
            if (auto const* error = std::get_if<YouTubeError>(&feed))
                return *error;
            return std::nullopt;
        },
        [this, userData](std::optional<YouTubeError> error) { authenticateTicketFinished(userData, error); });
}

// Runs as the completion of the sign-in ticket. After a failure the service is dropped, so the
// next attempt builds a new one.
void YouTubeUploader::authenticateTicketFinished(QVariantMap const& userData,
                                                 std::optional<YouTubeError> const& error) {
    if (error) {
        dropService();
        showError(*error);
        if (m_statusHandler)
            m_statusHandler->authenticationFinishedWithError(error);
        return;
    }
    // The key's presence decides, not its value.
    bool const upload = userData.contains("upload");
    // The handler hears about the sign-in before the upload's ticket begins.
    if (m_statusHandler)
        m_statusHandler->authenticationFinishedWithError(std::nullopt);
    if (upload)
        shareToYoutube(userData);
}

// Collects everything the upload needs into values before the worker starts, so the worker never
// reads the profile or the request.
void YouTubeUploader::shareToYoutube(QVariantMap const& request) {
    QVariantMap const profile = request.value("profile").toMap();
    Service const service = getYouTubeServiceForProfile(profile);
    std::string const uploadAddress = service->uploadAddress("default", kClientName);
    // The movie is streamed from disk by the HTTPS client rather than read into memory first.
    QString const filePath = request.value("filePath").toString();
    // Only the file's name goes to the site, not its folder.
    std::string const slug = QFileInfo(filePath).fileName().toStdString();

    YouTubeVideoEntry entry;
    YouTubeMediaGroup& group = entry.mediaGroup;
    group.title = profileText(profile, "title").toStdString();
    group.category = "Howto";
    group.categoryScheme = YouTubeService::kCategoryScheme;
    group.developerTag = kDeveloperTag;
    group.developerTagScheme = YouTubeService::kDeveloperTagScheme;
    group.description = profileText(profile, "description").toStdString();
    // Blank tags are dropped: "cat, ,dog" gives "cat" and "dog".
    for (QString const& word : profileText(profile, "tags").split(',', Qt::SkipEmptyParts))
        if (QString const trimmed = word.trimmed(); !trimmed.isEmpty())
            group.keywords.push_back(trimmed.toStdString());
    // 2 marks the video private, 1 denies the "list" action so that it stays out of listings, and
    // any other value, or a missing one, which reads as 0, sets neither.
    int const privacy = profile.value("privacy").toInt();
    group.isPrivate = privacy == 2;
    if (privacy == 1)
        entry.accessControls.push_back({"list", "denied"});
    std::string const mimeType = YouTubeService::mimeTypeForPath(filePath.toStdString());

    // Reset before the ticket starts; afterwards it could overwrite a value the worker has already
    // stored.
    m_progress = 0;
    std::weak_ptr<bool> const alive = m_alive;
    runTicket<std::variant<YouTubeVideoEntry, YouTubeError>>(
        service,
        [this, uploadAddress, entry, path = filePath.toStdString(), mimeType,
         slug](YouTubeService& s) -> std::variant<YouTubeVideoEntry, YouTubeError> {
            // Progress arrives on the worker thread; the uploader outlives it (its destructor joins).
            return s.insertEntry(uploadAddress, entry, path, mimeType, slug,
                                 [this](std::uint64_t delivered, std::uint64_t total) {
                                     inputStreamHasDelivered(delivered, total);
                                 });
        },
        [this, request](std::variant<YouTubeVideoEntry, YouTubeError> result) {
            uploadTicketFinished(request, result);
        });
    // The caption steps take their credentials from here. Setting it after the ticket is started
    // is early enough, because the completion arrives through the event loop and can't run before
    // this function returns.
    m_currentProfile = profile;
}

// Called on the worker thread, hence the atomics. 50 of 200 bytes gives 0.25; a total of 0 is
// skipped to avoid a division by zero, and after a cancel the last value stays.
void YouTubeUploader::inputStreamHasDelivered(std::uint64_t delivered, std::uint64_t total) {
    if (m_isCancelling || total == 0)
        return;
    m_progress = static_cast<double>(delivered) / static_cast<double>(total);
}

void YouTubeUploader::reportUploadEnd(std::optional<YouTubeError> const& error) {
    if (m_statusHandler)
        m_statusHandler->uploadTicketFinishedWithError(error);
}

// The end is reported once per upload: here after a failure or when there are no captions,
// otherwise by the caption steps.
void YouTubeUploader::uploadTicketFinished(QVariantMap const& userData,
                                           std::variant<YouTubeVideoEntry, YouTubeError> const& result) {
    if (auto const* error = std::get_if<YouTubeError>(&result)) {
        dropService();
        showError(*error);
        reportUploadEnd(*error);
        return;
    }
    YouTubeVideoEntry const& entry = std::get<YouTubeVideoEntry>(result);
    // Both links are stored before the end is reported, so the handler can read them in its
    // callback. They stay set even if the captions fail later.
    m_shareLink = generateClipboardContentsFromEntry(entry, false);
    m_embedLink = generateClipboardContentsFromEntry(entry, true);
    if (userData.contains("captionFile"))
        addCaptionTrackForVideoEntry(entry, userData.value("captionFile").toString());
    else
        reportUploadEnd(std::nullopt);
}

QString YouTubeUploader::generateClipboardContentsFromEntry(YouTubeVideoEntry const& entry, bool isEmbed) {
    if (!isEmbed)
        return QString::fromStdString(entry.alternateLink);
    // Without the video's id there is nothing to embed.
    if (entry.videoId.empty())
        return {};
    // The two-argument arg() fills both places in one pass, so a percent sign in the id is not
    // taken for a placeholder. The id "abc" gives a path of /v/abc&hl=en&fs=1.
    QString const player = QString("http://%1/v/%2&hl=en&fs=1")
                               .arg(YouTubeService::kPlayerHost, QString::fromStdString(entry.videoId));
    // %1 appears twice, for the param and for the embed element, and the single arg() call fills
    // both.
    return QString("<object width=\"425\" height=\"344\"><param name=\"movie\" value=\"%1\"></param>"
                   "<param name=\"allowFullScreen\" value=\"true\"></param><embed src=\"%1\" "
                   "type=\"application/x-shockwave-flash\" allowfullscreen=\"true\" width=\"425\" "
                   "height=\"344\"></embed></object>")
        .arg(player);
}

void YouTubeUploader::addCaptionTrackForVideoEntry(YouTubeVideoEntry const& entry,
                                                   QString const& captionFile) {
    // An entry without a caption-tracks address cannot take the captions: that is reported like a
    // caption feed that failed, so that the upload still ends.
    if (entry.captionTracksLink.empty()) {
        captionTrackTicketFinished(captionFile, YouTubeError::withText(400, "AddError"));
        return;
    }
    // The profile saved by shareToYoutube() has the upload's credentials, so this normally returns
    // the service that carried the movie.
    Service const service = getYouTubeServiceForProfile(m_currentProfile);
    std::string const address = entry.captionTracksLink;
    runTicket<std::variant<YouTubeFeed, YouTubeError>>(
        service, [address](YouTubeService& s) { return s.fetchFeed(address); },
        [this, captionFile](std::variant<YouTubeFeed, YouTubeError> result) {
            captionTrackTicketFinished(captionFile, result);
        });
}

// Captions take two requests: the feed fetched before this names the address to post to, and the
// file is then posted there.
void YouTubeUploader::captionTrackTicketFinished(QString const& captionFile,
                                                 std::variant<YouTubeFeed, YouTubeError> const& result) {
    std::optional<YouTubeError> failure;
    if (auto const* error = std::get_if<YouTubeError>(&result)) {
        failure = *error;
    } else {
        std::string const postAddress = std::get<YouTubeFeed>(result).postLink;
        QFile file(captionFile);
        QByteArray captions;
        if (file.open(QIODevice::ReadOnly)) {
            // The caption file is mapped rather than copied.
            if (uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr)
                captions = QByteArray(reinterpret_cast<char const*>(mapped), file.size());
        }
        // A feed without a post link and a caption file that is missing, unreadable or empty all
        // end in the same 400 "AddError" below.
        if (!postAddress.empty() && !captions.isEmpty()) {
            std::vector<VtHttp::Header> headers{
                {"Content-Type", "application/vnd.youtube.timedtext; charset=UTF-8"},
                {"Content-Language", "en"},
                {"Slug", QFileInfo(captionFile).fileName().toStdString()}};
            Service const service = getYouTubeServiceForProfile(m_currentProfile);
            runTicket<std::optional<YouTubeError>>(
                service,
                [postAddress, headers, body = captions.toStdString()](YouTubeService& s) {
                    return s.post(postAddress, headers, body);
                },
                [this](std::optional<YouTubeError> error) { captionUploadFinished(error); });
            // The end is left to captionUploadFinished(); falling through would report it twice
            // and read an empty failure.
            return;
        }
        failure = YouTubeError::withText(400, "AddError");
    }
    // Both ways to this point have set the failure, so the dereference is valid. The movie itself
    // is already uploaded.
    showError(*failure);
    reportUploadEnd(failure);
}

void YouTubeUploader::captionUploadFinished(std::optional<YouTubeError> const& error) {
    if (error) {
        // The text is absent when the server's answer had no body, so the log line then carries
        // just the code.
        auto const text = error->userInfo.find(YouTubeError::kServerErrorTextKey);
        VtLog::warn("Caption Upload Failed", error->code,
                    text == error->userInfo.end() ? std::string() : " " + text->second);
        showError(*error);
    }
    // Reached after success as well, with an empty error, since this is the last step of the
    // chain.
    reportUploadEnd(error);
}

// The new ticket number silences completions that are running or already queued, so a cancelled
// export brings neither an alert nor a callback. cancel() then ends the blocked call on the
// worker.
void YouTubeUploader::cancelShare() {
    m_isCancelling = true;
    ++m_currentTicket;
    if (m_service)
        m_service->cancel();
    // A cancelled service refuses all later calls, so it can't be reused; the next sign-in creates
    // a new one. The worker's own reference keeps the old one valid until its thread has been
    // joined.
    dropService();
}

} // namespace VtEditor
