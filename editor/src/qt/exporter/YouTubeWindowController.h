// The video-site export's window: the sheet with the sign-in page (e-mail address, password, keeping
// the password in the keychain) and the details page (file name, which is also the video's title,
// description, tags, privacy), and afterwards the links window with the watch link and the embed
// code. The export that shows it owns it and hears of the user's decisions through
// YouTubeShareDialogOwner. Main thread only.
#pragma once

#include "editor/qt/exporter/ShareWindowController.h"

#include <QComboBox>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace VtEditor {

// What the window asks of the export that owns it (the video-site export).
class YouTubeShareDialogOwner {
public:
    virtual ~YouTubeShareDialogOwner() = default;
    // Signs in with the profile; the answer comes back as authenticationFinished() or
    // authenticationFailed().
    virtual void logInWithProfile(QVariantMap const& profile) = 0;
    // The sheet closed with Share: the production may start.
    virtual void youTubeShareDialogEnded() = 0;
    virtual void youTubeShareDialogCancelled() = 0;
    // The links window closed.
    virtual void youTubeFinalDialogEnded() = 0;
};

class YouTubeWindowController : public ShareWindowController {
public:
    // The share credentials' entry and the keychain account's prefix.
    static char const* const credentialsKey;
    // The user defaults: keep the password in the keychain and remember the user; the remembered user.
    static char const* const keychainDefaultKey;
    static char const* const userDefaultKey;
    // The object name of the details alerts.
    static char const* const detailsAlertName;

    explicit YouTubeWindowController(QString const& interfaceName = "YouTubeLogin");

    // Remembers the export (not owned) and fills in the remembered sign-in.
    void setExporter(YouTubeShareDialogOwner* exporter);
    // Signs in at once when the e-mail address and the password are both filled; otherwise shows the
    // sheet.
    void showSheet() override;
    void signin() override;
    void signout() override;
    // Validates the details: an alert for the first that fails, otherwise the sheet closes with 1.
    void share() override;
    void sheetFinished() override;
    void shareSheetFinished() override;
    void cancel() override;
    void useKeychain(bool checked) override;
    // Opens the help book at the video site's page; logged when it cannot.
    void helpButton();

    // The sign-in's outcome, told by the export.
    void authenticationFinished();
    void authenticationFailed();

    // "username", "password", "title", "storePass", "tags" and "description".
    QVariantMap generateProfile() const;
    int quality() const { return 100; }
    QString tags() const;
    QString youTubeDescription() const;
    // 0 public, 1 unlisted, 2 private.
    int privacySetting() const;

    // The first check the details fail, as the alert's title and text (string table "YouTube").
    struct DetailsProblem {
        char const* title;
        char const* text;
    };
    static std::optional<DetailsProblem> detailsProblem(QString const& title, QString const& tags,
                                                        QString const& description);

    // The keychain account of a user: "YouTube:" and the address.
    static QString keychainAccount(QString const& user);

    QLineEdit* descriptionField() const { return m_description; }
    QLineEdit* tagsField() const { return m_tags; }
    QComboBox* privacyButton() const { return m_privacy; }
    QPushButton* helpButtonControl() const { return m_helpButton; }

private:
    void storeCredentials(QString const& login, QString const& password) const;

    YouTubeShareDialogOwner* m_exporter = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_tags = nullptr;
    QComboBox* m_privacy = nullptr;
    QPushButton* m_helpButton = nullptr;
};

} // namespace VtEditor
