// The sheet in which the user signs in to the sharing service and chooses the video's title, the
// production quality and whether the project's markers make a table of contents, then shares. It
// remembers the e-mail address and, on request, the password in the keychain, and reports each of
// the user's decisions to its exporter. Made by the exporter, which owns it. Main thread only.
#pragma once

#include "editor/qt/exporter/ShareWindowController.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <memory>

namespace VtEditor {

class SharevaleExporter;

class SharevaleWindowController : public ShareWindowController {
public:
    // The sheet of the interface file; null when it cannot be made.
    static std::unique_ptr<SharevaleWindowController> initWithNibNamed(QString const& interfaceName,
                                                                       QWidget* parentWindow = nullptr);
    explicit SharevaleWindowController(QString const& interfaceName);

    // The quality the preferences hold for the next export.
    static int defaultQuality();
    int quality() const { return m_quality; }
    void setQuality(int quality);
    void resetQuality();
    bool hasDefaultQuality() const { return m_quality == defaultQuality(); }

    // The exporter to report to (not owned); restores a remembered sign-in.
    void setExporter(SharevaleExporter* exporter);
    // Signs in at once when both fields are filled, then shows the sheet.
    void showSheet() override;
    void signin() override;
    void signout() override;
    // Checks the title; a valid one ends the sheet.
    void share() override;
    void cancel() override;
    void sheetFinished() override;
    void shareSheetFinished() override;
    void useKeychain(bool checked) override;
    void helpButton();
    void createTableOfContents(bool checked);
    void setCanCreateTOC(bool canCreate);
    bool shouldCreateTOCfromMarkers() const { return m_createTOCfromMarkers; }

    // The keychain account of an e-mail address: the service's domain, a colon and the address.
    static QString keychainAccount(QString const& email);

    // Why a title cannot be the video's: none, its length, or its characters.
    enum class TitleProblem { None, Length, Characters };
    static TitleProblem titleProblem(QString const& title);

    QSlider* qualitySlider() const { return m_qualitySlider; }
    QPushButton* resetQualityButton() const { return m_resetQualityButton; }
    QCheckBox* createTOCButton() const { return m_createTOCButton; }
    QPushButton* helpControl() const { return m_helpButton; }

    // The alerts' object names, by which tests find them.
    static char const* const invalidLengthAlertName;
    static char const* const invalidCharactersAlertName;

private:
    void storeCurrentCredentials();
    void showQuality();

    SharevaleExporter* m_exporter = nullptr;
    QSlider* m_qualitySlider = nullptr;
    QPushButton* m_resetQualityButton = nullptr;
    int m_quality = 0;
    QCheckBox* m_createTOCButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    bool m_canCreateTOC = false;
    bool m_createTOCfromMarkers = false;
};

} // namespace VtEditor
