// The application's help window: a toolbar (back, forward, the start page) over a text browser that
// shows one help page at a time. A page of the maker's web site is fetched through the redirect page
// when the site can be reached, and the page shipped with the application stands in for it when it
// cannot. A link to anything that is not a web page is downloaded where the user chooses, with a
// progress sheet once the download takes longer than half a second. Made once by the user-assistance
// manager and kept for the whole process; main thread only (downloads run on a thread of their own
// and report back to the main thread).
#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class QTimer;
class QToolBar;

namespace VtEditor {

class CocoaProgressWindow;

// The browser of the help window: local pages as files, web pages through libcurl.
class HelpBrowser : public QTextBrowser {
public:
    // What a web address answered: its type ("text/html"), the name the server proposes for a
    // file, its length (-1 when not told) and, for a page, its bytes.
    struct Response {
        bool ok = false;
        std::string contentType;
        std::string suggestedFilename;
        long long expectedLength = -1;
        QByteArray body;
    };
    // Asks the address; the body only for a web page. Any thread.
    static Response fetch(QUrl const& url);

    explicit HelpBrowser(QWidget* parent);
    // Told of an address that is no page, with its response.
    std::function<void(QUrl const&, Response const&)> downloadRequested;

protected:
    void doSetSource(QUrl const& name, QTextDocument::ResourceType type) override;
    QVariant loadResource(int type, QUrl const& name) override;

private:
    QUrl m_fetchedUrl;
    QByteArray m_fetched;
};

class CocoaUserAssistanceWindowController : public QWidget {
public:
    CocoaUserAssistanceWindowController();
    ~CocoaUserAssistanceWindowController() override;

    // Shows the address, or the page shipped for an unreachable site.
    void loadURL(QString const& address);
    // The address shown.
    QString stringValue() const { return m_url; }
    // The page shipped with the application that stands in for the web site's pages: the first of the
    // getting-started pages, which lead through a first recording to its export.
    static QUrl offlinePage();
    // A page of the help book shipped with the application ("pgs/keyboard.html").
    static QUrl bookPage(std::string const& page);

    HelpBrowser* browser() const { return m_webView; }
    QToolBar* toolBar() const { return m_toolBar; }
    CocoaProgressWindow* progressSheet() const { return m_progressSheet; }
    bool isDownloading() const { return m_download != nullptr; }

    // ----- downloads ------------------------------------------------------------------------------
    // The response of an address that is no page: the save panel, then the download.
    void downloadDidReceiveResponse(QUrl const& url, HelpBrowser::Response const& response);
    // Where the user chose to save it, or empty for a cancel. By default the save panel; tests may
    // answer in its place.
    std::function<QString(QString const& suggestedPath)> chooseDestination;
    void showDownloadProgress();
    void hideProgressSheet();
    void cancelDownload();

    // How long a download runs before its progress sheet shows.
    static constexpr int progressSheetDelayMs = 500;

private:
    struct Download;
    void downloadDidReceiveData(long long length);
    void downloadDidEnd();

    HelpBrowser* m_webView;
    QToolBar* m_toolBar;
    QString m_url;
    QString m_suggestedFilename;
    QTimer* m_showProgressTimer = nullptr;
    std::shared_ptr<Download> m_download;
    CocoaProgressWindow* m_progressSheet = nullptr;
    std::int32_t m_numBytesReceived = 0;
    std::int32_t m_numBytesExpected = 0;
};

} // namespace VtEditor
