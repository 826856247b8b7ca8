// Answers what the shared MIME database says of each path given, as a program of the desktop that
// asks Qt would see it: "<path> <type by name> <type by content> <the named type's icon> <whether the
// named type is a kind of folder>", one line a path. The database is the one the XDG data folders of
// the environment hold, so that a test can point XDG_DATA_HOME at a database of its own.
// usage: VtMimeTypeOf <path> ...
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QMimeType>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: VtMimeTypeOf <path> ...\n");
        return 2;
    }
    QMimeDatabase const database;
    for (int i = 1; i < argc; ++i) {
        QString const path = QString::fromLocal8Bit(argv[i]);
        QMimeType const byName = database.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        QMimeType const byContent = database.mimeTypeForFile(path, QMimeDatabase::MatchContent);
        std::printf("%s %s %s %s %s\n", argv[i], qPrintable(byName.name()), qPrintable(byContent.name()),
                    qPrintable(byName.iconName()), byName.inherits("inode/directory") ? "folder" : "file");
    }
    return 0;
}
