// The reporter's one window and what it does: shows which program crashed, takes the user's
// description, looks for the crash log (a 0.4 s timer, at most 500 looks in the reporter's life),
// shows it on request and sends the signed report, or quits without sending. Owned by the program's
// main; main thread only (the sender's result is brought back to it).
#pragma once

#include "crashreport/CrashReportSender.h"
#include "crashreporter/ReporterSettings.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace KryCrashReporter {

class CrashWindowController : public QObject, public VtCrashReport::CrashReportSenderListener {
public:
    static constexpr int kSearchIntervalMs = 400;
    static constexpr int kSearchTicks = 500;

    explicit CrashWindowController(ReporterSettings settings, int searchIntervalMs = kSearchIntervalMs);
    ~CrashWindowController() override;

    // Takes the hand-off: reads it, shows its values and deletes it. False with the message when the
    // hand-off is missing, unreadable or lacks a value; nothing is shown then.
    bool openFile(std::string const& path, std::string* failure);
    void applicationWillTerminate();

    QWidget* window() const;

    // The buttons' actions.
    void sendClicked();
    void moreInfoClicked();
    void noSendClicked();
    void endMoreInfoSheet();
    void cancelSearching();
    void showPrivacyPolicy();

    // One look for the crash log (the search timer's tick).
    void findCrashFile();

    std::string const& appName() const { return m_appName; }
    std::string const& appLookupKey() const { return m_appLookupKey; }
    std::string const& appIDForRedirects() const { return m_appIDForRedirects; }
    std::string const& appVersion() const { return m_appVersion; }
    QPixmap const& appIcon() const { return m_appIcon; }
    std::optional<std::string> const& crashFilePath() const { return m_crashFilePath; }
    int ticksLeft() const { return m_ticksLeft; }
    std::string privacyPolicyURL() const;

    // Sending is over, sent or not: the application quits.
    std::function<void(bool sent)> sendingFinished;
    // The user declined to send: the application quits.
    std::function<void()> sendingDeclined;

private:
    void crashFileSuccessfullySent() override;
    void crashFileUnsuccessfullySent() override;

    void buildWindow();
    void startLookingForCrashFile();
    void finishedCrashFileSearch();
    std::string retrieveContentsOfCrashFile() const;
    void displayMoreInfoSheet();
    void processCrashFileAndSend();

    ReporterSettings m_settings;
    int m_searchIntervalMs;

    std::string m_appName;
    QPixmap m_appIcon;
    std::string m_appLookupKey;
    std::string m_appIDForRedirects;
    std::string m_appVersion;
    std::optional<std::string> m_crashFilePath;
    std::chrono::system_clock::time_point m_timeOfCrash;
    std::optional<std::string> m_appleCrashReportDialogType;
    bool m_wantsMoreInfo = false;
    int m_ticksLeft = kSearchTicks;
    std::unique_ptr<QTimer> m_crashFileTimer;
    std::unique_ptr<VtCrashReport::CrashReportSender> m_crashReportSender;

    std::unique_ptr<QWidget> m_window;
    QLabel* m_appNameLabel = nullptr;
    QLabel* m_appIconLabel = nullptr;
    QPlainTextEdit* m_descriptionField = nullptr;
    QDialog* m_crashWindow = nullptr;
    QPlainTextEdit* m_crashFileTextView = nullptr;
    QDialog* m_searchingForCrashWindow = nullptr;
};

} // namespace KryCrashReporter
