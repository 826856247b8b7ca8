#include "editor/core/project/ProjectReadAhead.h"

#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParser.h"
#include "editor/core/project/AppPackage.h"
#include "editor/core/project/ReadingMemory.h"
#include "medialib/parser/ChangedFileHandler.h"
#include "medialib/parser/MissingFileHandler.h"
#include "rendering/movie/MoviesOpenedAhead.h"
#include "vtlog/Log.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <pthread.h>

namespace VtEditor {

namespace fs = std::filesystem;

namespace {

// Thrown by the handlers below to end the reading at once.
struct OpeningHandlesIt {};

// Every medium the document names is where it says and as it was; one that is not needs the
// package's media list or the user, which opening brings in. The reading ends at the first such
// medium: the model would not be taken, and reading the rest of a large document for nothing
// would cost opening the time until then and leave the memory of a whole model in this thread's
// heap, where opening's own reading on the main thread cannot use it.
class NoticingHandlers : public VtMediaLib::MissingFileHandler, public VtMediaLib::ChangedFileHandler {
public:
    std::string handleMissingFile(std::string const&) override { throw OpeningHandlesIt{}; }
    void handleUnreadableFile(std::string const&, std::string const&) override { throw OpeningHandlesIt{}; }
    bool handleChangedFile(std::string const&, VtMediaLib::MediaFileStats const*,
                           VtMediaLib::MediaFileStats const*) override {
        throw OpeningHandlesIt{};
    }
};

} // namespace

ProjectReadAhead* ProjectReadAhead::s_current = nullptr;

std::optional<ProjectReadAhead::FileStamp> ProjectReadAhead::FileStamp::of(std::string const& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool ProjectReadAhead::FileStamp::operator==(FileStamp const& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

ProjectReadAhead::ProjectReadAhead(std::string const& packagePath) : m_package(packageName(packagePath)) {
    s_current = this;
    ReadingMemory::keepFreed();
    m_reading = std::thread([this] {
        pthread_setname_np(pthread_self(), "ProjectRead");
        ReadingMemory::preferLargePages();
        read();
    });
}

ProjectReadAhead::~ProjectReadAhead() {
    if (s_current == this)
        s_current = nullptr;
    wait();
}

void ProjectReadAhead::wait() {
    if (m_reading.joinable())
        m_reading.join();
}

std::string ProjectReadAhead::packageName(std::string const& packagePath) {
    std::error_code error;
    fs::path const absolute = fs::absolute(packagePath, error);
    std::string name = (error ? fs::path(packagePath) : absolute).lexically_normal().string();
    if (!name.empty() && name.back() == '/')
        name.pop_back();
    return name;
}

void ProjectReadAhead::read() {
    fs::path const document = fs::path(m_package) / AppPackage::projectFileName;
    std::error_code error;
    // Autosaved changes are the user's to choose before anything is read.
    if (fs::exists(fs::path(m_package) / AppPackage::autoSaveFileName, error) || error)
        return;
    std::optional<FileStamp> const before = FileStamp::of(document.string());
    if (!before)
        return;
    NoticingHandlers handlers;
    std::shared_ptr<ZuMediaLib::ZuProject> project;
    try {
        std::ifstream stream(document, std::ios::binary);
        if (!stream)
            return;
        ZuMediaLib::ZuParser parser(&handlers, &handlers);
        parser.setPathPrefix(m_package);
        // Opening a project is no edit to undo, as when opening reads it.
        parser.setKeepsCommands(false);
        project = parser.parseProject(stream);
        // The window's render graph takes the movies opened here rather than opening them itself.
        if (project)
            VtRenderLib::MoviesOpenedAhead::openMoviesOf(*project);
    } catch (OpeningHandlesIt const&) {
        return;
    } catch (std::exception const& failed) {
        // Opening reads it again and says what is wrong.
        VtLog::debug("The project read ahead did not read: ", failed.what());
        return;
    } catch (...) {
        // Nothing may leave the thread; opening meets the same failure and reports it.
        VtLog::debug("The project read ahead did not read: an unknown error");
        return;
    }
    if (!project)
        return;
    m_stamp = before;
    m_project = std::move(project);
}

std::shared_ptr<ZuMediaLib::ZuProject> ProjectReadAhead::take(std::string const& packagePath) {
    ProjectReadAhead* const current = s_current;
    if (!current || current->m_package != packageName(packagePath))
        return nullptr;
    current->wait();
    s_current = nullptr;
    std::shared_ptr<ZuMediaLib::ZuProject> project = std::move(current->m_project);
    if (!project || !current->m_stamp)
        return nullptr;
    std::optional<FileStamp> const now =
        FileStamp::of((fs::path(current->m_package) / AppPackage::projectFileName).string());
    if (!now || !(*now == *current->m_stamp))
        return nullptr;
    return project;
}

} // namespace VtEditor
