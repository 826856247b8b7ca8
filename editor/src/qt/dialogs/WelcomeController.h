// The welcome window: the getting-started pages shipped with the application, the page for a
// reachable web site or the one for an unreachable site. One window at a time: `welcomeWindow` makes
// it on first use and shows it; closing it through its Close button lets it go, so the next call
// builds a new one. Above the pages it lists the recent projects the application names; activating one
// opens it. Main thread only.
#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QTextBrowser;

namespace VtEditor {

class WelcomeController : public QDialog {
public:
    // Makes the window when there is none, shows it (its start page loaded again) and answers it.
    static WelcomeController* welcomeWindow();
    // The window while one exists.
    static WelcomeController* current();

    ~WelcomeController() override;

    void showWindow();
    void loadHomePage();
    // Closes the window and lets it go.
    void customCloseWindow();

    static QUrl homePage();
    QTextBrowser* webView() const { return m_webView; }
    QListWidget* recentList() const { return m_recentList; }

    // Where the recent projects come from and what opens one; unset, the list stays hidden.
    static void setRecentProjects(std::function<std::vector<std::string>()> list,
                                  std::function<void(std::string const&)> open);
    // Lists the recent projects again.
    void reloadRecentProjects();

private:
    WelcomeController();

    QTextBrowser* m_webView;
    QLabel* m_recentTitle;
    QListWidget* m_recentList;
};

} // namespace VtEditor
