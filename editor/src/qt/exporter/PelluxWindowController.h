// The lecture-server share dialog: a window-modal sheet on the project window with the presentation's
// title and description, the sharing plug-in's own sign-in / server-profile view in a box, and Share
// and Cancel; after a successful upload a second sheet shows the plug-in's finish message. The dialog
// grows and shrinks, its top edge in place, whenever the plug-in switches between its views, and
// shows the title area (and allows Share) only while the user is signed in. Made by the lecture-server
// export flow and destroyed with it; the plug-in's view is handed back untouched. Main thread only.
#pragma once

#include "krysharingplugin/KrySharingProtocols.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QRect>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextBrowser;

namespace VtEditor {

class PelluxExporter;
class PelluxOutputManager;

class PelluxWindowController : public QDialog {
public:
    // The output manager (not owned) answers whether the user is signed in; it may be null.
    explicit PelluxWindowController(PelluxOutputManager* outputManager, QWidget* parent = nullptr);
    ~PelluxWindowController() override;

    void setExporter(PelluxExporter* exporter) { m_exporter = exporter; }
    // Embeds the plug-in's view and follows its notifications.
    void setPvc(KrySharing::KrySharingProfileViewControllerProtocol* viewController);
    KrySharing::KrySharingProfileViewControllerProtocol* pvc() const { return m_profileViewController; }
    void setParentWindow(QWidget* window) { m_parentWindow = window; }
    QWidget* parentWindow() const { return m_parentWindow; }

    // The banner at the dialog's top, from the interface images.
    static QImage headerImage();

    QString filename() const;
    void setFilenameValue(QString const& text);
    void setTitle(QString const& text) { setFilenameValue(text); }
    QString description() const;
    void setDescription(QString const& text);

    // The title field's default: now as "2010-03-01_090000".
    static QString defaultTitle(QDateTime const& now);
    // The characters the title and description fields refuse (line feed among them).
    static QString illegalCharacters();
    static constexpr int characterLimit = 200;

    void showSheet();
    void showShareWindow();
    bool isSheetShown() const { return m_sheetIsShown; }
    void endSheetWithCode(int code);

    // Share: ends the sheet with 1, and the production starts once it has closed.
    void share();
    void cancel();
    void closeShareWindow();
    // The finish message (rich text from the plug-in), centred.
    void shareFinished(bool success, QString const& message);
    void onHelpPressed();
    void launchWebsiteInBrowser();

    void resizeWindowAllowShare(bool allow);

    QLineEdit* titleField() const { return m_filename; }
    QLineEdit* descriptionField() const { return m_description; }
    QPushButton* actionButton() const { return m_actionButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QWidget* titleView() const { return m_titleView; }
    QDialog* shareWindow() const { return m_shareWindow; }
    QTextBrowser* shareFinishMsgView() const { return m_shareFinishMsgView; }

    static char const* const objectNameOfDialog;
    static char const* const objectNameOfShareWindow;

private:
    void didEndSheet(QDialog* sheet, int returnCode);
    void updateFocusForWindow(QDialog* window);
    void observePvc(bool observe);

    PelluxOutputManager* m_outputManager;
    QDialog* m_shareWindow;
    QTabWidget* m_tabView;
    QLineEdit* m_filename;
    QLineEdit* m_description;
    QPushButton* m_actionButton;
    QPushButton* m_cancelButton;
    QGroupBox* m_pelluxViewBox;
    QWidget* m_buttonView;
    QWidget* m_titleView;
    QTextBrowser* m_shareFinishMsgView;
    bool m_sheetIsShown = false;
    QRect m_previousProfileFrame;
    QPointer<QWidget> m_parentWindow;
    KrySharing::KrySharingProfileViewControllerProtocol* m_profileViewController = nullptr;
    QPointer<QWidget> m_pluginView;
    int m_loginObserver = 0;
    int m_profileObserver = 0;
    PelluxExporter* m_exporter = nullptr;
};

} // namespace VtEditor
