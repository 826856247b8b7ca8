#include "editor/qt/application/RecentProjects.h"

#include "editor/qt/application/UserDefaults.h"
#include "vtlog/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace VtEditor {

namespace {

constexpr char const* bookmarkNamespace = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr char const* mimeNamespace = "http://www.freedesktop.org/standards/shared-mime-info";

bool isProject(QString const& path) {
    return path.endsWith(QLatin1String(".vlproj"));
}

QString normalised(QString path) {
    path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return path;
}

// A shared list's project with the time it was last used.
struct Shared {
    QString path;
    QDateTime used;
};

// The projects of the shared list; empty when there is none or it cannot be read.
std::vector<Shared> readShared(QString const& file) {
    std::vector<Shared> found;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return found;
    QXmlStreamReader reader(&input);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement ||
            reader.name() != QLatin1String("bookmark") || !reader.namespaceUri().isEmpty())
            continue;
        QXmlStreamAttributes const attributes = reader.attributes();
        QUrl const url(attributes.value("href").toString());
        QString const path = url.isLocalFile() ? normalised(url.toLocalFile()) : QString();
        if (isProject(path)) {
            QDateTime used = QDateTime::fromString(attributes.value("visited").toString(), Qt::ISODateWithMs);
            for (char const* other : {"modified", "added"})
                used = std::max(used,
                                QDateTime::fromString(attributes.value(other).toString(), Qt::ISODateWithMs));
            found.push_back({path, used});
        }
    }
    if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        VtLog::info("The recent files list ", file.toStdString(),
                    " cannot be read: ", reader.errorString().toStdString());
    return found;
}

void writeProjectBookmark(QXmlStreamWriter& writer, QString const& path, QString const& now) {
    writer.writeStartElement("bookmark");
    writer.writeAttribute("href", QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded()));
    writer.writeAttribute("added", now);
    writer.writeAttribute("modified", now);
    writer.writeAttribute("visited", now);
    writer.writeStartElement("info");
    writer.writeStartElement("metadata");
    writer.writeAttribute("owner", "http://freedesktop.org");
    writer.writeEmptyElement(mimeNamespace, "mime-type");
    writer.writeAttribute("type", "application/x-veltrano-project");
    writer.writeStartElement(bookmarkNamespace, "applications");
    writer.writeEmptyElement(bookmarkNamespace, "application");
    writer.writeAttribute("name", "Veltrano");
    writer.writeAttribute("exec", "'Veltrano %u'");
    writer.writeAttribute("modified", now);
    writer.writeAttribute("count", "1");
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
}

// Writes the shared list again without the projects `drop` names (with `added` first when it is not
// empty), every other entry as it was. The file is replaced whole, so a reader never sees half of it.
void rewriteShared(QString const& file, std::function<bool(QString const&)> const& drop,
                   QString const& added) {
    QByteArray original;
    if (QFile input(file); input.open(QIODevice::ReadOnly))
        original = input.readAll();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile output(file);
    if (!output.open(QIODevice::WriteOnly)) {
        VtLog::info("The recent files list ", file.toStdString(), " cannot be written");
        return;
    }
    QString const now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    QXmlStreamWriter writer(&output);
    writer.setAutoFormatting(true);
    QXmlStreamReader reader(original);
    bool wroteRoot = false;
    int skipping = 0;
    while (!original.isEmpty() && !reader.atEnd()) {
        QXmlStreamReader::TokenType const token = reader.readNext();
        if (reader.hasError())
            break;
        if (skipping > 0) {
            if (token == QXmlStreamReader::StartElement)
                ++skipping;
            else if (token == QXmlStreamReader::EndElement)
                --skipping;
            continue;
        }
        if (token == QXmlStreamReader::StartElement && reader.name() == QLatin1String("bookmark") &&
            reader.namespaceUri().isEmpty()) {
            QUrl const url(reader.attributes().value("href").toString());
            if (url.isLocalFile() && isProject(normalised(url.toLocalFile())) &&
                drop(normalised(url.toLocalFile()))) {
                skipping = 1;
                continue;
            }
        }
        if (token == QXmlStreamReader::Characters && reader.isWhitespace())
            continue;
        if (token == QXmlStreamReader::StartElement && reader.name() == QLatin1String("xbel")) {
            writer.writeCurrentToken(reader);
            wroteRoot = true;
            if (!added.isEmpty())
                writeProjectBookmark(writer, added, now);
            continue;
        }
        if (token == QXmlStreamReader::EndDocument)
            break;
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError() || !wroteRoot) {
        // A list no reader can take is begun anew rather than kept broken.
        output.cancelWriting();
        QSaveFile fresh(file);
        if (!fresh.open(QIODevice::WriteOnly))
            return;
        QXmlStreamWriter begun(&fresh);
        begun.setAutoFormatting(true);
        begun.writeStartDocument();
        begun.writeNamespace(bookmarkNamespace, "bookmark");
        begun.writeNamespace(mimeNamespace, "mime");
        begun.writeStartElement("xbel");
        begun.writeAttribute("version", "1.0");
        if (!added.isEmpty())
            writeProjectBookmark(begun, added, now);
        begun.writeEndElement();
        begun.writeEndDocument();
        fresh.commit();
        return;
    }
    writer.writeEndDocument();
    output.commit();
}

// Writes the editor's own list (none when empty) into the defaults file and syncs it, under the lock
// file a settings object takes around its writes. The list goes into a copy of the file, through a
// settings object of that copy's own, and the copy then replaces the file: a settings object of the
// file itself would share the main thread's, whose reads would wait while this one syncs to the disk.
// The main thread's settings object reads the file again before it next writes its own changes.
void storeOwnList(QString const& defaultsFile, QVariantList const& list) {
    QDir().mkpath(QFileInfo(defaultsFile).absolutePath());
    QLockFile lock(defaultsFile + ".lock");
    if (!lock.lock()) {
        VtLog::info("The recent projects cannot be kept in ", defaultsFile.toStdString(), ": it is locked");
        return;
    }
    QString const copy = defaultsFile + ".recent";
    QFile::remove(copy);
    if (QFileInfo::exists(defaultsFile) && !QFile::copy(defaultsFile, copy)) {
        VtLog::info("The recent projects cannot be kept in ", defaultsFile.toStdString());
        return;
    }
    bool written = false;
    {
        QSettings settings(copy, QSettings::IniFormat);
        if (list.isEmpty())
            settings.remove(RecentProjects::defaultsKey);
        else
            settings.setValue(RecentProjects::defaultsKey, list);
        settings.sync();
        written = settings.status() == QSettings::NoError;
    }
    if (!written ||
        std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(defaultsFile).constData()) != 0) {
        QFile::remove(copy);
        VtLog::info("The recent projects cannot be kept in ", defaultsFile.toStdString());
    }
}

} // namespace

RecentProjects::RecentProjects(UserDefaults& defaults, QString sharedListPath)
    : m_defaults(defaults), m_sharedListPath(std::move(sharedListPath)) {
    for (QVariant const& value : m_defaults.arrayValue(defaultsKey))
        m_own.append(value.toString());
}

RecentProjects::~RecentProjects() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    if (m_writer.joinable())
        m_writer.join();
}

void RecentProjects::write(std::function<void()> rewrite) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_rewrites.push_back(std::move(rewrite));
    }
    m_changed.notify_all();
    // The writer starts with the first change: most runs of the editor never change the list.
    if (!m_writer.joinable())
        m_writer = std::thread([this] { writeAll(); });
}

void RecentProjects::writeAll() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // The list's end still writes what was asked before it.
        m_changed.wait(lock, [this] { return m_ending || !m_rewrites.empty(); });
        if (m_rewrites.empty())
            return;
        std::function<void()> const rewrite = std::move(m_rewrites.front());
        m_rewrites.pop_front();
        m_rewriting = true;
        lock.unlock();
        rewrite();
        lock.lock();
        m_rewriting = false;
        m_changed.notify_all();
    }
}

void RecentProjects::waitForWrites() const {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_rewrites.empty() && !m_rewriting; });
}

QString RecentProjects::standardSharedListPath() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + "/.local/share";
    return data + "/recently-used.xbel";
}

std::vector<std::string> RecentProjects::projects() const {
    // The shared list is replaced whole, so that it reads as before or after a write. Before a clear
    // has reached it, it would still offer the projects the clear forgot.
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_clearsPending == 0; });
    }
    QStringList ordered;
    for (QString const& path : m_own)
        ordered.append(normalised(path));
    std::vector<Shared> shared = readShared(m_sharedListPath);
    std::stable_sort(shared.begin(), shared.end(),
                     [](Shared const& a, Shared const& b) { return a.used > b.used; });
    for (Shared const& entry : shared)
        ordered.append(entry.path);
    std::vector<std::string> answer;
    for (QString const& path : ordered) {
        if (answer.size() >= limit)
            break;
        std::string const text = path.toStdString();
        if (std::find(answer.begin(), answer.end(), text) == answer.end() && isProject(path) &&
            QFileInfo(path).isDir())
            answer.push_back(text);
    }
    return answer;
}

void RecentProjects::add(std::string const& package) {
    QString const path = normalised(QString::fromStdString(package));
    if (!isProject(path))
        return;
    QStringList own{path};
    for (QString const& listed : m_own)
        if (normalised(listed) != path && std::size_t(own.size()) < limit)
            own.append(listed);
    m_own = own;
    QVariantList stored;
    for (QString const& listed : own)
        stored.append(listed);
    // The shared list keeps one entry a file: the project's old one makes way for the new.
    write([defaultsFile = m_defaults.filePath(), stored, file = m_sharedListPath, path] {
        storeOwnList(defaultsFile, stored);
        rewriteShared(
            file, [&](QString const& listed) { return listed == path; }, path);
    });
}

void RecentProjects::clear() {
    m_own.clear();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_clearsPending;
    }
    write([this, defaultsFile = m_defaults.filePath(), file = m_sharedListPath] {
        storeOwnList(defaultsFile, {});
        if (QFileInfo::exists(file))
            rewriteShared(
                file, [](QString const&) { return true; }, QString());
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_clearsPending;
        }
        m_changed.notify_all();
    });
}

} // namespace VtEditor
