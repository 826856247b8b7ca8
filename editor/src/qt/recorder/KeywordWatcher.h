// Reads the recorder's standard output and tells each registered observer when its keyword occurs
// in a line. A line may arrive in pieces over several reads: only whole lines are matched (the rest
// waits for its end, or for the end of the output), and bytes that are not UTF-8 are replaced, so
// neither a split line nor one bad byte loses a status line. Every line read goes to the
// diagnostics channel at the info level. One watcher per recorder process, shared by whoever
// registers on it. Main thread only.
#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class QProcess;

namespace VtMediaLib {
class Observer;
}

namespace VtEditor {

class KeywordWatcher : public std::enable_shared_from_this<KeywordWatcher> {
public:
    using Observer = VtMediaLib::Observer;

    // Watches the process's standard output from now on.
    static std::shared_ptr<KeywordWatcher> create(QProcess* process);
    ~KeywordWatcher();
    KeywordWatcher(KeywordWatcher const&) = delete;
    KeywordWatcher& operator=(KeywordWatcher const&) = delete;

    // Enters or replaces the observer's keyword.
    void addObserver(QString const& keyword, Observer* observer);
    // Removes the observer's entry at once; one without an entry is ignored.
    void removeObserver(Observer* observer);
    // Removes the observer's entry at the next safe point (from inside a notification).
    void removeObserverLater(Observer* observer);
    void cleanupSavedObservers();

    // Reads what is available and tells the observers whose keyword lies in a whole line of it.
    void notify();
    // The same for a given piece of output (the reading of notify(), for output read elsewhere);
    // `endOfData` ends the last, unterminated line.
    void dispatch(QByteArray const& bytes, bool endOfData);

    bool hasObserver(Observer* observer) const { return m_keywords.count(observer) != 0; }

private:
    explicit KeywordWatcher(QProcess* process);
    void connectProcess();

    QPointer<QProcess> m_process;
    std::map<Observer*, QString> m_keywords;
    std::vector<Observer*> m_pendingRemovals;
    // The start of a line whose end has not arrived yet.
    QByteArray m_partialLine;
    QMetaObject::Connection m_readyRead;
    QMetaObject::Connection m_finished;
};

// Ties one observer to one keyword of a watcher while it lives, and keeps the watcher alive.
class KeywordWatcherObserver {
public:
    KeywordWatcherObserver(std::shared_ptr<KeywordWatcher> watcher, QString const& keyword,
                           VtMediaLib::Observer* observer);
    ~KeywordWatcherObserver();
    KeywordWatcherObserver(KeywordWatcherObserver const&) = delete;
    KeywordWatcherObserver& operator=(KeywordWatcherObserver const&) = delete;

private:
    std::shared_ptr<KeywordWatcher> m_watcher;
    VtMediaLib::Observer* m_observer;
};

} // namespace VtEditor
