#include "ProgramDefaults.h"

#include "editor/qt/recorder/RegionDescriptor.h"

#include <QSettings>
#include <QString>
#include <QVariantMap>

namespace ProgramDefaults {

void addUnfinishedRecording(std::filesystem::path const& defaultsFile, std::filesystem::path const& bundle) {
    QSettings defaults(QString::fromStdString(defaultsFile.string()), QSettings::IniFormat);
    QVariantMap unfinished = defaults.value("UnifinishedRecordings").toMap();
    unfinished.insert(QString::fromStdString(bundle.string()), "Project");
    defaults.setValue("UnifinishedRecordings", unfinished);
    defaults.sync();
}

bool hasUnfinishedRecordings(std::filesystem::path const& defaultsFile) {
    QSettings defaults(QString::fromStdString(defaultsFile.string()), QSettings::IniFormat);
    return defaults.contains("UnifinishedRecordings");
}

void startWithUntitledProjectUnlessSet(std::filesystem::path const& defaultsFile) {
    QSettings defaults(QString::fromStdString(defaultsFile.string()), QSettings::IniFormat);
    if (!defaults.contains("OnStartupOpenIndex"))
        defaults.setValue("OnStartupOpenIndex", 1);
    defaults.sync();
}

void setRecentRegion(std::filesystem::path const& defaultsFile, int x, int y, int width, int height,
                     int screenWidth, int screenHeight) {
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
    defaults.setValue(QString::fromStdString(key), QString::fromStdString(value));
    defaults.sync();
}

} // namespace ProgramDefaults
