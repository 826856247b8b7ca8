// How often the user uses features of the editor and recorder, counted under fixed keys in a
// permanent and a weekly set of counters. The core names the keys and counts; the platform's tracker
// keeps the counters. The factory makes the process's one tracker; main thread only.
#pragma once

#include <memory>
#include <string>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class UsageTracker {
public:
    virtual ~UsageTracker() = default;
    // Adds to the key's permanent and weekly counters.
    virtual void increaseCountForKey(std::string const& key, long long amount) = 0;
    virtual void resetWeeklyCounts() = 0;

    // Counts what a produced project holds, once per production: its length, its clips on the
    // editor's tracks, the cropped ones, their animations, its sources and its callouts. Reads the
    // project under its own read lock.
    void updateProjectStats(std::shared_ptr<ZuMediaLib::ZuProject const> const& project);

    // The installed factory's tracker; null without a factory or when it makes none.
    static UsageTracker* instance();

    static std::string const LaunchedKey;
    static std::string const Recording;
    static std::string const RecordCamera;
    static std::string const RecordMic;
    static std::string const RecordSysAudio;
    static std::string const FullScreenRecording;
    static std::string const RegionRecording;
    static std::string const RegionArea;
    static std::string const ExportCount;
    static std::string const ExportDuration;
    static std::string const ExportMedia;
    static std::string const CropMode;
    static std::string const CroppedMedia;
    static std::string const Animations;
    static std::string const Sharevale;
    static std::string const YouTube;
    static std::string const iTunes;
    static std::string const Sources;
    static std::string const Annotations;
    static std::string const Paused;
    static std::string const RecordingFileSize;
    static std::string const ExportFileSize;
    static std::string const Help;
    static std::string const Tutorial;
};

} // namespace VtEditor
