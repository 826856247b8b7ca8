/*
 * Shows a welcome window with the recent projects above a local start page, and keeps a pointer to
 * the current window for reuse. The list and open callbacks live outside the window, so they can
 * be set before it exists and outlast it. Showing the window reloads the list and the page;
 * choosing a project closes the window first and then calls the open callback. Closing through
 * customCloseWindow drops the shared pointer at once and leaves the deletion to the event loop.
 */
#include "editor/qt/dialogs/WelcomeController.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/util/RedirectUtil.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace VtEditor {

namespace {

// Returns a reference to the pointer itself, so callers can both read and replace the current
// window. It is null while there is none.
WelcomeController*& single() {
    static WelcomeController* controller = nullptr;
    return controller;
}

struct RecentSource {
    std::function<std::vector<std::string>()> list;
    std::function<void(std::string const&)> open;
};

RecentSource& recentSource() {
    static RecentSource source;
    return source;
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

void WelcomeController::setRecentProjects(std::function<std::vector<std::string>()> list,
                                          std::function<void(std::string const&)> open) {
    // Replaces both callbacks together; a window that already exists is refilled at once from the
    // new list.
    recentSource() = {std::move(list), std::move(open)};
    if (single())
        single()->reloadRecentProjects();
}

WelcomeController::WelcomeController()
    : m_webView(new QTextBrowser(this)),
      m_recentTitle(
          new QLabel(QString::fromStdString(Localizer::localizeString("Recent Projects", "")), this)),
      m_recentList(new QListWidget(this)) {
    setObjectName("Welcome");
    setWindowTitle(QString::fromStdString(Localizer::localizeString("Welcome", "")));
    // Closing must not delete the window by itself, because customCloseWindow still uses it after
    // close() and schedules the deletion.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_webView->setObjectName("welcomeWebView");
    m_webView->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QString::fromStdString(Localizer::localizeString("Close", "")),
                                            QDialogButtonBox::AcceptRole);
    close->setObjectName("customCloseWindow");
    connect(close, &QPushButton::clicked, this, [this] { customCloseWindow(); });
    m_recentList->setObjectName("recentProjects");
    m_recentList->setMaximumHeight(140);
    connect(m_recentList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The path is copied out before the window closes, so opening the project needs neither
        // the list item nor the window.
        std::string const path = item->data(Qt::UserRole).toString().toStdString();
        customCloseWindow();
        if (recentSource().open)
            recentSource().open(path);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_recentTitle);
    layout->addWidget(m_recentList);
    layout->addWidget(m_webView, 1);
    layout->addWidget(buttons);
    resize(640, 480);
}

WelcomeController::~WelcomeController() {
    // By the time a deferred deletion runs, a newer window may have taken this place; its pointer
    // must not be cleared.
    if (single() == this)
        single() = nullptr;
}

void WelcomeController::reloadRecentProjects() {
    m_recentList->clear();
    std::vector<std::string> const projects =
        recentSource().list ? recentSource().list() : std::vector<std::string>();
    for (std::string const& project : projects) {
        QFileInfo const info(QString::fromStdString(project));
        // "/work/Demo.vlproj" is listed as "Demo", a dash and "/work". Passing the list to the
        // constructor adds the item and gives the list its ownership.
        auto* item = new QListWidgetItem(info.completeBaseName() + QStringLiteral("  \u2014  ") +
                                             QDir::toNativeSeparators(info.absolutePath()),
                                         m_recentList);
        // The activation handler reads this role, so the path passed on does not depend on the
        // displayed text.
        item->setData(Qt::UserRole, info.absoluteFilePath());
        item->setToolTip(info.absoluteFilePath());
    }
    m_recentTitle->setVisible(!projects.empty());
    m_recentList->setVisible(!projects.empty());
}

void WelcomeController::showWindow() {
    reloadRecentProjects();
    // The page first: choosing it asks whether the site can be reached, which may take a while, and
    // a window shown before it would stand blank until then.
    loadHomePage();
    show();
    // A window that is already open may lie behind others, and show() alone would not bring it
    // forward.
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
    // Cleared before the deletion takes place, so that a call to welcomeWindow in between makes a
    // new window instead of reviving this one.
    if (single() == this)
        single() = nullptr;
    // Deferred because this runs inside signal handlers of the window's own button and list, which
    // must not be destroyed while they are still emitting.
    deleteLater();
}

} // namespace VtEditor
