/*
 * Settles where a recording is stored and under which name, builds the recorder's argument list
 * from that, and later renames the finished bundle. The folder and the bundle name are passed
 * between the methods as plain strings. What lasts longer, such as the name counter and the list
 * of unfinished recordings, lives in the shared preferences and their defaults. Picking a name
 * creates nothing on disk, while renaming moves the bundle itself.
 */
#include "editor/qt/application/RecordingBundles.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuApp.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/util/FileUtilities.h"
#include "editor/qt/util/LocalizedText.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace VtEditor {

namespace {

// QFileInfo::exists follows links and is false for one whose target is gone; the second test
// counts such a link as a taken name too.
bool exists(QString const& path) {
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

QString componentPath(char const* name) {
    return QString::fromStdString(
        (VtBase::platform::resourcesDirectory() / (std::string(name) + ".component")).string());
}

} // namespace

// Answers the folder with a trailing slash, or an empty string when no folder could be made, so
// callers must test for empty.
QString RecordingBundles::initRecordingPath() {
    if (!VeltranoZuApp::createRecordingsPathIfNecessary()) {
        // The user may pick another folder; without one there is none.
        VeltranoZuApp* app = VeltranoZuApp::mainApp();
        if (!app || !app->setNewRecordingsPathOnError() || !VeltranoZuApp::createRecordingsPathIfNecessary())
            return QString();
    }
    // Read only after the steps above, because the error path may have put another folder in
    // force.
    QString folder = VeltranoZuPrefs::sharedPrefs().recordingsPathWithLastPathComponent();
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

QString RecordingBundles::uniqueBundleName(QString const& folder, QDateTime const& time) {
    VeltranoZuPrefs& prefs = VeltranoZuPrefs::sharedPrefs();
    QString const dateText = prefs.getRecordingsUniqueDateString(time);
    // A custom prefix may be empty; the name then comes from the localized pattern, whose numbered
    // placeholders let a translation reorder date and extension.
    QString const prefix =
        prefs.customRecordingPrefixFlag() ? prefs.recordingPrefix() : localizedText("Rec", "Recorder");
    QString name =
        prefix.isEmpty()
            ? localizedText("%1$@%2$@", "Recorder").replace("%1$@", dateText).replace("%2$@", ".vlrec")
            : prefix + " " + dateText + ".vlrec";
    // The bundle is one file name in the recordings folder: a slash in a prefix or a date format the
    // user chose (or a backslash, which the recorder reads as one) would name a path, which the recorder
    // refuses.
    name.replace('/', '-').replace('\\', '-');
    // The counter is kept in the preferences and grows with each taken name. Starting from 0 with
    // "Rec D.vlrec" taken, the loop tries "Rec D 1.vlrec"; if that is taken as well, n is 1, the
    // final "1" is cut off and "Rec D 2.vlrec" follows.
    QDir const in(folder);
    while (exists(in.filePath(name))) {
        QString base = name.left(name.size() - int(QString(".vlrec").size()));
        int const n = prefs.lastRecordingDateExtension();
        QString const digits = QString::number(n);
        if (n > 0 && base.endsWith(digits))
            base.chop(digits.size());
        else if (n <= 0)
            base += ' ';
        prefs.setLastRecordingDateExtension(n + 1);
        prefs.defaults().synchronize();
        name = base + QString::number(n + 1) + ".vlrec";
    }
    return name;
}

void RecordingBundles::addUnfinishedRecording(QString const& path) {
    UserDefaults& defaults = VeltranoZuPrefs::sharedPrefs().defaults();
    // The whole map is read, extended and stored back, so earlier entries stay; adding a path
    // again replaces its entry.
    QVariantMap unfinished = defaults.dictionaryValue(VeltranoZuPrefs::unfinishedRecordingsKey);
    unfinished.insert(path, QString("Project"));
    defaults.setObject(VeltranoZuPrefs::unfinishedRecordingsKey, unfinished);
    defaults.synchronize();
}

// Each option is joined to its value in one list element, so a space in the folder or name does
// not split it.
QStringList RecordingBundles::recordingArguments(QStringList const& windowArguments, QString const& folder,
                                                 QString const& name, bool recordScreen) {
    VeltranoZuPrefs& prefs = VeltranoZuPrefs::sharedPrefs();
    QStringList arguments = windowArguments;
    arguments << "-f" + folder << "-b"
              << "-n" + name;
    if (recordScreen)
        arguments << "-q" + componentPath("KRDR") << "-q" + componentPath("KRY2")
                  << QString::asprintf("-F%d", prefs.recordingFrameRate()) << "--KRY2"
                  << QString::asprintf("-K%d", prefs.recordingMaxKeyFrameRate())
                  << QString::asprintf("-M%lld",
                                       static_cast<long long>(prefs.recordingMaxBytesBetweenKeyFrames()));
    arguments << "--recoveryDirectoryPath=" + folder + "/" + name;
    UserDefaults& defaults = prefs.defaults();
    // The option is left out both when the key is absent and when its value is 0.
    if (defaults.object("debugAttachSleepSeconds").isValid()) {
        auto const seconds = static_cast<unsigned>(defaults.intValue("debugAttachSleepSeconds"));
        if (seconds != 0)
            arguments << QString::asprintf("--debugAttachSleepSeconds=%d", int(seconds));
    }
    return arguments;
}

// Answers the name the bundle really got, which may differ from the typed one, or nullopt when the
// move fails for a reason other than a taken name.
std::optional<QString> RecordingBundles::renameBundle(QString const& folder, QString const& current,
                                                      QString const& typed) {
    QDir const in(folder);
    QString target = typed;
    QString const stem = QFileInfo(typed).completeBaseName();
    QString const extension = QFileInfo(typed).suffix();
    for (int counter = 1;; ++counter) {
        // The move itself reports a taken name, so no separate existence check comes before it.
        int const error = moveItemWithoutReplacing(QFile::encodeName(in.filePath(current)).toStdString(),
                                                   QFile::encodeName(in.filePath(target)).toStdString());
        if (error == 0)
            return target;
        // The name is taken (as a file, or as a folder that is not empty): the next one.
        if (error != EEXIST && error != ENOTEMPTY) {
            VtLog::error("Could not rename the recording ", current.toStdString(), " to ",
                         target.toStdString(), ": ", std::strerror(error));
            return std::nullopt;
        }
        // Built from the typed stem each time, so numbers do not pile up: "Talk.vlrec" is followed
        // by "Talk(1).vlrec", then "Talk(2).vlrec".
        target = QString("%1(%2).%3").arg(stem).arg(counter).arg(extension);
    }
}

} // namespace VtEditor
