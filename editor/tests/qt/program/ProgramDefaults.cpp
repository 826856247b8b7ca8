/*
 * Prepares the settings file a test hands to the editor, and checks it afterwards. The functions
 * share no state: those on the defaults open their own QSettings on the given path, and those that
 * change a value sync before returning, so the file on disk is current when another process
 * starts. The desktop's recent list is no settings file and is written as plain XML text.
 */
#include "ProgramDefaults.h"

#include "editor/qt/recorder/RegionDescriptor.h"

#include <QSettings>
#include <QString>
#include <QVariantMap>
#include <fstream>

namespace ProgramDefaults {

void addUnfinishedRecording(std::filesystem::path const& defaultsFile, std::filesystem::path const& bundle) {
    QSettings defaults(QString::fromStdString(defaultsFile.string()), QSettings::IniFormat);
    // A missing key reads as an empty map, so the first recording needs no special case. Reading
    // the map before storing it again keeps bundles entered earlier, and entering the same path
    // twice leaves one entry.
    QVariantMap unfinished = defaults.value("UnifinishedRecordings").toMap();
    unfinished.insert(QString::fromStdString(bundle.string()), "Project");
    defaults.setValue("UnifinishedRecordings", unfinished);
    defaults.sync();
}

bool hasUnfinishedRecordings(std::filesystem::path const& defaultsFile) {
    QSettings defaults(QString::fromStdString(defaultsFile.string()), QSettings::IniFormat);
    // Only the key's presence counts, not how many entries its map holds.
    return defaults.contains("UnifinishedRecordings");
}

void writeSharedRecentList(std::filesystem::path const& file, std::filesystem::path const& project) {
    // An ofstream does not create folders, so without this the write would fail silently in a
    // fresh home.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
           "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <bookmark href=\"file:///tmp/notes.txt\" added=\"2026-01-02T10:00:00Z\" "
           "modified=\"2026-01-02T10:00:00Z\" visited=\"2026-01-02T10:00:00Z\">\n"
           "    <info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/>\n"
           "      <bookmark:applications><bookmark:application name=\"gedit\" exec=\"'gedit %u'\" "
           "modified=\"2026-01-02T10:00:00Z\" count=\"1\"/></bookmark:applications></metadata></info>\n"
           "  </bookmark>\n"
           "  <bookmark href=\"file://"
        << project.string()
        << "\" added=\"2026-01-02T11:00:00Z\" modified=\"2026-01-02T11:00:00Z\" "
           "visited=\"2026-01-02T11:00:00Z\">\n"
           "    <info><metadata owner=\"http://freedesktop.org\">"
           "<mime:mime-type type=\"application/x-veltrano-project\"/></metadata></info>\n"
           "  </bookmark>\n"
           "</xbel>\n";
}

void startWithUntitledProjectUnlessSet(std::filesystem::path const& defaultsFile) {
    QSettings defaults(QString::fromStdString(defaultsFile.string()), QSettings::IniFormat);
    // A value already there wins, whatever it is. ProgramScreen::editorEnvironment calls this, so
    // a test that wants another start must have its own value in the file by then.
    if (!defaults.contains("OnStartupOpenIndex"))
        defaults.setValue("OnStartupOpenIndex", 1);
    defaults.sync();
}

void setRecentRegion(std::filesystem::path const& defaultsFile, int x, int y, int width, int height,
                     int screenWidth, int screenHeight) {
    // The caller counts y down from the top, the descriptor up from the bottom. On a screen 1080
    // high, y = 100 and height = 200 give 1080 - 100 - 200 = 780 for the rectangle's lower edge.
    double const screenTop = screenHeight;
    Zonecommon::ScreenInfo screen;
    screen.frame = QRectF(0, 0, screenWidth, screenTop);
    screen.visibleFrame = screen.frame;
    Zonecommon::ScreenList const screens({screen});
    // The descriptor's frame is in global coordinates, y upward from the screen's foot.
    VtEditor::RegionDescriptor const region =
        VtEditor::RegionDescriptor::withFrame(screens, QRectF(x, screenTop - y - height, width, height));
    QSettings defaults(QString::fromStdString(defaultsFile.string()), QSettings::IniFormat);
    // The recorder window's kind of region 2: the previous region, recorded without a selection.
    defaults.setValue("ScreenRecordType", 2);
    defaults.setValue("LastRegion", region.archive());
    defaults.sync();
}

void setText(std::filesystem::path const& defaultsFile, std::string const& key, std::string const& value) {
    QSettings defaults(QString::fromStdString(defaultsFile.string()), QSettings::IniFormat);
    // QSettings takes a slash in the key as a group, which becomes a section of the ini file.
    defaults.setValue(QString::fromStdString(key), QString::fromStdString(value));
    defaults.sync();
}

} // namespace ProgramDefaults
