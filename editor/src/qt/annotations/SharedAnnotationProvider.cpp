/*
 * Keeps an in-memory list of annotation descriptors in step with a tree of folders on disk, one
 * folder per annotation type. The constructor seeds the user's tree and then loads it, so the list
 * is filled before a caller can ask for it. Reading goes from type number to type name to folder,
 * then through an extension filter to a descriptor for each matching entry. Changes touch the disk
 * first and the list second, and listeners hear after that. Adding ends in a full reload, while
 * deleting and restoring edit the list in place.
 */
#include "editor/qt/annotations/SharedAnnotationProvider.h"

#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace VtEditor {

namespace fs = std::filesystem;

namespace {

std::mutex& annotationProviderLock() {
    static std::mutex lock;
    return lock;
}

bool isAnnotationFolder(std::string const& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The user's data folder (XDG base directories).
fs::path annotationUserDataFolder() {
    // A variable that is set but empty counts as unset; without HOME too, the result is relative
    // to the working directory: ./.local/share.
    if (char const* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::path(data);
    char const* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share";
}

// The machine's data folder: the first of $XDG_DATA_DIRS, /usr/local/share by default.
fs::path annotationLocalDataFolder() {
    if (char const* dirs = std::getenv("XDG_DATA_DIRS"); dirs && *dirs) {
        std::string const list(dirs);
        // Without a colon find gives npos and substr takes the whole text. "/opt/share:/usr/share"
        // gives "/opt/share", while ":/usr/share" gives an empty first entry and so the default.
        std::string const first = list.substr(0, list.find(':'));
        if (!first.empty())
            return fs::path(first);
    }
    return fs::path("/usr/local/share");
}

std::string lowerAnnotationText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

SharedAnnotationProvider& SharedAnnotationProvider::sharedAnnotationProvider() {
    // The constructor runs with this lock held, and the mutex is not recursive, so nothing reached
    // from the constructor may ask for the shared provider.
    std::lock_guard<std::mutex> const lock(annotationProviderLock());
    // Never destroyed: the library lives until the process ends.
    static SharedAnnotationProvider* const instance = new SharedAnnotationProvider();
    return *instance;
}

SharedAnnotationProvider::SharedAnnotationProvider() {
    // The order matters: loading reads the user's folder alone, so on a first run it finds the
    // defaults only after they are copied.
    validateAnnotationsBinPath();
    loadAnnotations();
}

// Handing out a reference lets a program assign its own function for the whole process. It must
// stay callable, since the callers here invoke it without a check.
std::function<void()>& SharedAnnotationProvider::beeper() {
    static std::function<void()> beep = [] { QApplication::beep(); };
    return beep;
}

// --- folders -----------------------------------------------------------------------------------------------

std::string SharedAnnotationProvider::annotationsBinSubPath() {
    return (fs::path("Veltrano") / "AnnotationsBin").string();
}

std::string SharedAnnotationProvider::pathForAnnotationsBinInUserDomain() {
    return (annotationUserDataFolder() / annotationsBinSubPath()).string();
}

std::string SharedAnnotationProvider::pathForAnnotationsBinInLocalDomain() {
    return (annotationLocalDataFolder() / annotationsBinSubPath()).string();
}

std::string SharedAnnotationProvider::pathForAnnotationsBinInBundle() {
    return (VtBase::platform::resourcesDirectory() / "AnnotationsBin").string();
}

std::string SharedAnnotationProvider::pathForAnnotationsBinTemplatesInBundle() {
    return (VtBase::platform::resourcesDirectory() / "AnnotationsBinTemplates").string();
}

// The component must be relative, because joining an absolute path would replace the library
// folder instead of extending it.
std::string SharedAnnotationProvider::pathForAnnotationsBinComponent(std::string const& component) {
    return (fs::path(pathForAnnotationsBinInUserDomain()) / component).string();
}

// --- seeding and loading -----------------------------------------------------------------------------------

void SharedAnnotationProvider::validateAnnotationsBinPath() {
    std::string const user = pathForAnnotationsBinInUserDomain();
    // An existing folder is left alone even when empty, so defaults the user deleted do not come
    // back at the next start.
    if (isAnnotationFolder(user))
        return;
    std::error_code ignored;
    fs::create_directories(fs::path(user).parent_path(), ignored);
    std::string const local = pathForAnnotationsBinInLocalDomain();
    std::string const source = isAnnotationFolder(local) ? local : pathForAnnotationsBinInBundle();
    fs::copy(source, user, fs::copy_options::recursive, ignored);
}

void SharedAnnotationProvider::loadAnnotations() {
    // Views may still hold the old descriptors through their shared pointers, but after a reload
    // the list has new objects for the same files.
    m_annotations.clear();
    for (int type = AnnotationDescriptor::kFirstAnnotationAssetType;
         type <= AnnotationDescriptor::kLastAnnotationAssetType; ++type) {
        std::vector<AnnotationDescriptorPtr> const read = annotationsForType(type);
        m_annotations.insert(m_annotations.end(), read.begin(), read.end());
    }
}

void SharedAnnotationProvider::refreshAnnotations() {
    loadAnnotations();
    tellListenersToRefresh();
}

std::vector<AnnotationDescriptorPtr> SharedAnnotationProvider::annotationsForType(int type) const {
    std::optional<std::string> const name = AnnotationDescriptor::nameForType(type);
    if (!name)
        return {};
    return annotationsAtPath(pathForAnnotationsBinComponent(*name), type);
}

std::vector<AnnotationDescriptorPtr> SharedAnnotationProvider::defaultAnnotationsForType(int type) const {
    std::optional<std::string> const name = AnnotationDescriptor::nameForType(type);
    if (!name)
        return {};
    fs::path const local = fs::path(pathForAnnotationsBinInLocalDomain()) / *name;
    // The choice is made per type, unlike the seeding, which takes one source for the whole tree:
    // a machine folder that lacks this type still falls back to the built-in one.
    fs::path const folder =
        isAnnotationFolder(local.string()) ? local : fs::path(pathForAnnotationsBinInBundle()) / *name;
    return annotationsAtPath(folder.string(), type);
}

std::vector<AnnotationDescriptorPtr> SharedAnnotationProvider::annotationsAtPath(std::string const& folder,
                                                                                 int type) const {
    std::vector<AnnotationDescriptorPtr> found;
    std::optional<std::string> const extension = AnnotationDescriptor::extensionForType(type);
    if (!extension)
        return found;
    // path::extension() keeps its dot, so the wanted text gets one too; both sides are lowered
    // before they are compared.
    std::string const wanted = "." + lowerAnnotationText(*extension);
    std::error_code error;
    // With an error_code the iterator does not throw for a missing folder, which is an ordinary
    // case here: the type then has no annotations.
    fs::directory_iterator entries(folder, error);
    if (error)
        return found;
    for (fs::directory_entry const& entry : entries) {
        fs::path const name = entry.path().filename();
        if (lowerAnnotationText(name.extension().string()) != wanted)
            continue;
        // Null results are dropped here, and addAnnotation turns null away, because the searches
        // through the list dereference its entries without a check.
        if (AnnotationDescriptorPtr annotation =
                createAnnotationDescriptorAtPath((fs::path(folder) / name).string(), type))
            found.push_back(std::move(annotation));
    }
    return found;
}

AnnotationDescriptorPtr SharedAnnotationProvider::createAnnotationDescriptorAtPath(std::string const& path,
                                                                                   int type) const {
    if (type < AnnotationDescriptor::kFirstAnnotationAssetType ||
        type > AnnotationDescriptor::kLastAnnotationAssetType) {
        VtLog::error("SharedAnnotationProvider: internal error: annotation!=nil (type ", type, " for ", path,
                     ")");
        return nullptr;
    }
    return std::make_shared<VectorNodeAnnotationDescriptor>(type, path);
}

// --- changes -----------------------------------------------------------------------------------------------

bool SharedAnnotationProvider::doesAnnotationExist(AnnotationDescriptor const& annotation) const {
    return std::any_of(m_annotations.begin(), m_annotations.end(),
                       // The asked annotation compares: its drawing is looked at at its own time.
                       [&](AnnotationDescriptorPtr const& listed) { return annotation.isEqual(*listed); });
}

void SharedAnnotationProvider::addAnnotation(AnnotationDescriptorPtr const& annotation) {
    if (!annotation)
        return;
    if (doesAnnotationExist(*annotation)) {
        beeper()();
        return;
    }
    // A file that cannot be written is not reported: the reload below leaves it out of the list.
    annotation->writeToFilePath();
    m_annotations.push_back(annotation);
    // The loop runs over a copy, so a listener may add or remove listeners from its callback; one
    // removed meanwhile stays alive and is still called in this round.
    std::vector<std::shared_ptr<AnnotationProviderListenerProtocol>> const listeners = m_listeners;
    for (auto const& listener : listeners)
        listener->annotationAdded(annotation);
    // The reload replaces the entry appended above with a new descriptor for the file on disk, so
    // each listener hears annotationAdded first and refreshAnnotations after it.
    refreshAnnotations();
}

void SharedAnnotationProvider::deleteAnnotation(AnnotationDescriptorPtr const& annotation) {
    if (!annotation)
        return;
    // The Trash keeps what a stray key press deleted.
    QFile file(QString::fromStdString(annotation->filePath()));
    // The file goes first: if it cannot, the list and the listeners stay as they were.
    if (!file.moveToTrash()) {
        VtLog::warn("annotation ", annotation->filePath(),
                    " cannot go to the Trash: ", file.errorString().toStdString());
        beeper()();
        return;
    }
    // A caller may hold a descriptor from before a reload, which is no longer the listed object,
    // so a failed pointer search is followed by one on the file path.
    auto listed = std::find(m_annotations.begin(), m_annotations.end(), annotation);
    if (listed == m_annotations.end())
        listed = std::find_if(
            m_annotations.begin(), m_annotations.end(),
            [&](AnnotationDescriptorPtr const& held) { return held->filePath() == annotation->filePath(); });
    if (listed != m_annotations.end())
        m_annotations.erase(listed);
    std::vector<std::shared_ptr<AnnotationProviderListenerProtocol>> const listeners = m_listeners;
    for (auto const& listener : listeners)
        listener->annotationDeleted(annotation);
}

bool SharedAnnotationProvider::restoreDefaultsForAnnotationType(int type) {
    std::optional<std::string> const name = AnnotationDescriptor::nameForType(type);
    if (!name)
        return false;
    std::string const folder = pathForAnnotationsBinComponent(*name);
    // The user may have removed the type's folder; the copies need it.
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    bool allCopied = true;
    // Each restored default joins the list at once, so a second default equal to it is skipped as
    // already present. One failure does not stop the rest.
    for (AnnotationDescriptorPtr const& annotation : defaultAnnotationsForType(type)) {
        if (doesAnnotationExist(*annotation))
            continue;
        std::string error;
        if (!annotation->copyToPath(folder, &error)) {
            VtLog::error("the default annotation ", annotation->filePath(), " cannot be restored into ",
                         folder, ": ", error);
            allCopied = false;
            continue;
        }
        m_annotations.push_back(annotation);
    }
    tellListenersToRefresh();
    return allCopied;
}

// --- listeners ---------------------------------------------------------------------------------------------

void SharedAnnotationProvider::addListener(
    std::shared_ptr<AnnotationProviderListenerProtocol> const& listener) {
    // Nothing filters duplicates: a listener added twice is called twice in each round, and one
    // removeListener call drops both entries.
    if (listener)
        m_listeners.push_back(listener);
}

void SharedAnnotationProvider::removeListener(AnnotationProviderListenerProtocol const* listener) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [&](auto const& held) { return held.get() == listener; }),
                      m_listeners.end());
}

void SharedAnnotationProvider::tellListenersToRefresh() {
    std::vector<std::shared_ptr<AnnotationProviderListenerProtocol>> const listeners = m_listeners;
    for (auto const& listener : listeners)
        listener->refreshAnnotations();
}

} // namespace VtEditor
