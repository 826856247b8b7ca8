// The projects the user opened or saved last, newest first: the editor's own list in its defaults and
// the desktop's shared list of recent files ($XDG_DATA_HOME/recently-used.xbel), where file managers
// and other programs' "recent" views find them too. Only packages that are still there are answered.
// Clearing forgets the projects in both lists and leaves every other program's entries alone. Both
// files are written on a writer thread of the list's own, in the order of the changes, so that an open
// does not wait on the disk (a sync of the defaults file took 60 ms with the disk busy): the editor's
// own list is kept in memory, and the writer puts it into the defaults file under the file's lock.
// The list's end waits for those writes; reading it waits only for a clear's. Main thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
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
    // Waits for the shared list's writes.
    ~RecentProjects();
    RecentProjects(RecentProjects const&) = delete;
    RecentProjects& operator=(RecentProjects const&) = delete;
    // $XDG_DATA_HOME/recently-used.xbel, else ~/.local/share/recently-used.xbel.
    static QString standardSharedListPath();

    // The packages, newest first, at most `limit`. Waits for the writer only while a clear has not yet
    // reached the shared list; an addition is answered from the list kept here.
    std::vector<std::string> projects() const;
    // Puts the package first in both lists.
    void add(std::string const& package);
    // Forgets every project of both lists.
    void clear();
    // Waits until the shared list file holds every change made so far.
    void waitForWrites() const;

private:
    void write(std::function<void()> rewrite);
    void writeAll();

    UserDefaults& m_defaults;
    QString m_sharedListPath;
    // The editor's own list, newest first, as the defaults file holds it once the writes are done.
    QStringList m_own;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    // The shared list's rewrites not yet begun, oldest first, and whether one runs.
    std::deque<std::function<void()>> m_rewrites;
    bool m_rewriting = false;
    // Clears asked for whose rewrite of the shared list has not ended.
    std::size_t m_clearsPending = 0;
    bool m_ending = false;
    std::thread m_writer;
};

} // namespace VtEditor
