/*
 * Runs the share dialog and the finish sheet that follows it, and tells the exporter how each one
 * ended. Share, Cancel and Escape all lead into endSheetWithCode, where the code (1 or 0) and the
 * m_sheetIsShown flag decide what the exporter hears. The plug-in's view controller drives the
 * layout: its notifications switch between the signed-in and signed-out states, and the window is
 * resized for each. Exporter, output manager and view controller are plain pointers that must stay
 * valid while used here, and setExporter has to be called before a sheet ends for the flow to go
 * on.
 */
#include "editor/qt/exporter/PelluxWindowController.h"

#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/exporter/PelluxExporter.h"
#include "editor/qt/exporter/PelluxOutputManager.h"
#include "editor/qt/util/KryFormatters.h"
#include "editor/qt/util/LocalizedText.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "vtlog/Log.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

namespace VtEditor {

char const* const PelluxWindowController::objectNameOfDialog = "pelluxShareDialog";
char const* const PelluxWindowController::objectNameOfShareWindow = "pelluxShareWindow";

namespace {

// The lecture-server product's page on the maker's site.
char const* const kPelluxWebsite = "https://www.ardenwick.com/pellux";

} // namespace

// The finish sheet is a child of the parent window, not of this dialog, so it can be open while
// this dialog is hidden; the destructor therefore deletes it explicitly. m_shareWindow must stay
// declared before m_shareFinishMsgView, which takes it as its parent during initialization.
PelluxWindowController::PelluxWindowController(PelluxOutputManager* outputManager, QWidget* parent)
    : QDialog(parent), m_outputManager(outputManager), m_shareWindow(new QDialog(parent)),
      m_tabView(new QTabWidget(this)), m_filename(new QLineEdit), m_description(new QLineEdit),
      m_actionButton(new QPushButton(localizedText("Share", ""))),
      m_cancelButton(new QPushButton(localizedText("Cancel", ""))), m_pelluxViewBox(new QGroupBox),
      m_buttonView(new QWidget), m_titleView(new QWidget),
      m_shareFinishMsgView(new QTextBrowser(m_shareWindow)), m_parentWindow(parent) {
    setObjectName(objectNameOfDialog);
    setWindowTitle(localizedText("Share to Pellux", "Pellux"));
    m_filename->setObjectName("m_filename");
    m_description->setObjectName("m_description");
    m_actionButton->setObjectName("m_actionButton");
    m_cancelButton->setObjectName("m_cancelButton");
    m_pelluxViewBox->setObjectName("m_pelluxViewBox");
    m_titleView->setObjectName("m_titleView");

    auto* titleLayout = new QFormLayout(m_titleView);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addRow(localizedText("Title:", "Pellux"), m_filename);
    titleLayout->addRow(localizedText("Description:", "Pellux"), m_description);
    // The layout installs itself on the box; resizeWindowAllowShare later adds the plug-in's view
    // through layout().
    new QVBoxLayout(m_pelluxViewBox);

    auto* buttons = new QHBoxLayout(m_buttonView);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* help = new QPushButton(localizedText("Help", ""));
    help->setObjectName("helpButton");
    auto* website = new QPushButton(localizedText("Learn more", "Pellux"));
    website->setObjectName("websiteButton");
    website->setFlat(true);
    buttons->addWidget(help);
    buttons->addWidget(website);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_actionButton);

    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(m_titleView);
    pageLayout->addWidget(m_pelluxViewBox);
    m_tabView->addTab(page, localizedText("Share", "Pellux"));
    m_tabView->tabBar()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto* header = new QLabel(this);
    header->setObjectName("headerImageView");
    header->setPixmap(namedPixmap("VeltranoPelluxHeader", applicationDevicePixelRatio()));
    layout->addWidget(header, 0, Qt::AlignHCenter);
    layout->addWidget(m_tabView);
    layout->addWidget(m_buttonView);
    // Inside the dialog now, Share becomes the button Return presses.
    m_actionButton->setDefault(true);

    // What the lecture server refuses in a title, and line feeds, may not be typed.
    auto formatter = std::make_shared<BlackListFormatter>();
    formatter->setIllegalCharsWithString(illegalCharacters());
    // Both fields share this formatter, and the limit of 200 applies to each on its own. It stays
    // below the 250 at which PelluxPresentation::isValidWithError refuses a title or description.
    formatter->setCharLimit(characterLimit);
    m_filename->setValidator(new FormatterValidator(formatter, m_filename));
    m_description->setValidator(new FormatterValidator(formatter, m_description));
    m_filename->setText(defaultTitle(QDateTime::currentDateTime()));
    setFocusProxy(m_filename);

    m_shareWindow->setObjectName(objectNameOfShareWindow);
    m_shareWindow->setWindowTitle(localizedText("Shared to Pellux", "Pellux"));
    m_shareFinishMsgView->setObjectName("m_shareFinishMsgView");
    m_shareFinishMsgView->setOpenExternalLinks(true);
    auto* close = new QPushButton(localizedText("Close", ""), m_shareWindow);
    close->setObjectName("closeShareWindowButton");
    close->setDefault(true);
    auto* shareLayout = new QVBoxLayout(m_shareWindow);
    shareLayout->addWidget(m_shareFinishMsgView);
    shareLayout->addWidget(close, 0, Qt::AlignRight);

    connect(m_actionButton, &QPushButton::clicked, this, [this] { share(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(close, &QPushButton::clicked, this, [this] { closeShareWindow(); });
    connect(help, &QPushButton::clicked, this, [this] { onHelpPressed(); });
    connect(website, &QPushButton::clicked, this, [this] { launchWebsiteInBrowser(); });
    // Escape and the window's close button are Cancel.
    connect(this, &QDialog::rejected, this, [this] {
        // QDialog::done(0) inside endSheetWithCode emits rejected as well. The flag is already
        // false by then, so only a close that did not come through endSheetWithCode is turned into
        // a cancel.
        if (m_sheetIsShown)
            cancel();
    });
    connect(m_shareWindow, &QDialog::rejected, this, [this] { didEndSheet(m_shareWindow, 0); });
}

PelluxWindowController::~PelluxWindowController() {
    // The observers capture this, so they have to go before the object does.
    observePvc(false);
    // The plug-in's view belongs to the plug-in and serves the next dialog too.
    if (m_pluginView) {
        // Taken out of the box because a widget deletes its remaining children when it is
        // destroyed.
        m_pluginView->hide();
        m_pluginView->setParent(nullptr);
    }
    delete m_shareWindow;
}

QString PelluxWindowController::defaultTitle(QDateTime const& now) {
    // The time has no colons, since the title field refuses them.
    return now.toString("yyyy-MM-dd_HHmmss");
}

QString PelluxWindowController::illegalCharacters() {
    // The ten characters of PelluxPresentation::invalidTitleCharacters with a line feed added.
    // Keep the two lists in step, or a title could be typed here that validation then refuses.
    return localizedText("\\/:*?\"<>|&\n", "Pellux");
}

QImage PelluxWindowController::headerImage() {
    return namedImage("VeltranoPelluxHeader");
}

QString PelluxWindowController::filename() const {
    return m_filename->text();
}

void PelluxWindowController::setFilenameValue(QString const& text) {
    m_filename->setText(text);
}

QString PelluxWindowController::description() const {
    return m_description->text();
}

void PelluxWindowController::setDescription(QString const& text) {
    m_description->setText(text);
}

void PelluxWindowController::observePvc(bool observe) {
    if (!m_profileViewController)
        return;
    if (!observe) {
        m_profileViewController->removeObserver(m_loginObserver);
        m_profileViewController->removeObserver(m_profileObserver);
        m_loginObserver = m_profileObserver = 0;
        return;
    }
    // The sign-in view showing means the user is signed out, so sharing is blocked; the profile
    // view below allows it again.
    m_loginObserver =
        m_profileViewController->addObserver(KrySharing::VPLoginViewDidBecomeVisibleNotification,
                                             [this](auto&) { resizeWindowAllowShare(false); });
    m_profileObserver =
        m_profileViewController->addObserver(KrySharing::VPProfileViewDidBecomeVisibleNotification,
                                             [this](auto&) { resizeWindowAllowShare(true); });
}

void PelluxWindowController::setPvc(KrySharing::KrySharingProfileViewControllerProtocol* viewController) {
    // observePvc works on the current m_profileViewController, so the old controller is let go
    // before the pointer changes and the new one is followed after. A null controller leaves
    // nothing observed.
    observePvc(false);
    m_profileViewController = viewController;
    m_previousProfileFrame = m_pelluxViewBox->geometry();
    observePvc(true);
    // The notifications report only later switches, so the starting state is asked for here.
    // Without an output manager the user counts as signed out.
    resizeWindowAllowShare(m_outputManager && m_outputManager->loggedIn());
}

void PelluxWindowController::resizeWindowAllowShare(bool allow) {
    QWidget* const view = m_profileViewController ? m_profileViewController->prefsView() : nullptr;
    // This runs on each switch, so the view is added only when it differs from the one already
    // embedded.
    if (view && view != m_pluginView) {
        m_pluginView = view;
        m_pelluxViewBox->layout()->addWidget(view);
        // Needed because the destructor of an earlier dialog hid the view before giving it back.
        view->show();
    }
    m_titleView->setVisible(allow);
    m_actionButton->setEnabled(allow);
    // The window keeps its top edge and takes the height its contents now ask for, once every
    // layout inside has taken in the change.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // activate() recomputes the layout at once, so sizeHint() below already counts the title area
    // just shown or hidden.
    layout()->activate();
    QRect frame = geometry();
    // Setting the height moves only the bottom edge: with the top at 100, growing from 300 to 420
    // moves the bottom down by 120 and leaves the top at 100.
    frame.setHeight(sizeHint().height());
    setGeometry(frame);
    // Signed out, the keyboard goes to the widget the plug-in names, if it names one; signed in,
    // it goes to the title.
    if (QWidget* const first =
            m_profileViewController ? m_profileViewController->initialFirstResponder() : nullptr;
        first && !allow)
        first->setFocus();
    else if (allow)
        m_filename->setFocus();
    if (view)
        m_previousProfileFrame = view->geometry();
}

void PelluxWindowController::updateFocusForWindow(QDialog* window) {
    if (window == this && m_tabView->currentIndex() != 0)
        m_filename->setFocus();
}

void PelluxWindowController::showSheet() {
    // m_parentWindow is a QPointer and reads null once its window is destroyed; the active window
    // then takes its place.
    if (!m_parentWindow)
        m_parentWindow = QApplication::activeWindow();
    // setParent hides the widget and, called without flags, would drop its window type. So it runs
    // before open() and passes the flags on.
    if (m_parentWindow && parentWidget() != m_parentWindow)
        setParent(m_parentWindow, windowFlags() | Qt::Sheet);
    setWindowModality(Qt::WindowModal);
    // Set before open(), so that a close from then on counts as a cancel.
    m_sheetIsShown = true;
    open();
    // Shown, the window takes the height of what it holds now.
    resizeWindowAllowShare(m_outputManager && m_outputManager->loggedIn());
    updateFocusForWindow(this);
}

void PelluxWindowController::showShareWindow() {
    if (m_parentWindow && m_shareWindow->parentWidget() != m_parentWindow)
        m_shareWindow->setParent(m_parentWindow, m_shareWindow->windowFlags() | Qt::Sheet);
    m_shareWindow->setWindowModality(Qt::WindowModal);
    m_shareWindow->open();
    updateFocusForWindow(m_shareWindow);
}

void PelluxWindowController::endSheetWithCode(int code) {
    // A second call for the same showing stops here, so the exporter is not told twice.
    if (!m_sheetIsShown)
        return;
    m_sheetIsShown = false;
    // The dialog's own close must not count as a second cancel.
    QDialog::done(code);
    hide();
    didEndSheet(this, code);
}

// Code 0 from the share dialog matches neither branch, as cancel() reports that itself. The
// lambdas copy the exporter pointer instead of capturing this, so the delayed call does not touch
// the dialog.
void PelluxWindowController::didEndSheet(QDialog* sheet, int returnCode) {
    sheet->hide();
    // Both steps run once the sheet has gone, as the flow's next dialog must not open on top of it.
    if (sheet == this && returnCode == 1 && m_exporter)
        m_exporter->performLater([exporter = m_exporter] { exporter->pelluxShareDialogEnded(); });
    else if (sheet == m_shareWindow && returnCode == 0 && m_exporter)
        m_exporter->performLater([exporter = m_exporter] { exporter->pelluxFinalDialogEnded(); });
}

void PelluxWindowController::share() {
    endSheetWithCode(1);
}

void PelluxWindowController::cancel() {
    // Read before endSheetWithCode clears the flag; otherwise the exporter would not hear of the
    // cancel.
    bool const wasShown = m_sheetIsShown;
    endSheetWithCode(0);
    if (wasShown && m_exporter)
        m_exporter->pelluxShareDialogCancelled();
}

void PelluxWindowController::closeShareWindow() {
    // Code 0 makes the sheet emit rejected, which leads to didEndSheet and the exporter's final
    // step.
    m_shareWindow->done(0);
}

void PelluxWindowController::shareFinished(bool, QString const& message) {
    // The text goes in first, because setHtml replaces the document's contents and with them the
    // block formats. Merging the alignment keeps the message's other formatting.
    m_shareFinishMsgView->setHtml(message);
    QTextCursor cursor(m_shareFinishMsgView->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
}

void PelluxWindowController::onHelpPressed() {
    // The plug-in's help book: a folder of pages in its bundle's resources, named by its Info.plist.
    std::optional<std::string> book;
    std::optional<std::filesystem::path> bundle;
    if (m_outputManager) {
        book = m_outputManager->pluginManager().infoValueForIdentifier(PelluxOutputManager::bundleID(),
                                                                       "CFBundleHelpBookName");
        bundle = m_outputManager->pluginManager().bundlePathForIdentifier(PelluxOutputManager::bundleID());
    }
    // If either lookup finds nothing the path stays empty and the log line below is reached. A
    // book named "Guide" gives Resources/Guide/index.html inside the bundle.
    std::filesystem::path const page =
        book && bundle ? *bundle / "Resources" / *book / "index.html" : std::filesystem::path();
    std::error_code missing;
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(page.string()));
    // Set apart from the path, since fromLocalFile would take a # as part of the file name.
    url.setFragment("access");
    // Tested left to right, so the page is opened only when it exists. The error_code overload
    // makes a failed lookup return false instead of throwing.
    if (page.empty() || !std::filesystem::is_regular_file(page, missing) || !QDesktopServices::openUrl(url))
        VtLog::error("Help book Error\n");
}

void PelluxWindowController::launchWebsiteInBrowser() {
    if (QDesktopServices::openUrl(QUrl(kPelluxWebsite)))
        return;
    QMessageBox alert(QMessageBox::Warning, QString(), localizedText("Unable to launch URL", "Sharing"),
                      QMessageBox::NoButton, this);
    alert.setObjectName("launchURLFailedAlert");
    alert.setInformativeText(localizedText("Check your web browser and try again.", "Sharing"));
    alert.addButton(localizedText("Close", ""), QMessageBox::AcceptRole);
    prepareAlert(alert);
    // Blocks in a nested event loop until the alert is closed, which is why it can live on the
    // stack.
    alert.exec();
}

} // namespace VtEditor
