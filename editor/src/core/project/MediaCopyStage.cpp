/*
 * Plans the file work of a save and carries it out one operation at a time. setup walks the source
 * bin under the project's read lock, filters the sources with isOutside and shouldCopy, and
 * records where each chosen file goes and how many bytes the plan covers. execute then takes one
 * operation, tries a move or falls back to copyItem, and returns a Result without changing the
 * operation. The caller has to enter the outcome in the operation's completed and status, because
 * cleanupTempMediaAfterSave deletes by those two fields.
 */
#include "editor/core/project/MediaCopyStage.h"

#include "editor/core/project/AppPackage.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/project/Project.h"
#include "vtlog/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>
#include <unistd.h>

namespace VtEditor {

namespace fs = std::filesystem;

namespace {

char const* const kRecordingExtension = ".vlrec";
constexpr std::uint64_t kAssumedBytesPerSecond = 6'000'000;
constexpr std::uint64_t kDocumentBytes = 500'000;

// An empty prefix matches nothing here. A plain comparison would accept it for every path, so an
// unset folder in the settings would claim all files.
bool beginsWith(std::string const& text, std::string const& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

bool isRecordingBundle(std::string const& path) {
    return fs::path(path).extension() == kRecordingExtension;
}

// Counts the bytes of one copy and reports them about once a second and at the end.
class CopyMeter {
public:
    // Holds a reference to the progress function, so the meter must not outlive it. m_start is
    // declared before m_lastReport, which is initialised from it.
    explicit CopyMeter(MediaCopyStage::Progress const& progress)
        : m_progress(progress), m_start(Clock::now()), m_lastReport(m_start) {}

    void add(std::uint64_t bytes) {
        m_bytes += bytes;
        if (Clock::now() - m_lastReport >= std::chrono::seconds(1))
            report();
    }
    void report() {
        m_lastReport = Clock::now();
        if (!m_progress)
            return;
        // The rate is the average since the start of the copy, not since the last report:
        // 30,000,000 bytes after 5 seconds give 6,000,000. When no time has passed it is 0, which
        // estimatedTimeText replaces by its assumed rate.
        double const seconds = std::chrono::duration<double>(m_lastReport - m_start).count();
        m_progress(m_bytes, seconds > 0 ? std::uint64_t(double(m_bytes) / seconds) : 0);
    }

private:
    using Clock = std::chrono::steady_clock;
    MediaCopyStage::Progress const& m_progress;
    Clock::time_point m_start;
    Clock::time_point m_lastReport;
    std::uint64_t m_bytes = 0;
};

// Closes its descriptor on every way out of copyFile; a negative value means there is nothing to
// close.
struct Descriptor {
    explicit Descriptor(int value) : fd(value) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(Descriptor const&) = delete;
    Descriptor& operator=(Descriptor const&) = delete;
    int fd;
};

// One file, by the kernel's copy where it can and by reads and writes otherwise.
int copyFile(fs::path const& source, fs::path const& destination, CopyMeter& meter) {
    Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0)
        return errno;
    struct stat info {};
    if (::fstat(in.fd, &info) != 0)
        return errno;
    // The new file takes the read, write and execute bits of the source, less the process's umask;
    // set-user-ID and similar bits are dropped.
    Descriptor out(
        ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, info.st_mode & 0777));
    if (out.fd < 0)
        return errno;
    // Locked while it is written: a partial copy that no live save holds is a leftover of one killed.
    ::flock(out.fd, LOCK_EX);
    // At most 8 MiB go in one kernel call, so the meter gets its turn between the pieces of a
    // large file.
    constexpr std::size_t kChunk = 8u << 20;
    bool kernelCopy = true;
    std::vector<char> buffer;
    for (;;) {
        ssize_t done = -1;
        if (kernelCopy) {
            // The null offsets make the call use and advance the descriptors' own positions. If it
            // stops being usable after 16 MiB, the reads and writes below go on from there without
            // a seek.
            done = ::copy_file_range(in.fd, nullptr, out.fd, nullptr, kChunk, 0);
            // These errors mean that the kernel cannot copy between these two files, not that the
            // copy has failed. The loop switches to the buffer for good and tries the same piece
            // again.
            if (done < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                kernelCopy = false;
                buffer.resize(1u << 20);
                continue;
            }
        } else {
            done = ::read(in.fd, buffer.data(), buffer.size());
            if (done > 0) {
                // A write may take less than it was given. If 600,000 of 1,048,576 bytes are
                // written, the next step starts at 600,000 and offers the other 448,576; an
                // interrupted write repeats the same step.
                for (ssize_t written = 0; written < done;) {
                    ssize_t const step =
                        ::write(out.fd, buffer.data() + written, std::size_t(done - written));
                    if (step < 0) {
                        if (errno == EINTR)
                            continue;
                        return errno;
                    }
                    written += step;
                }
            }
        }
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // Both ways of copying return 0 at the end of the source.
        if (done == 0)
            break;
        meter.add(std::uint64_t(done));
    }
    // Write errors can surface late, so success is reported only after the data has been flushed
    // and the close has succeeded.
    if (::fsync(out.fd) != 0)
        return errno;
    int const fd = out.fd;
    // Cleared before the explicit close, so that the destructor does not close the same number
    // again.
    out.fd = -1;
    return ::close(fd) == 0 ? 0 : errno;
}

int copyTree(fs::path const& source, fs::path const& destination, CopyMeter& meter) {
    std::error_code error;
    // Does not follow links: a symbolic link is made again as a link, and a link to a parent
    // folder cannot send the recursion round in circles.
    fs::file_status const status = fs::symlink_status(source, error);
    if (error)
        return error.value();
    if (fs::is_directory(status)) {
        // A false result without an error means that the folder already exists, which is accepted.
        if (!fs::create_directory(destination, error) && error)
            return error.value();
        // The first entry that fails ends the walk with its code; copyItem then clears away what
        // was copied so far.
        for (fs::directory_iterator it(source, error), end; !error && it != end; it.increment(error))
            if (int const code = copyTree(it->path(), destination / it->path().filename(), meter))
                return code;
        return error ? error.value() : 0;
    }
    if (fs::is_symlink(status)) {
        fs::copy_symlink(source, destination, error);
        return error ? error.value() : 0;
    }
    return copyFile(source, destination, meter);
}

} // namespace

// Compares text, not files, so both paths must be written in the same form; setup normalises the
// source path before it asks.
bool MediaCopyStage::isOutside(std::string const& path, std::string const& savePath) {
    return path.size() <= savePath.size() || path.compare(0, savePath.size(), savePath) != 0;
}

bool MediaCopyStage::shouldCopy(std::string const& path, bool online, Settings const& settings) {
    if (!online)
        return false;
    if (settings.standalone == 1.0)
        return true;
    // Only a setting of exactly 1 gets past the line above, so 0.5 is treated like 0 and one of
    // these conditions has to hold.
    return (path.find(AppPackage::packageExtension) != std::string::npos &&
            !beginsWith(path, settings.savePath)) ||
           beginsWith(path, settings.applicationPath) ||
           (!settings.temporaryMediaDir.empty() &&
            path.find(settings.temporaryMediaDir) != std::string::npos) ||
           isRecordingBundle(path);
}

std::uint64_t MediaCopyStage::sizeOfPath(std::string const& path) {
    std::error_code error;
    if (!fs::is_directory(path, error)) {
        std::uintmax_t const size = fs::file_size(path, error);
        return error ? 0 : size;
    }
    std::uint64_t total = 0;
    // An error ends the walk and the sum so far is returned, while a single file whose size cannot
    // be read just adds nothing.
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error))
        if (std::error_code fileError; it->is_regular_file(fileError))
            if (std::uintmax_t const size = it->file_size(fileError); !fileError)
                total += size;
    return total;
}

void MediaCopyStage::setup(VtMediaLib::Project const& project, Settings const& settings) {
    m_operations.clear();
    m_copySize = 0;
    fs::path const package(settings.savePath);
    // The fallbacks are the destinations when no time-number folder can be made. Each success
    // below replaces them, so after one failure a file joins the folder of the previous one of its
    // sort.
    std::string mediaFallback = (package / AppPackage::mediaFolderName).string();
    std::string recordingsFallback = (package / AppPackage::recordingsFolderName).string();
    std::error_code ignored;
    fs::create_directory(mediaFallback, ignored);

    // Held for the whole planning, since the loop reads the bin and its sources directly.
    VtMediaLib::ReadWriteMutex::ScopedReadLock const lock(project.mutex());
    std::shared_ptr<VtMediaLib::SourceBin const> const bin = project.sourceBin();
    if (!bin)
        return;
    for (std::shared_ptr<VtMediaLib::Source> const& source : *bin) {
        VtMediaLib::MediaFileStats const* stats = source->mediaFileStats();
        if (!stats)
            continue;
        // Resolves dots in the text without touching the disk, so that "/a/b/../c.mov" is compared
        // as "/a/c.mov".
        std::string const path = fs::path(stats->filename()).lexically_normal().string();
        if (!isOutside(path, settings.savePath))
            continue;
        std::string const name = fs::path(path).filename().string();
        if (!shouldCopy(path, source->isOnline(), settings))
            continue;
        // A recording that may later be moved by a plain rename is counted as well, so the total
        // can be more than the save really writes.
        m_copySize += sizeOfPath(path);
        Operation operation;
        operation.sourcePath = path;
        operation.name = name;
        operation.source = source;
        if (isRecordingBundle(path)) {
            std::string const folder =
                AppPackage::createDateTimeFolderInPath((package / AppPackage::recordingsFolderName).string());
            if (!folder.empty())
                recordingsFallback = folder;
            operation.destinationFolder = recordingsFallback;
            operation.kind = settings.standalone == 1.0 ? Kind::Copy : Kind::MoveOrCopyRecording;
        } else {
            std::string const folder =
                AppPackage::createDateTimeFolderInPath((package / AppPackage::mediaFolderName).string());
            if (!folder.empty())
                mediaFallback = folder;
            operation.destinationFolder = mediaFallback;
        }
        m_operations.push_back(std::move(operation));
    }
}

MediaCopyStage::Result MediaCopyStage::execute(Operation const& operation, Settings const& settings,
                                               Progress const& progress) {
    std::string const fullPath = (fs::path(operation.destinationFolder) / operation.name).string();
    if (operation.kind == Kind::MoveOrCopyRecording) {
        bool const inOtherPackage =
            !beginsWith(operation.destinationFolder, operation.sourcePath) &&
            operation.sourcePath.find(AppPackage::packageExtension) != std::string::npos;
        // A bundle inside another package skips this block and is copied, which leaves that
        // package its own recording.
        if (!inOtherPackage) {
            if (!beginsWith(operation.sourcePath, settings.temporaryRecordingsDir))
                return {0, fullPath, false, false}; // a recording kept elsewhere stays where it is
            std::optional<int> const users = settings.projectsUsingRecording
                                                 ? settings.projectsUsingRecording(operation.sourcePath)
                                                 : std::nullopt;
            // An unknown count becomes 0 and allows the move. With two or more users, or when the
            // move fails, control goes on to the copy below and the bundle stays in its old place.
            if (users.value_or(0) < 2 && moveItem(operation.sourcePath, fullPath) == 0) {
                if (progress)
                    progress(sizeOfPath(fullPath), 9'000'000);
                return {0, fullPath, true, true};
            }
        }
    }
    int const status = copyItem(operation.sourcePath, fullPath, progress);
    return {status, fullPath, status == 0, false};
}

int MediaCopyStage::copyItem(std::string const& source, std::string const& destination,
                             Progress const& progress) {
    std::error_code ignored;
    // Without this, copyTree would accept an existing folder and mix its old contents with the new
    // ones. Source and destination must differ, because the destination is deleted before anything
    // is read.
    fs::remove_all(destination, ignored);
    CopyMeter meter(progress);
    int const code = copyTree(source, destination, meter);
    if (code != 0) {
        VtLog::error("Could not copy ", source, " to ", destination, ": ",
                     std::generic_category().message(code));
        fs::remove_all(destination, ignored);
        return code;
    }
    meter.report();
    return 0;
}

int MediaCopyStage::moveItem(std::string const& source, std::string const& destination) {
    if (std::rename(source.c_str(), destination.c_str()) == 0)
        return 0;
    // Only a move across file systems is worth a copy; other errors go back to the caller with the
    // source untouched.
    if (errno != EXDEV)
        return errno;
    if (int const code = copyItem(source, destination, Progress()))
        return code;
    std::error_code error;
    // Reached only after a complete copy. A source that cannot be deleted does not turn the move
    // into a failure.
    fs::remove_all(source, error);
    return 0;
}

std::string MediaCopyStage::estimatedTimeText(std::uint64_t copySize, std::uint64_t bytesDone,
                                              std::uint64_t bytesPerSecond) {
    // Signed, so that more bytes done than planned give a negative rest and "0.0" instead of a
    // huge wrapped number. With 15,000,000 planned, 3,000,000 done and a rate of 0, the rest of
    // 12,000,000 gives "2.0".
    std::int64_t const remaining = std::int64_t(copySize) - std::int64_t(bytesDone);
    if (remaining <= 0)
        return "0.0";
    double const seconds =
        double(remaining) / double(bytesPerSecond ? bytesPerSecond : kAssumedBytesPerSecond);
    char text[64];
    std::snprintf(text, sizeof text, "%1.1f", seconds);
    return text;
}

bool MediaCopyStage::enoughFreeSpace(std::uint64_t freeBytes, std::uint64_t copySize) {
    // An exact fit is enough: copies of 2,000,000 bytes pass with 2,500,000 free.
    return freeBytes >= copySize + kDocumentBytes;
}

std::optional<std::uint64_t> MediaCopyStage::freeBytesAt(std::string const& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        return std::nullopt;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1,000 blocks of
    // 4,096 bytes are 4,096,000. Both are widened before the multiplication.
    return std::uint64_t(info.f_bavail) * std::uint64_t(info.f_frsize);
}

void MediaCopyStage::cleanupTempMediaAfterSave(std::vector<Operation> const& operations,
                                               Settings const& settings) {
    // An empty string is found in every path, so without this return the folder of each copied
    // file would be deleted, wherever it lies.
    if (settings.temporaryMediaDir.empty())
        return;
    for (Operation const& operation : operations) {
        if (!operation.completed || operation.status != 0 ||
            operation.sourcePath.find(settings.temporaryMediaDir) == std::string::npos)
            continue;
        std::filesystem::path const folder = std::filesystem::path(operation.sourcePath).parent_path();
        // Never the temporary media folder itself, only the drop's own folder in it.
        if (folder.lexically_normal() == std::filesystem::path(settings.temporaryMediaDir).lexically_normal())
            continue;
        std::error_code ignored;
        // Takes the folder with everything in it, not just the copied file.
        std::filesystem::remove_all(folder, ignored);
    }
}

} // namespace VtEditor
