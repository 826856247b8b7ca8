#include "editor/qt/recorder/KeywordWatcher.h"

#include "medialib/datatypes/Observer.h"
#include "vtlog/Log.h"

#include <QProcess>
#include <algorithm>
#include <utility>

namespace VtEditor {

std::shared_ptr<KeywordWatcher> KeywordWatcher::create(QProcess* process) {
    std::shared_ptr<KeywordWatcher> watcher(new KeywordWatcher(process));
    watcher->connectProcess();
    return watcher;
}

KeywordWatcher::KeywordWatcher(QProcess* process) : m_process(process) {}

void KeywordWatcher::connectProcess() {
    if (!m_process)
        return;
    // The connections hold the watcher only weakly: a notification that comes after the last owner
    // let go does nothing, and one that runs keeps the watcher alive until it ends.
    std::weak_ptr<KeywordWatcher> weak = weak_from_this();
    m_readyRead = QObject::connect(m_process, &QProcess::readyReadStandardOutput, m_process, [weak] {
        if (std::shared_ptr<KeywordWatcher> watcher = weak.lock())
            watcher->notify();
    });
    m_finished = QObject::connect(m_process, &QProcess::readChannelFinished, m_process, [weak] {
        if (std::shared_ptr<KeywordWatcher> watcher = weak.lock()) {
            QByteArray const rest =
                watcher->m_process ? watcher->m_process->readAllStandardOutput() : QByteArray();
            watcher->dispatch(rest, true);
        }
    });
}

KeywordWatcher::~KeywordWatcher() {
    QObject::disconnect(m_readyRead);
    QObject::disconnect(m_finished);
}

void KeywordWatcher::addObserver(QString const& keyword, Observer* observer) {
    m_keywords[observer] = keyword;
    // A new registration of the same observer outlives a removal queued for its earlier one.
    std::erase(m_pendingRemovals, observer);
}

void KeywordWatcher::removeObserver(Observer* observer) {
    m_keywords.erase(observer);
}

void KeywordWatcher::removeObserverLater(Observer* observer) {
    m_pendingRemovals.push_back(observer);
}

void KeywordWatcher::cleanupSavedObservers() {
    for (Observer* observer : std::exchange(m_pendingRemovals, {}))
        m_keywords.erase(observer);
}

void KeywordWatcher::notify() {
    if (m_process)
        dispatch(m_process->readAllStandardOutput(), false);
}

void KeywordWatcher::dispatch(QByteArray const& bytes, bool endOfData) {
    std::shared_ptr<KeywordWatcher> const keepAlive = shared_from_this();
    m_partialLine += bytes;
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype end = m_partialLine.indexOf('\n'); end >= 0; end = m_partialLine.indexOf('\n', start)) {
        lines.push_back(QString::fromUtf8(m_partialLine.mid(start, end - start)));
        start = end + 1;
    }
    m_partialLine.remove(0, start);
    if (endOfData && !m_partialLine.isEmpty())
        lines.push_back(QString::fromUtf8(std::exchange(m_partialLine, {})));
    if (lines.isEmpty())
        return;

    cleanupSavedObservers();
    // An observer may show an alert whose event loop reads on, or register and remove observers: each
    // entry of this pass is called only while it is still registered and not queued for removal.
    std::vector<std::pair<Observer*, QString>> const entries(m_keywords.begin(), m_keywords.end());
    for (auto const& entry : entries) {
        Observer* const observer = entry.first;
        QString const& keyword = entry.second;
        auto const current = m_keywords.find(observer);
        if (current == m_keywords.end() || current->second != keyword ||
            std::find(m_pendingRemovals.begin(), m_pendingRemovals.end(), observer) !=
                m_pendingRemovals.end())
            continue;
        bool const found = std::any_of(lines.begin(), lines.end(),
                                       [&](QString const& line) { return line.contains(keyword); });
        if (found)
            observer->observerUpdate();
    }
    cleanupSavedObservers();

    // The status lines are the two programs' conversation, not the user's: below the default level.
    for (QString const& line : lines)
        VtLog::info("The recorder says ", line.toStdString());
}

KeywordWatcherObserver::KeywordWatcherObserver(std::shared_ptr<KeywordWatcher> watcher,
                                               QString const& keyword, VtMediaLib::Observer* observer)
    : m_watcher(std::move(watcher)), m_observer(observer) {
    m_watcher->addObserver(keyword, observer);
}

KeywordWatcherObserver::~KeywordWatcherObserver() {
    m_watcher->removeObserver(m_observer);
}

} // namespace VtEditor
