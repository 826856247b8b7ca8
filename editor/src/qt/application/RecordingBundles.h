// The recording bundles the application starts: their folder, their names (the prefix, the date and
// a counter, so that no name is taken twice), the list of recordings not yet settled, the recorder's
// argument list, and renaming a finished bundle to the name the user typed without replacing another.
// Main thread only.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace VtEditor {

class RecordingBundles {
public:
    // The folder new recordings go to, made with its parents; with a path separator at its end.
    // Empty (logged) when it cannot be made.
    static QString initRecordingPath();
    // A name for a new bundle in the folder: "<prefix> <date> <time>.vlrec" ("Rec 2026-12-29
    // 10-42-05.vlrec"; the date and time alone with an empty prefix), counted on while a file or folder
    // of that name exists there.
    static QString uniqueBundleName(QString const& folder,
                                    QDateTime const& time = QDateTime::currentDateTime());
    // The bundle at the path waits to be settled (finished, given up or recovered).
    static void addUnfinishedRecording(QString const& path);
    // What the recorder is started with: the recorder window's own arguments, then the folder, the
    // name, the screen's codecs and rates when the screen is recorded, the recovery folder and, when
    // set, the debugger's wait.
    static QStringList recordingArguments(QStringList const& windowArguments, QString const& folder,
                                          QString const& name, bool recordScreen);
    // Moves the bundle to the typed name in the folder, then "<name>(1).vlrec", "(2)" and so on while
    // the name is taken; never over another file. The new file name, or none when the move failed for
    // another reason (the bundle keeps its name).
    static std::optional<QString> renameBundle(QString const& folder, QString const& current,
                                               QString const& typed);
};

} // namespace VtEditor
