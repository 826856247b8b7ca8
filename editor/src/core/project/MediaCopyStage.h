// The media stage of a save: which files outside the destination package are copied into it (every
// online one for a standalone project; otherwise only files inside other packages, in the
// application's bundle, in the temporary media folder, and recording bundles), the operations that
// copy each into a new time-number folder of the package's "media" or "recordings" folder, or move a
// recording bundle of the temporary recordings folder that no other project uses, the bytes they
// need and the estimate of the remaining time. The document plans on the main thread; the file work
// of one operation (`execute`) runs on any one thread, reporting its progress through a function.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtMediaLib {
class Project;
class Source;
} // namespace VtMediaLib

namespace VtEditor {

class MediaCopyStage {
public:
    // Where a save goes and what it leaves where it is.
    struct Settings {
        std::string savePath;               // the destination package
        double standalone = 1.0;            // exactly 1: every online outside file is copied
        std::string applicationPath;        // files of the application's own folder are copied
        std::string temporaryMediaDir;      // files promised by drops are copied; empty: none
        std::string temporaryRecordingsDir; // recordings made but not yet kept by a project
        // How many projects use a recording bundle; none when that cannot be read (then it counts as
        // fewer than two).
        std::function<std::optional<int>(std::string const& bundlePath)> projectsUsingRecording;
    };

    enum class Kind {
        Copy,                // copy into the package
        MoveOrCopyRecording, // move a recording bundle in when no other project uses it
    };

    struct Operation {
        Kind kind = Kind::Copy;
        std::string sourcePath;
        std::string destinationFolder;
        std::string name;
        std::shared_ptr<VtMediaLib::Source const> source;
        bool completed = false;
        int status = 0;
        // Set by `execute` when the bundle was moved (not copied): a failed save moves it back.
        bool moved = false;
    };

    // What one operation did: its status (0 or an errno value), the item's full path in the
    // package, and whether the project's file now lies there.
    struct Result {
        int status = 0;
        std::string fullPath;
        bool changed = false;
        bool moved = false;
    };

    // Bytes done by the running operation and its throughput in bytes per second; called about once a
    // second and at the end, on the thread that runs the operation.
    using Progress = std::function<void(std::uint64_t bytes, std::uint64_t bytesPerSecond)>;

    // A source lies outside when its path does not begin with the save location.
    static bool isOutside(std::string const& path, std::string const& savePath);
    // Whether an outside file is to be copied.
    static bool shouldCopy(std::string const& path, bool online, Settings const& settings);
    // The bytes of a file, or of a bundle's folder with everything in it; 0 when unreadable.
    static std::uint64_t sizeOfPath(std::string const& path);

    // Plans the operations of a save for the project's sources in bin order, making the time-number
    // folders they copy into; the bytes they copy add up to `copySize`.
    void setup(VtMediaLib::Project const& project, Settings const& settings);
    std::vector<Operation>& operations() { return m_operations; }
    std::uint64_t copySize() const { return m_copySize; }

    // After a successful save: the folder holding each dropped file that was copied into the package
    // goes from the temporary media folder.
    static void cleanupTempMediaAfterSave(std::vector<Operation> const& operations, Settings const& settings);

    // The file work of one operation.
    static Result execute(Operation const& operation, Settings const& settings, Progress const& progress);
    // Copies a file or a folder with everything in it to the destination path, replacing what stands
    // there; 0 or an errno value (a failed copy leaves nothing at the destination).
    static int copyItem(std::string const& source, std::string const& destination, Progress const& progress);
    // A rename; across file systems a copy, then the source deleted. 0 or an errno value.
    static int moveItem(std::string const& source, std::string const& destination);

    // The estimated time left as the progress sheet shows it ("%1.1f" seconds, "0.0" when done); a
    // throughput of 0 counts as 6,000,000 bytes per second.
    static std::string estimatedTimeText(std::uint64_t copySize, std::uint64_t bytesDone,
                                         std::uint64_t bytesPerSecond);
    // The save needs its copies plus 500,000 bytes for the document.
    static bool enoughFreeSpace(std::uint64_t freeBytes, std::uint64_t copySize);
    // The free bytes of the file system that holds the folder; none when they cannot be read.
    static std::optional<std::uint64_t> freeBytesAt(std::string const& folder);

private:
    std::vector<Operation> m_operations;
    std::uint64_t m_copySize = 0;
};

} // namespace VtEditor
