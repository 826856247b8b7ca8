// The projects the user opened or saved last, newest first: the editor's own list in its defaults and
// the desktop's shared list of recent files ($XDG_DATA_HOME/recently-used.xbel), where file managers
// and other programs' "recent" views find them too. Only packages that are still there are answered.
// Clearing forgets the projects in both lists and leaves every other program's entries alone. Main
// thread only.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace VtEditor {

class UserDefaults;

class RecentProjects {
public:
    // How many projects the menu and the welcome window offer.
    static constexpr std::size_t limit = 10;
    // The defaults' key of the editor's own list.
    static constexpr char const* defaultsKey = "RecentProjects";

    // The lists in the defaults and in the shared file at the path.
    RecentProjects(UserDefaults& defaults, QString sharedListPath);
    // $XDG_DATA_HOME/recently-used.xbel, else ~/.local/share/recently-used.xbel.
    static QString standardSharedListPath();

    // The packages, newest first, at most `limit`.
    std::vector<std::string> projects() const;
    // Puts the package first in both lists.
    void add(std::string const& package);
    // Forgets every project of both lists.
    void clear();

private:
    UserDefaults& m_defaults;
    QString m_sharedListPath;
};

} // namespace VtEditor
