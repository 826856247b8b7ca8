/*
 * Keeps one current welcome window for the process and shows a local getting-started page in it.
 * welcomeWindow makes the window when single() holds none, and otherwise loads the page again and
 * brings the same window forward. customCloseWindow and the destructor clear that pointer, so the
 * next request builds a new window.
 */
#include "editor/cocoa/dialogs/WelcomeController.h"

#include "editor/cocoa/util/RedirectUtil.h"
#include "editor/core/util/Localizer.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace VtEditor {

namespace {

// Returns a reference to the stored pointer, so that callers can reset it as well as read it.
WelcomeController*& single() {
    static WelcomeController* controller = nullptr;
    return controller;
}

} // namespace

WelcomeController* WelcomeController::welcomeWindow() {
    if (!single())
        single() = new WelcomeController();
    single()->showWindow();
    return single();
}

WelcomeController* WelcomeController::current() {
    return single();
}

WelcomeController::WelcomeController() : m_webView(new QTextBrowser(this)) {
    setObjectName("Welcome");
    setWindowTitle(QString::fromStdString(Localizer::localizeString("Welcome", "")));
    // Closing from the title bar only hides the window, which stays in single() for the next
    // request; the Close button deletes it through customCloseWindow.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_webView->setObjectName("welcomeWebView");
    m_webView->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QString::fromStdString(Localizer::localizeString("Close", "")),
                                            QDialogButtonBox::AcceptRole);
    close->setObjectName("customCloseWindow");
    connect(close, &QPushButton::clicked, this, [this] { customCloseWindow(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_webView, 1);
    layout->addWidget(buttons);
    resize(640, 480);
}

WelcomeController::~WelcomeController() {
    // After customCloseWindow a newer window may already be stored while this one waits for
    // deletion, so only its own entry is cleared.
    if (single() == this)
        single() = nullptr;
}

void WelcomeController::showWindow() {
    // The page first: choosing it asks whether the site can be reached, which may take a while, and
    // a window shown before it would stand blank until then.
    loadHomePage();
    show();
    raise();
    activateWindow();
}

QUrl WelcomeController::homePage() {
    char const* const page = InternetUtil::isConnected() ? "index.html" : "index_not_connected.html";
    return QUrl::fromLocalFile(
        QString::fromStdString((VtBase::platform::resourcesDirectory() / "GettingStarted" / page).string()));
}

void WelcomeController::loadHomePage() {
    // The same address again still reads the page anew.
    m_webView->setSource(homePage());
    m_webView->reload();
}

void WelcomeController::customCloseWindow() {
    close();
    if (single() == this)
        single() = nullptr;
    // Deletion is deferred because this runs inside the clicked signal of a child button, which
    // must outlive its own handler.
    deleteLater();
}

} // namespace VtEditor
