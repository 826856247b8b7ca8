// A project named when the editor starts is read on a thread of its own while the main thread makes
// the application's delegate and its machinery, which takes as long as reading a thousand cuts. The
// model read is kept only where opening the package would make the same model without anyone's help:
// no autosaved changes beside the document, every medium where the document says and as it was, no
// error. Opening the package takes the model when its project file is still the one read, and reads
// it as always when there is none. Made, asked and destroyed on the main thread, after the media
// loaders the document may need (recordings, their side files, the screen codecs) are installed; the
// reading thread touches nothing else of the program's.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class ProjectReadAhead {
public:
    // Starts reading the saved document of the package, a path as the user gave it. Only one read
    // ahead is current at a time: the latest made.
    explicit ProjectReadAhead(std::string const& packagePath);
    // Waits for the reading to end and lets go of a model not taken.
    ~ProjectReadAhead();
    ProjectReadAhead(ProjectReadAhead const&) = delete;
    ProjectReadAhead& operator=(ProjectReadAhead const&) = delete;

    // Waits for the reading to end; taking the model waits too.
    void wait();
    // The model the current read ahead made of the package (its absolute path, as opening names it),
    // once, waiting for the reading while it goes on; null when there is none, the read kept nothing
    // or the project file is no longer the one read.
    static std::shared_ptr<ZuMediaLib::ZuProject> take(std::string const& packagePath);
    // The package's absolute, normal path without a trailing slash: the name opening gives it.
    static std::string packageName(std::string const& packagePath);

private:
    // Which file a path names and how it was when it was read: a file written again since has
    // another modification time, one put in its place another inode.
    struct FileStamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        struct timespec modified {};
        struct timespec changed {};

        static std::optional<FileStamp> of(std::string const& path);
        bool operator==(FileStamp const& other) const;
    };

    void read();

    std::string m_package;
    // Written by the reading thread only, read once it is joined.
    std::optional<FileStamp> m_stamp;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::thread m_reading;

    static ProjectReadAhead* s_current;
};

} // namespace VtEditor
