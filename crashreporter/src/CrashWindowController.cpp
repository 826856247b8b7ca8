/*
 * Builds the window and its two sheets, fills them from the hand-off, then waits for a button.
 * Send and More Info share one path: each sets m_wantsMoreInfo and calls startLookingForCrashFile,
 * whose timer drives findCrashFile until a log turns up or the ticks run out.
 * finishedCrashFileSearch then reads the flag and either shows the log or posts the report. The
 * outcome of the post comes back through two listener callbacks, which queue sendingFinished on
 * this object's thread. openFile has to come before the buttons and applicationWillTerminate, as
 * both use values it stores.
 */
#include "crashreporter/CrashWindowController.h"

#include "crashreport/CrashHandOff.h"
#include "crashreport/CrashListener.h"
#include "crashreporter/CrashReportRequest.h"
#include "crashreporter/HandButton.h"
#include "vtlog/Log.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace KryCrashReporter {

namespace fs = std::filesystem;

CrashWindowController::CrashWindowController(ReporterSettings settings, int searchIntervalMs)
    : m_settings(std::move(settings)), m_searchIntervalMs(searchIntervalMs) {
    buildWindow();
}

// The explicit reset matters because members are destroyed in reverse order of declaration:
// m_window is declared after m_crashReportSender and would otherwise go first.
CrashWindowController::~CrashWindowController() {
    // The request thread may still report: it is waited for before the window goes.
    m_crashReportSender.reset();
}

QWidget* CrashWindowController::window() const {
    return m_window.get();
}

// The root widget is made first and owned by m_window. The other widgets get it as a direct or
// indirect parent through layouts or constructors, so the raw member pointers own nothing and are
// valid only as long as m_window. The object names are the keys by which findChild reaches the
// widgets from outside.
void CrashWindowController::buildWindow() {
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle("Crash Reporter");
    m_window->setObjectName("crashWindow");

    m_appIconLabel = new QLabel;
    m_appIconLabel->setObjectName("appIcon");
    m_appIconLabel->setFixedSize(64, 64);
    m_appNameLabel = new QLabel;
    m_appNameLabel->setObjectName("appName");
    QFont bold = m_appNameLabel->font();
    bold.setBold(true);
    m_appNameLabel->setFont(bold);
    auto* headline = new QLabel("quit unexpectedly. Please describe what you were doing when it happened; "
                                "the description and the crash log help us mend it.");
    headline->setWordWrap(true);
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_appNameLabel);
    texts->addWidget(headline);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(m_appIconLabel, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    m_descriptionField = new QPlainTextEdit;
    m_descriptionField->setObjectName("description");
    // Tab moves on to the buttons instead of putting a tab character into the description.
    m_descriptionField->setTabChangesFocus(true);
    m_descriptionField->setFocus();

    auto* privacy = new HandButton("Privacy Policy");
    privacy->setObjectName("privacyPolicy");
    auto* moreInfo = new QPushButton("&More Info...");
    moreInfo->setObjectName("moreInfo");
    auto* dontSend = new QPushButton("&Don't Send");
    dontSend->setObjectName("dontSend");
    auto* send = new QPushButton("&Send");
    send->setObjectName("send");
    send->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(privacy);
    buttons->addStretch();
    buttons->addWidget(moreInfo);
    buttons->addWidget(dontSend);
    buttons->addWidget(send);

    auto* layout = new QVBoxLayout(m_window.get());
    layout->addLayout(top);
    layout->addWidget(m_descriptionField, 1);
    layout->addLayout(buttons);
    m_window->resize(520, 360);

    connect(send, &QPushButton::clicked, this, [this] { sendClicked(); });
    connect(moreInfo, &QPushButton::clicked, this, [this] { moreInfoClicked(); });
    connect(dontSend, &QPushButton::clicked, this, [this] { noSendClicked(); });
    connect(privacy, &QPushButton::clicked, this, [this] { showPrivacyPolicy(); });

    // The crash-log sheet.
    m_crashWindow = new QDialog(m_window.get());
    m_crashWindow->setObjectName("crashLogSheet");
    // Window-modal: while a sheet is up, the main window's buttons take no input, yet show()
    // returns at once and the event loop goes on.
    m_crashWindow->setWindowModality(Qt::WindowModal);
    m_crashWindow->setWindowTitle("Crash Log");
    m_crashFileTextView = new QPlainTextEdit;
    m_crashFileTextView->setObjectName("crashLogText");
    m_crashFileTextView->setReadOnly(true);
    auto* close = new QPushButton("Close");
    close->setObjectName("closeCrashLog");
    auto* sheet = new QVBoxLayout(m_crashWindow);
    sheet->addWidget(m_crashFileTextView, 1);
    sheet->addWidget(close, 0, Qt::AlignRight);
    m_crashWindow->resize(600, 400);
    connect(close, &QPushButton::clicked, this, [this] { endMoreInfoSheet(); });

    // The sheet shown while searching.
    m_searchingForCrashWindow = new QDialog(m_window.get());
    m_searchingForCrashWindow->setObjectName("searchingSheet");
    m_searchingForCrashWindow->setWindowModality(Qt::WindowModal);
    auto* spinning = new QProgressBar;
    // An empty range makes the bar a busy indicator, as the time until a log turns up is unknown.
    spinning->setRange(0, 0);
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("cancelSearching");
    auto* searching = new QVBoxLayout(m_searchingForCrashWindow);
    searching->addWidget(new QLabel("Looking for the crash log..."));
    searching->addWidget(spinning);
    searching->addWidget(cancel, 0, Qt::AlignRight);
    connect(cancel, &QPushButton::clicked, this, [this] { cancelSearching(); });
    // Closing the sheet by its window is a cancel too.
    connect(m_searchingForCrashWindow, &QDialog::rejected, this, [this] {
        if (m_crashFileTimer && m_crashFileTimer->isActive())
            cancelSearching();
    });
}

bool CrashWindowController::openFile(std::string const& path, std::string* failure) {
    // The current setting is saved before it is changed, so that applicationWillTerminate has the
    // earlier value to put back. Both steps come before the hand-off is read, so the value is also
    // there when the read fails.
    m_appleCrashReportDialogType = VtCrashReport::CrashListener::retrieveAppleCrashReporterDefault();
    VtCrashReport::CrashListener::preventAppleCrashNotifier();

    std::optional<VtCrashReport::CrashHandOff> const handOff =
        VtCrashReport::CrashHandOff::read(path, failure);
    if (!handOff)
        return false;
    m_appName = handOff->appName;
    // A hand-off without an icon gives empty bytes; loading them fails and leaves m_appIcon null,
    // which clears the label further down.
    std::string const icon = handOff->appIcon.value_or(std::string());
    m_appIcon.loadFromData(reinterpret_cast<uchar const*>(icon.data()), static_cast<uint>(icon.size()));
    m_appLookupKey = handOff->appLookupKey;
    m_appIDForRedirects = handOff->appIDForRedirects;
    m_appVersion = handOff->appVersion;
    m_wantsMoreInfo = false;
    std::error_code error;
    // A failed delete is only logged: the values are already in memory and the report can still go
    // out.
    if (!fs::remove(path, error))
        VtLog::warn("Cannot delete the crash hand-off ", path, ": ", error.message());

    m_appNameLabel->setText(QString::fromStdString(m_appName));
    // The icon is fitted into 64 x 64 with its shape kept: 32 x 32 becomes 64 x 64, and 128 x 64
    // becomes 64 x 32.
    m_appIconLabel->setPixmap(m_appIcon.isNull()
                                  ? QPixmap()
                                  : m_appIcon.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // This is the moment the hand-off was taken, not a time read from it; findCrashFile passes it
    // on to pick the log that belongs to this crash.
    m_timeOfCrash = std::chrono::system_clock::now();
    return true;
}

void CrashWindowController::applicationWillTerminate() {
    VtCrashReport::CrashListener::restoreAppleCrashReporterDefault(m_appleCrashReportDialogType);
}

std::string CrashWindowController::privacyPolicyURL() const {
    // The namespace is spelled out because the member of the same name hides the free function
    // here.
    return KryCrashReporter::privacyPolicyURL(m_settings.baseURL, m_appIDForRedirects, m_appVersion);
}

void CrashWindowController::sendClicked() {
    m_wantsMoreInfo = false;
    startLookingForCrashFile();
}

void CrashWindowController::moreInfoClicked() {
    m_wantsMoreInfo = true;
    startLookingForCrashFile();
}

void CrashWindowController::noSendClicked() {
    if (sendingDeclined)
        sendingDeclined();
}

void CrashWindowController::endMoreInfoSheet() {
    m_crashWindow->hide();
}

// The timer is stopped but kept, so the next Send or More Info does not search again and goes on
// with m_crashFilePath as it stands, often without a log.
void CrashWindowController::cancelSearching() {
    m_searchingForCrashWindow->hide();
    if (m_crashFileTimer)
        m_crashFileTimer->stop();
    m_wantsMoreInfo = false;
}

void CrashWindowController::showPrivacyPolicy() {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(privacyPolicyURL())));
}

void CrashWindowController::startLookingForCrashFile() {
    // A search runs once in the reporter's life; later requests take what it found.
    if (m_crashFileTimer) {
        finishedCrashFileSearch();
        return;
    }
    // The timer's existence marks that a search has begun, so it must not be reset after a stop.
    // The first look comes one interval after the start, not at once.
    m_crashFileTimer = std::make_unique<QTimer>();
    connect(m_crashFileTimer.get(), &QTimer::timeout, this, [this] { findCrashFile(); });
    m_crashFileTimer->start(m_searchIntervalMs);
    m_searchingForCrashWindow->show();
}

// Each call uses up one tick before it looks, so the 500th look still takes place and brings the
// count to 0. At 400 ms apiece the budget lasts about 200 s. With no ticks left the look is
// skipped and the search just finishes again.
void CrashWindowController::findCrashFile() {
    if (m_ticksLeft > 0) {
        --m_ticksLeft;
        std::optional<std::string> const path =
            VtCrashReport::CrashListener::pathOfCrashFile(m_appLookupKey, m_timeOfCrash);
        // The error code keeps exists() from throwing; a path that cannot be checked counts as not
        // found, and the next tick tries again.
        std::error_code error;
        if (path && fs::exists(*path, error))
            m_crashFilePath = path;
    }
    if (m_crashFilePath || m_ticksLeft == 0) {
        // Stopped before finishing, because the alert in displayMoreInfoSheet runs its own event
        // loop, in which a live timer would go on ticking. The timer is null when this is called
        // without a search.
        if (m_crashFileTimer)
            m_crashFileTimer->stop();
        finishedCrashFileSearch();
    }
}

void CrashWindowController::finishedCrashFileSearch() {
    if (m_searchingForCrashWindow->isVisible())
        m_searchingForCrashWindow->hide();
    if (m_wantsMoreInfo)
        displayMoreInfoSheet();
    else
        processCrashFileAndSend();
}

std::string CrashWindowController::retrieveContentsOfCrashFile() const {
    if (!m_crashFilePath)
        return {};
    std::ifstream file(*m_crashFilePath, std::ios::binary);
    if (!file)
        return {};
    // Invalid bytes turn into replacement characters when decoded, so encoding the text again
    // gives other bytes than were read. That difference is the test for UTF-8.
    std::string const bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A log that is not UTF-8 text cannot be read as such: it goes as an empty text.
    if (QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toUtf8().toStdString() != bytes)
        return {};
    return bytes;
}

void CrashWindowController::displayMoreInfoSheet() {
    std::string const text = retrieveContentsOfCrashFile();
    // Empty stands for several cases alike: no log found, a file that cannot be opened, one that
    // is not UTF-8, or one with nothing in it.
    if (text.empty()) {
        QMessageBox alert(m_window.get());
        alert.setObjectName("noCrashInformation");
        alert.setTextFormat(Qt::PlainText);
        alert.setText("We were unable to locate any crash information.");
        alert.exec();
        return;
    }
    m_crashFileTextView->setPlainText(QString::fromStdString(text));
    m_crashWindow->show();
}

void CrashWindowController::processCrashFileAndSend() {
    // The sender is kept after it has finished, so a report goes out at most once per controller,
    // whether it succeeded or failed; further clicks on Send end here.
    if (m_crashReportSender)
        return;
    std::string const crashLog = retrieveContentsOfCrashFile();
    std::string const description = m_descriptionField->toPlainText().toStdString();
    std::string const body = reportBody(m_appName, description, crashLog, m_settings.signingValue);
    // Held as a member because the result arrives after this method has returned.
    m_crashReportSender = std::make_unique<VtCrashReport::CrashReportSender>(this);
    m_crashReportSender->sendCrashData(body, crashReportURL(m_settings.baseURL));
}

// The queued call runs the handler later in this object's thread, even if the sender reports from
// its own. Qt drops the call if the controller is destroyed first.
void CrashWindowController::crashFileSuccessfullySent() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (sendingFinished)
                sendingFinished(true);
        },
        Qt::QueuedConnection);
}

void CrashWindowController::crashFileUnsuccessfullySent() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (sendingFinished)
                sendingFinished(false);
        },
        Qt::QueuedConnection);
}

} // namespace KryCrashReporter
