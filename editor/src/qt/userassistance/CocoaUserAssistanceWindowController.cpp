/*
 * Shows help pages in a text browser and saves linked files that are not HTML to disk. A web
 * address is fetched with libcurl on the calling thread; a page's body is stored and handed to Qt
 * through loadResource, while another type goes to the window through downloadRequested. The
 * window then starts a detached thread that writes the file and posts its progress back to the
 * main thread. The shared Download object carries the cancel flag and tells posts of the current
 * download from late ones.
 */
#include "editor/qt/userassistance/CocoaUserAssistanceWindowController.h"

#include "editor/qt/userassistance/KeyboardShortcutsPage.h"
#include "editor/qt/util/FormatText.h"
#include "editor/qt/util/LocalizedText.h"
#include "editor/qt/util/RedirectUtil.h"
#include "editor/qt/widgets/CocoaProgressWidget.h"
#include "httpclient/CurlHandle.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <thread>

namespace VtEditor {

namespace {

using Curl = VtHttp::CurlEasy;

// Sets what page fetches and downloads have in common; the result is null when libcurl gives no
// handle, which both callers test. libcurl copies the address, so the local byte array may go away
// on return.
Curl newHandle(QUrl const& url) {
    Curl handle = VtHttp::newCurlEasy();
    if (!handle)
        return handle;
    QByteArray const address = url.toEncoded();
    curl_easy_setopt(handle.get(), CURLOPT_URL, address.constData());
    // The redirect page sends the browser on to the page it chose.
    curl_easy_setopt(handle.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle.get(), CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(handle.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets are checked against this separate list, so a page cannot send the transfer
    // on to a file: address.
    curl_easy_setopt(handle.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Downloads run on a thread of their own, where libcurl must not use signals for its timeouts.
    curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
    // Limits only the connecting. fetch() adds a limit for the whole transfer; a download has
    // none, since a large file may take long.
    curl_easy_setopt(handle.get(), CURLOPT_CONNECTTIMEOUT, 10L);
    // An HTTP status of 400 or above makes the transfer fail, so an error page is neither shown as
    // help nor saved as the file.
    curl_easy_setopt(handle.get(), CURLOPT_FAILONERROR, 1L);
    return handle;
}

// libcurl delivers the body in pieces, hence the append. A result other than the size passed in
// would abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// The file name of a "Content-Disposition: attachment; filename=..." header.
size_t readDisposition(char* data, size_t size, size_t count, void* target) {
    // Called once per header line. From attachment; filename="a/b.zip"; size=3 the steps leave
    // "a/b.zip" in quotes, then a/b.zip, then b.zip. The lower-case copy is only searched, so the
    // name keeps its case.
    QByteArray const line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.toLower().startsWith("content-disposition:")) {
        int const at = line.toLower().indexOf("filename=");
        if (at >= 0) {
            QByteArray name = line.mid(at + 9);
            int const end = name.indexOf(';');
            if (end >= 0)
                name = name.left(end);
            name = name.trimmed();
            if (name.startsWith('"') && name.endsWith('"') && name.size() >= 2)
                name = name.mid(1, name.size() - 2);
            // Only a name: a proposed path must not lead the save panel elsewhere.
            *static_cast<std::string*>(target) = QFileInfo(QString::fromUtf8(name)).fileName().toStdString();
        }
    }
    return size * count;
}

// Tests the start only, because a charset may follow: "Text/HTML; charset=utf-8" is a page. A
// missing type is not.
bool isPage(std::string const& contentType) {
    return QString::fromStdString(contentType).trimmed().toLower().startsWith("text/html");
}

} // namespace

// ----- the browser ------------------------------------------------------------------------------------

HelpBrowser::Response HelpBrowser::fetch(QUrl const& url) {
    // Makes a HEAD request and, for a page, a GET on the same handle. ok is set only at the end,
    // so a failure of either request leaves it unset.
    Response response;
    Curl handle = newHandle(url);
    if (!handle)
        return response;
    // First what it is: only a page is read here, a file is the download's.
    curl_easy_setopt(handle.get(), CURLOPT_NOBODY, 1L);
    // The limit holds for each of the two requests, so a slow page can block the caller for about
    // 40 seconds.
    curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(handle.get(), CURLOPT_HEADERFUNCTION, readDisposition);
    curl_easy_setopt(handle.get(), CURLOPT_HEADERDATA, &response.suggestedFilename);
    if (curl_easy_perform(handle.get()) != CURLE_OK)
        return response;
    // libcurl owns the text and leaves the pointer null when the server names no type, so it is
    // copied with a fallback.
    char* type = nullptr;
    curl_easy_getinfo(handle.get(), CURLINFO_CONTENT_TYPE, &type);
    response.contentType = type ? type : "";
    // Stays -1 when the server does not tell the length; the progress code then shows no fraction.
    curl_off_t length = -1;
    curl_easy_getinfo(handle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    response.expectedLength = length;
    if (response.suggestedFilename.empty()) {
        // The last address after all redirects is used, so a link that leads to ".../demo.zip"
        // proposes "demo.zip".
        char* effective = nullptr;
        curl_easy_getinfo(handle.get(), CURLINFO_EFFECTIVE_URL, &effective);
        response.suggestedFilename =
            QUrl(QString::fromUtf8(effective ? effective : "")).fileName().toStdString();
    }
    if (isPage(response.contentType)) {
        curl_easy_setopt(handle.get(), CURLOPT_NOBODY, 0L);
        // Puts the handle back from HEAD to GET; address, redirect rules and time limits stay set.
        curl_easy_setopt(handle.get(), CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &response.body);
        if (curl_easy_perform(handle.get()) != CURLE_OK)
            return response;
    }
    response.ok = true;
    return response;
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setObjectName("HelpBrowser");
    // Clicked links go through setSource and so reach doSetSource; with external links off, web
    // addresses stay in this window too.
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

void HelpBrowser::doSetSource(QUrl const& name, QTextDocument::ResourceType type) {
    QString const scheme = name.scheme().toLower();
    if (scheme != "http" && scheme != "https") {
        QTextBrowser::doSetSource(name, type);
        return;
    }
    Response const response = fetch(name);
    // Returning before the base class is called leaves the current page and the history as they
    // were. The same holds for a link that turns into a download.
    if (!response.ok) {
        VtLog::warn("The help page ", name.toString().toStdString(), " did not load");
        return;
    }
    if (!isPage(response.contentType)) {
        if (downloadRequested)
            downloadRequested(name, response);
        return;
    }
    // Must be stored before the base call, which asks loadResource for the content while it runs.
    // The explicit type keeps Qt from guessing it from the address.
    m_fetchedUrl = name;
    m_fetched = response.body;
    QTextBrowser::doSetSource(name, QTextDocument::HtmlResource);
}

QVariant HelpBrowser::loadResource(int type, QUrl const& name) {
    // Answers from the body just fetched, which saves a second request for the same page.
    if (name == m_fetchedUrl && !m_fetched.isNull())
        return QString::fromUtf8(m_fetched);
    // Compares cleaned absolute paths, so another spelling of the keyboard page's path still gets
    // the page built from the menus. A fragment is not part of the local path and does not matter.
    auto const samePath = [](QUrl const& a, QUrl const& b) {
        return QDir::cleanPath(QFileInfo(a.toLocalFile()).absoluteFilePath()) ==
               QDir::cleanPath(QFileInfo(b.toLocalFile()).absoluteFilePath());
    };
    if (name.isLocalFile() &&
        samePath(name, CocoaUserAssistanceWindowController::bookPage(KeyboardShortcutsPage::bookPath)))
        return KeyboardShortcutsPage::html();
    QString const scheme = name.scheme().toLower();
    // Pictures and style sheets of a web page come from its site.
    if (scheme == "http" || scheme == "https") {
        Response const response = fetch(name);
        if (response.ok && isPage(response.contentType))
            return QString::fromUtf8(response.body);
        return {};
    }
    return QTextBrowser::loadResource(type, name);
}

// ----- the window ------------------------------------------------------------------------------------

struct CocoaUserAssistanceWindowController::Download {
    // Set on the main thread and read by the worker, hence atomic. Window and worker share
    // ownership, so it outlives whichever ends first.
    std::atomic<bool> cancelled{false};
};

CocoaUserAssistanceWindowController::CocoaUserAssistanceWindowController()
    : m_webView(new HelpBrowser(this)), m_toolBar(new QToolBar(this)) {
    setObjectName("UserAssistanceWindow");
    setWindowTitle(localizedText("Help", ""));
    resize(800, 600);
    m_toolBar->setObjectName("UserAssistanceToolbar");
    QAction* back = m_toolBar->addAction(localizedText("Back", ""), m_webView, &QTextBrowser::backward);
    back->setObjectName("back");
    QAction* forward = m_toolBar->addAction(localizedText("Forward", ""), m_webView, &QTextBrowser::forward);
    forward->setObjectName("forward");
    QAction* home = m_toolBar->addAction(localizedText("Home", ""), m_webView, &QTextBrowser::home);
    home->setObjectName("home");
    connect(m_webView, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_webView, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // Both start disabled as there is no history yet; the signals connected above switch them
    // later.
    back->setEnabled(false);
    forward->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_webView);
    m_webView->downloadRequested = [this](QUrl const& url, HelpBrowser::Response const& response) {
        downloadDidReceiveResponse(url, response);
    };
    // An empty result means the user cancelled the panel, and no download starts.
    chooseDestination = [this](QString const& suggested) {
        return QFileDialog::getSaveFileName(this, QString(), suggested);
    };
    // The window has no menus of its own: Escape and the desktop's Close keys (Ctrl+W) close it.
    auto* const closing = new QAction(this);
    closing->setObjectName("close");
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    keys.prepend(QKeySequence(Qt::Key_Escape));
    closing->setShortcuts(keys);
    closing->setShortcutContext(Qt::WindowShortcut);
    connect(closing, &QAction::triggered, this, &QWidget::close);
    // A shortcut works only once its action belongs to a widget; with the window context it then
    // fires whichever child has the focus.
    addAction(closing);
}

// The thread is detached and not waited for. The flag stops it at its next piece of data, and its
// posts find the window gone.
CocoaUserAssistanceWindowController::~CocoaUserAssistanceWindowController() {
    if (m_download)
        m_download->cancelled = true;
}

QUrl CocoaUserAssistanceWindowController::bookPage(std::string const& page) {
    return QUrl::fromLocalFile(
        QString::fromStdString((VtBase::platform::resourcesDirectory() / "help" / page).string()));
}

QUrl CocoaUserAssistanceWindowController::offlinePage() {
    return bookPage("start/index.html");
}

void CocoaUserAssistanceWindowController::loadURL(QString const& address) {
    QString shown = address;
    if (!InternetUtil::isConnected())
        shown = offlinePage().toString();
    // Keeps the address really shown, which without a connection is the offline page and not the
    // one asked for.
    m_url = shown;
    m_webView->setSource(QUrl(m_url));
}

void CocoaUserAssistanceWindowController::downloadDidReceiveResponse(QUrl const& url,
                                                                     HelpBrowser::Response const& response) {
    // One download at a time: a second link waits for the first to end.
    if (m_download)
        return;
    m_numBytesExpected = static_cast<std::int32_t>(response.expectedLength);
    m_suggestedFilename = QString::fromStdString(response.suggestedFilename);
    QString const destination =
        chooseDestination(QDir(QDir::homePath() + "/Downloads").filePath(m_suggestedFilename));
    if (destination.isEmpty())
        return;
    auto download = std::make_shared<Download>();
    // Set before the thread starts, because posts are dropped unless their download is the current
    // one.
    m_download = download;
    m_numBytesReceived = 0;
    // The sheet appears only when the download outlasts the delay; one that ends sooner stops the
    // timer first.
    m_showProgressTimer = new QTimer(this);
    m_showProgressTimer->setSingleShot(true);
    connect(m_showProgressTimer, &QTimer::timeout, this, [this] { showDownloadProgress(); });
    m_showProgressTimer->start(progressSheetDelayMs);

    QPointer<CocoaUserAssistanceWindowController> const self(this);
    std::string const path = destination.toStdString();
    // Everything is captured by value because this method returns while the thread still runs. The
    // thread only carries self; the posted calls read it on the main thread.
    std::thread([self, download, url, path] {
        // Queues the call on the application object, which does not depend on the window still
        // existing. After one download is cancelled and another started, late posts of the first
        // no longer match m_download and are not counted in the second.
        auto const post = [&](std::function<void(CocoaUserAssistanceWindowController&)> call) {
            QMetaObject::invokeMethod(
                qApp,
                [self, download, call] {
                    if (self && self->m_download == download)
                        call(*self);
                },
                Qt::QueuedConnection);
        };
        // When the file cannot be opened no handle is made, ok stays false, and the end is still
        // posted so the window is freed for the next download.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
        Curl handle = file ? newHandle(url) : Curl();
        struct Sink {
            std::FILE* file;
            Download* download;
            std::function<void(long long)> received;
        } sink{
            file.get(), download.get(), [&](long long length) {
                post([length](CocoaUserAssistanceWindowController& c) { c.downloadDidReceiveData(length); });
            }};
        bool ok = false;
        if (handle) {
            // The plus sign turns the lambda into a plain function pointer, which a variadic C
            // function needs. Its state comes through the Sink, which lives on this thread's stack
            // until the transfer is over.
            curl_easy_setopt(
                handle.get(), CURLOPT_WRITEFUNCTION,
                +[](char* data, size_t size, size_t count, void* target) -> size_t {
                    auto* s = static_cast<Sink*>(target);
                    // Taking 0 bytes of a piece makes libcurl end the transfer with an error, so a
                    // cancelled download goes the way of a failed one and its file is removed.
                    if (s->download->cancelled)
                        return 0;
                    // A short write, as on a full disk, returns less than was delivered and ends
                    // the transfer the same way.
                    size_t const written = std::fwrite(data, size, count, s->file);
                    s->received(static_cast<long long>(written * size));
                    return written * size;
                });
            curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &sink);
            ok = curl_easy_perform(handle.get()) == CURLE_OK;
        }
        // Closed before the removal and before the end is reported, so buffered data is flushed by
        // then.
        file.reset();
        // A cut-off file would pass for the whole one: what did not finish is removed.
        if (!ok) {
            std::remove(path.c_str());
            if (!download->cancelled)
                VtLog::warn("The download of ", url.toString().toStdString(), " failed");
        }
        // Queued after the data posts, so it runs after them. After a cancel it is dropped, as
        // cancelDownload() has already cleaned up.
        post([](CocoaUserAssistanceWindowController& c) { c.downloadDidEnd(); });
    }).detach();
}

void CocoaUserAssistanceWindowController::downloadDidReceiveData(long long length) {
    // Counts even while no sheet exists, so the sheet opens at the right fraction: 250 of 1000
    // bytes gives 0.25.
    m_numBytesReceived += static_cast<std::int32_t>(length);
    if (m_progressSheet && m_numBytesExpected > 0)
        m_progressSheet->setProgress(double(m_numBytesReceived) / double(m_numBytesExpected));
}

// Clearing m_download is what lets the next link start a download.
void CocoaUserAssistanceWindowController::downloadDidEnd() {
    hideProgressSheet();
    m_download.reset();
}

void CocoaUserAssistanceWindowController::showDownloadProgress() {
    // Made once and reused. setParent would otherwise reset the window flags and embed the sheet
    // in the help window, so its own flags are passed again.
    if (!m_progressSheet) {
        m_progressSheet = new CocoaProgressWindow("ProgressWindow");
        m_progressSheet->setParent(this, m_progressSheet->windowFlags());
        m_progressSheet->setCancelAction([this] { cancelDownload(); });
    }
    // Set on every showing, as the reused sheet still has the last file's name and progress.
    m_progressSheet->setProgressStatusString(
        formatWithObjects(localizedText("Downloading %@", ""), {m_suggestedFilename}));
    m_progressSheet->setProgress(
        m_numBytesExpected > 0 ? double(m_numBytesReceived) / double(m_numBytesExpected) : 0);
    m_progressSheet->showSheet(this);
}

void CocoaUserAssistanceWindowController::hideProgressSheet() {
    // The timer goes first, or it could bring up a sheet for a download that has ended.
    if (m_showProgressTimer) {
        m_showProgressTimer->stop();
        m_showProgressTimer->deleteLater();
        m_showProgressTimer = nullptr;
    }
    if (m_progressSheet && m_progressSheet->isVisible())
        m_progressSheet->endSheet();
}

void CocoaUserAssistanceWindowController::cancelDownload() {
    hideProgressSheet();
    // The flag is set before the window lets go of the object, as the worker can be reached only
    // through it. A new download may start at once while the old thread is still stopping.
    if (m_download)
        m_download->cancelled = true;
    m_download.reset();
}

} // namespace VtEditor
