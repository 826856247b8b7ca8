/*
 * Turns the side-file names of a screen recording into key-framed parameters, reading each file
 * when its stream is first asked for. An accessor looks in the stream's cache slot, then resolves
 * the name, checks the file, runs the loader and stores the result, so later calls return the same
 * object. Setters change a name and, for some streams, refill the object already handed out.
 * Copying carries over what is loaded, the project document receives names alone, and time
 * conversions go to the parent clip, which must still be alive. A lazy loader must be installed
 * before a stream is used.
 */
#include "medialib/timeline/ScreenMetaDataImpl.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/PathUtil.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/timeline/FileRepresentation.h"
#include "medialib/timeline/ScreenMetaDataFilenameSetter.h"
#include "medialib/timeline/ScreenMetaDataLoader.h"
#include "vtlog/Log.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace VtMediaLib {

namespace {

namespace fs = std::filesystem;

// A pointer to one of the loader's const read methods, taking path, parameter name, project lock
// and edit rate in that order. It lets one set of templates serve every value type: with T = int
// it can point to loadInts, with T = Point to loadPoints.
template <class T>
using LoadOperation = std::shared_ptr<Parameter<T>> (ScreenMetaDataLoader::*)(
    std::string const&, std::string const&, std::weak_ptr<const ThreadSafe>,
    std::weak_ptr<const ProjectEditRate>) const;

// Relative names are looked up beside the movie: only their leaf counts. Without a live file
// owner there is no folder to look in, and the empty path that results reads as a missing file.
std::string convertToAbsolute(std::weak_ptr<const FileRepresentation> const& fileOwner,
                              std::string const& name) {
    // An absolute name is used as it stands, so it works even when the file owner is gone.
    if (PathUtil::isAbsolutePath(name))
        return name;
    // The strong pointer keeps the owner alive while its file name is read.
    const std::shared_ptr<const FileRepresentation> owner = fileOwner.lock();
    if (!owner)
        return std::string();
    // The container may be a movie file or a folder. For "/clips/movie.mov" the base becomes
    // "/clips", so "old/cursor.dat" resolves to "/clips/cursor.dat"; if "/clips/rec" is itself a
    // folder, the result is "/clips/rec/cursor.dat".
    fs::path base(owner->containerFileName());
    // The overload with an error code does not throw: a container that is missing or cannot be
    // examined counts as a file, and its parent folder is used.
    std::error_code error;
    if (!fs::is_directory(base, error))
        base = base.parent_path();
    const fs::path leaf = fs::path(name).filename();
    // An empty name, or one ending in a slash, has no leaf and yields the folder itself rather
    // than an empty path.
    if (leaf.empty())
        return base.string();
    return (base / leaf).string();
}

// A missing loader is a set-up error, not a bad file, so the callers run this check outside their
// try blocks: the exception reaches the user of the stream and no empty parameter is cached for
// it.
void assertLazyLoader(ScreenMetaDataLoader const* loader) {
    if (!loader)
        throw VtMediaLibException("attempting to lazy load screen meta data without a loader.");
}

// Expects a path that is already resolved. The exception is caught in loadOrReturn and reload,
// which log it again with the stream's name, so one missing file leaves both a warning with the
// path and an error with the stream.
void assertValidFilePath(ScreenMetaDataLoader const* loader, std::string const& path) {
    if (path.empty() || !loader->fileExists(path)) {
        VtLog::warn("filename ", path, " doesn't exist");
        throw VtMediaLibException("ScreenMetaDataImpl: Trying to load an invalid file path");
    }
}

// Asks about the file alone and never loads it. The name is tested before it is resolved, because
// an empty name with a live owner resolves to the movie's folder, which could pass for a data
// file.
bool hasDataFile(ScreenMetaDataLoader const* loader, std::weak_ptr<const FileRepresentation> const& fileOwner,
                 std::string const& name) {
    if (name.empty())
        return false;
    const std::string path = convertToAbsolute(fileOwner, name);
    return !path.empty() && loader->fileExists(path);
}

// Gives a stream without usable data a real object, so that accessors need not return null.
// recordingRegion() also starts from one and adds its single key frame.
template <class T>
std::shared_ptr<Parameter<T>> emptyStepParameter(std::weak_ptr<const ThreadSafe> const& threadSafe,
                                                 std::string const& name) {
    return std::make_shared<LeftParameter<T>>(threadSafe, name, nullptr);
}

// The read step shared by first load and reload: resolve, check, then call the loader. It either
// returns a parameter or throws, and it touches no cache slot, so the caller decides what a
// failure means for the stream.
template <class T>
std::shared_ptr<Parameter<T>> readStream(ScreenMetaDataLoader const* loader, LoadOperation<T> operation,
                                         std::weak_ptr<const FileRepresentation> const& fileOwner,
                                         std::string const& name, std::string const& file,
                                         std::weak_ptr<const ProjectEditRate> const& editRate,
                                         std::weak_ptr<const ThreadSafe> const& threadSafe) {
    const std::string path = convertToAbsolute(fileOwner, file);
    assertValidFilePath(loader, path);
    std::shared_ptr<Parameter<T>> loaded = (loader->*operation)(path, name, threadSafe, editRate);
    if (!loaded) // a loader that breaks its promise is a failed read, not a stream that looks unloaded
        throw VtMediaLibException("ScreenMetaDataImpl: the loader returned no parameter");
    return loaded;
}

// Writes the message and the stream's parameter name joined by a colon, which tells apart streams
// that fail with the same text.
void reportFailure(std::exception const& error, std::string const& name) {
    VtLog::error(error.what(), ":", name);
}

// Stores `candidate` unless another thread filled the slot first; returns what the slot holds.
template <class T>
std::shared_ptr<Parameter<T>> storeFirst(std::mutex& cacheMutex, std::shared_ptr<Parameter<T>>* cache,
                                         std::shared_ptr<Parameter<T>> candidate) {
    // If threads A and B both load the cursor locations and A arrives first, B's candidate is
    // dropped and B returns A's object. Everyone must share one object, since a later reload
    // changes that object in place.
    std::lock_guard<std::mutex> guard(cacheMutex);
    if (!*cache)
        *cache = std::move(candidate);
    return *cache;
}

// Returns a copy of the pointer made under the lock, so the parameter stays alive for the caller
// even if a failed reload replaces the slot right afterwards. The lock covers the slot, not the
// key frames inside the parameter.
template <class T>
std::shared_ptr<Parameter<T>> cached(std::mutex& cacheMutex, std::shared_ptr<Parameter<T>> const* cache) {
    std::lock_guard<std::mutex> guard(cacheMutex);
    return *cache;
}

// A failure is cached like a success, so a missing file costs one check, not one per frame.
template <class T>
std::shared_ptr<Parameter<T>> loadOrReturn(ScreenMetaDataLoader const* loader, LoadOperation<T> operation,
                                           std::weak_ptr<const FileRepresentation> const& fileOwner,
                                           std::mutex& cacheMutex, std::shared_ptr<Parameter<T>>* cache,
                                           std::string const& name, std::string const& file,
                                           std::weak_ptr<const ProjectEditRate> const& editRate,
                                           std::weak_ptr<const ThreadSafe> const& threadSafe) {
    assertLazyLoader(loader);
    // Once the slot is filled, the file name and the other arguments no longer matter.
    if (std::shared_ptr<Parameter<T>> present = cached(cacheMutex, cache))
        return present;
    std::shared_ptr<Parameter<T>> result;
    try {
        // The read runs without the cache lock, so a slow file does not hold up threads that use
        // other streams.
        result = readStream(loader, operation, fileOwner, name, file, editRate, threadSafe);
    } catch (std::exception const& error) {
        reportFailure(error, name);
        result = emptyStepParameter<T>(threadSafe, name);
    }
    // The slot may have been filled during the read, so the value to return is the one from the
    // slot, not the local result.
    return storeFirst(cacheMutex, cache, std::move(result));
}

// Times are collected first, so that the walk does not run over a map that changes under it.
template <class T> void removeAllKeyFrames(std::shared_ptr<Parameter<T>> const& parameter) {
    std::vector<RationalTime> times;
    // With key frames at 0, 2 and 5 the count is 3 and the loop collects exactly those times; the
    // step taken after 5 is computed but not used. With no key frames the loop does not run and
    // the first time is ignored.
    int const count = parameter->numKeyFrames();
    times.reserve(static_cast<std::size_t>(count));
    RationalTime t = parameter->firstKeyFrameTime();
    for (int i = 0; i < count; ++i) {
        times.push_back(t);
        t = parameter->nextKeyFrameTime(t);
    }
    for (RationalTime const& time : times)
        parameter->removeKeyFrame(time);
}

// Makes the destination hold the source's times and values, keeping nothing of its own. The two
// must be different objects: the destination is emptied first, so copying a parameter onto itself
// would lose its data.
template <class T>
void copyKeyFrames(std::shared_ptr<Parameter<T>> const& destination,
                   std::shared_ptr<Parameter<T>> const& source) {
    removeAllKeyFrames(destination);
    RationalTime t = source->firstKeyFrameTime();
    // Counting the key frames ends the walk, so it does not depend on what nextKeyFrameTime
    // returns after the last one.
    int const count = source->numKeyFrames();
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<KeyFrame<T>> keyframe = source->keyframeAtTime(t);
        destination->addKeyFrame(keyframe->time(), keyframe->value(), RationalTime(0));
        t = source->nextKeyFrameTime(t);
    }
}

// Reloading keeps the cached object and replaces its keyframes, so that everyone holding it (the
// clip's edit layers, renderers) sees the new data. A failure gives the stream a new, empty object.
template <class T>
std::shared_ptr<Parameter<T>> reload(ScreenMetaDataLoader const* loader, LoadOperation<T> operation,
                                     std::weak_ptr<const FileRepresentation> const& fileOwner,
                                     std::mutex& cacheMutex, std::shared_ptr<Parameter<T>>* cache,
                                     std::string const& name, std::string const& file,
                                     std::weak_ptr<const ProjectEditRate> const& editRate,
                                     std::weak_ptr<const ThreadSafe> const& threadSafe) {
    assertLazyLoader(loader);
    // The slot must already be filled, because the copy below writes into this object. The
    // reloading setters test that first, and a filled slot is never set back to null.
    const std::shared_ptr<Parameter<T>> present = cached(cacheMutex, cache);
    try {
        // The new file is read completely into a separate parameter before the old one is touched,
        // so a missing or unreadable file leaves the key frames of the shared object as they were.
        const std::shared_ptr<Parameter<T>> loaded =
            readStream(loader, operation, fileOwner, name, file, editRate, threadSafe);
        copyKeyFrames(present, loaded);
        return present;
    } catch (std::exception const& error) {
        reportFailure(error, name);
        // Those who already hold the old object keep it with its old data and are not reached by
        // later reloads, which refill the substitute. They have to ask the accessor again to
        // follow the stream.
        std::shared_ptr<Parameter<T>> substitute = emptyStepParameter<T>(threadSafe, name);
        std::lock_guard<std::mutex> guard(cacheMutex);
        *cache = substitute;
        return substitute;
    }
}

// Null stands for "not loaded yet" and is passed on as null, so copying metadata does not trigger
// file reads.
template <class T>
std::shared_ptr<Parameter<T>> deepCopyIfLoaded(std::shared_ptr<Parameter<T>> const& parameter) {
    if (!parameter)
        return {};
    return sharedClone(parameter);
}

// The path is first adapted by the options and then escaped, so that characters brought in by the
// adaptation are escaped too. The parameter name is written as it is and must therefore need no
// XML escaping, as holds for the literals passed here.
void printParameterFile(XMLOptions& options, std::string const& filename, char const* paramName) {
    std::ostream& out = options.outStream();
    out << "<ParameterFile filename=\"" << xml_representation(options.modifyPath(filename))
        << "\" paramName=\"" << paramName << "\"/>\n";
    out.flush();
}

void printLazyLoadParameter(std::string const& filename, char const* paramName, XMLOptions& options,
                            int indent) {
    writeXMLIndent(options.outStream(), indent);
    printParameterFile(options, filename, paramName);
}

} // namespace

// --- creation ---

ScreenMetaData* ScreenMetaData::create(std::weak_ptr<const ThreadSafe> threadSafe,
                                       std::weak_ptr<const ProjectEditRate> editRate,
                                       std::weak_ptr<const Parametric> parent) {
    // Without a file owner, relative side-file names resolve to an empty path and count as missing
    // until setParent supplies one; absolute names work at once. The caller owns the returned
    // object.
    return new ScreenMetaDataImpl(std::move(threadSafe), std::weak_ptr<const FileRepresentation>(),
                                  std::move(editRate), std::move(parent));
}

ScreenMetaData* ScreenMetaData::create(std::weak_ptr<const ThreadSafe> threadSafe,
                                       std::weak_ptr<const FileRepresentation> fileRepresentation,
                                       std::weak_ptr<const ProjectEditRate> editRate,
                                       std::weak_ptr<const Parametric> parent) {
    return new ScreenMetaDataImpl(std::move(threadSafe), std::move(fileRepresentation), std::move(editRate),
                                  std::move(parent));
}

ScreenMetaDataImpl::ScreenMetaDataImpl(std::weak_ptr<const ThreadSafe> threadSafe,
                                       std::weak_ptr<const FileRepresentation> fileRepresentation,
                                       std::weak_ptr<const ProjectEditRate> editRate,
                                       std::weak_ptr<const Parametric> parent)
    : m_threadSafe(std::move(threadSafe)), m_fileRepresentation(std::move(fileRepresentation)),
      m_parametric(std::move(parent)), m_editRate(std::move(editRate)) {
    // The setter receives a pointer to this object and may call its methods, so it runs after all
    // members are initialised. Without a setter the file names stay empty.
    if (ScreenMetaDataFilenameSetter* setter = filenameSetter())
        setter->initScreenMetaData(this);
}

// Copies the names instead of asking the filename setter again, so names changed since
// construction survive. The copy gets a cache mutex of its own and points to the same parent and
// file owner until setParent is called on it.
ScreenMetaDataImpl::ScreenMetaDataImpl(ScreenMetaDataImpl const& other)
    : ScreenMetaData(other), m_threadSafe(other.m_threadSafe),
      m_fileRepresentation(other.m_fileRepresentation), m_parametric(other.m_parametric),
      m_caretLocationFilename(other.m_caretLocationFilename),
      m_cursorActionFilename(other.m_cursorActionFilename),
      m_cursorImagePathFilename(other.m_cursorImagePathFilename),
      m_cursorLocationFilename(other.m_cursorLocationFilename),
      m_cursorOpacityFilename(other.m_cursorOpacityFilename),
      m_dirtyRectsFilename(other.m_dirtyRectsFilename),
      m_keyboardActionFilename(other.m_keyboardActionFilename),
      m_recordingRegionFilename(other.m_recordingRegionFilename),
      m_topmostWindowCoordinatesFilename(other.m_topmostWindowCoordinatesFilename),
      m_slideTitlesFilename(other.m_slideTitlesFilename), m_slideTextsFilename(other.m_slideTextsFilename),
      m_slideCommentsFilename(other.m_slideCommentsFilename), m_editRate(other.m_editRate),
      m_defaultWidth(other.m_defaultWidth), m_defaultHeight(other.m_defaultHeight) {
    // Under the lock just the twelve pointers are copied, which gives one consistent view of the
    // slots. The deep copies run after the unlock, so other threads can reach the original's
    // streams meanwhile, and the local pointers keep the parameters alive until they are cloned.
    std::unique_lock<std::mutex> guard(other.m_cacheMutex);
    auto const caretLocation = other.m_caretLocation;
    auto const cursorAction = other.m_cursorAction;
    auto const cursorImagePath = other.m_cursorImagePath;
    auto const cursorLocation = other.m_cursorLocation;
    auto const cursorOpacity = other.m_cursorOpacity;
    auto const dirtyRects = other.m_dirtyRects;
    auto const keyboardAction = other.m_keyboardAction;
    auto const recordingRegion = other.m_recordingRegion;
    auto const topmostWindowCoordinates = other.m_topmostWindowCoordinates;
    auto const slideTitles = other.m_slideTitles;
    auto const slideTexts = other.m_slideTexts;
    auto const slideComments = other.m_slideComments;
    guard.unlock();
    m_caretLocation = deepCopyIfLoaded(caretLocation);
    m_cursorAction = deepCopyIfLoaded(cursorAction);
    m_cursorImagePath = deepCopyIfLoaded(cursorImagePath);
    m_cursorLocation = deepCopyIfLoaded(cursorLocation);
    m_cursorOpacity = deepCopyIfLoaded(cursorOpacity);
    m_dirtyRects = deepCopyIfLoaded(dirtyRects);
    m_keyboardAction = deepCopyIfLoaded(keyboardAction);
    m_recordingRegion = deepCopyIfLoaded(recordingRegion);
    m_topmostWindowCoordinates = deepCopyIfLoaded(topmostWindowCoordinates);
    m_slideTitles = deepCopyIfLoaded(slideTitles);
    m_slideTexts = deepCopyIfLoaded(slideTexts);
    m_slideComments = deepCopyIfLoaded(slideComments);
}

ScreenMetaDataImpl::~ScreenMetaDataImpl() = default;

ScreenMetaDataImpl* ScreenMetaDataImpl::clone() const {
    return new ScreenMetaDataImpl(*this);
}

// Nothing remains to be done here: the copy constructor has already taken over names, links and
// loaded streams.
void ScreenMetaDataImpl::setupSharedClone(std::shared_ptr<ScreenMetaData> clone) const {
    (void)clone;
}

// The project lock belongs to another object that is held weakly, so a call after that object has
// gone throws instead of returning a reference.
ReadWriteMutex& ScreenMetaDataImpl::mutex() const {
    const std::shared_ptr<const ThreadSafe> owner = m_threadSafe.lock();
    if (!owner)
        throw DanglingWeakPtrException<const ThreadSafe>(m_threadSafe);
    return owner->mutex();
}

// Leaves it to the filename setter to work out which stream the path belongs to. Without a setter
// the path is ignored.
void ScreenMetaDataImpl::setParameterFilename(std::string const& path) {
    if (ScreenMetaDataFilenameSetter* setter = filenameSetter())
        setter->setScreenMetaData(this, path);
}

// Names and loaded streams stay as they are. A relative name is looked up in the new owner's
// folder from the next check or load on, but a stream already in its slot is not read again
// because of the move.
void ScreenMetaDataImpl::setParent(std::weak_ptr<const FileRepresentation> fileRepresentation,
                                   std::weak_ptr<const Parametric> parent) {
    m_fileRepresentation = std::move(fileRepresentation);
    m_parametric = std::move(parent);
}

// The size is used when recordingRegion() builds its default, so it has to be set before the first
// call of that method; a region already cached keeps the old size.
void ScreenMetaDataImpl::setDefaultDimensions(int width, int height) {
    m_defaultWidth = width;
    m_defaultHeight = height;
}

// Checks that the five names are set, not that their files exist; the has... methods answer that.
// Caret, cursor opacity, keyboard, region and slide names may be empty in valid metadata.
bool ScreenMetaDataImpl::isValid() const {
    return !m_topmostWindowCoordinatesFilename.empty() && !m_cursorLocationFilename.empty() &&
           !m_cursorActionFilename.empty() && !m_cursorImagePathFilename.empty() &&
           !m_dirtyRectsFilename.empty();
}

// --- the streams ---
//
// The accessor, file-name getter, presence test and setter of each stream are alike but for the
// stream's members, parameter name and loader operation.

#define VT_STREAM_COMMON(Name, name, Type, paramName, operation)                                             \
    std::string const& ScreenMetaDataImpl::name##Filename() const {                                          \
        return m_##name##Filename;                                                                           \
    }                                                                                                        \
    bool ScreenMetaDataImpl::has##Name() const {                                                             \
        assertLazyLoader(lazyLoader());                                                                      \
        return hasDataFile(lazyLoader(), m_fileRepresentation, name##Filename());                            \
    }

// Adds the caching accessor to the common part. The recording region takes the common part alone,
// because its accessor and setter are written out below with different rules for missing and
// unreadable files.
#define VT_LAZY_STREAM(Name, name, Type, paramName, operation)                                               \
    VT_STREAM_COMMON(Name, name, Type, paramName, operation)                                                 \
    std::shared_ptr<Parameter<Type> const> ScreenMetaDataImpl::name() const {                                \
        return loadOrReturn<Type>(lazyLoader(), &ScreenMetaDataLoader::operation, m_fileRepresentation,      \
                                  m_cacheMutex, &m_##name, paramName, m_##name##Filename, m_editRate,        \
                                  m_threadSafe);                                                             \
    }

// The new name counts only for a stream not loaded yet.
#define VT_KEEPING_STREAM(Name, name, Type, paramName, operation)                                            \
    VT_LAZY_STREAM(Name, name, Type, paramName, operation)                                                   \
    void ScreenMetaDataImpl::set##Name(std::string const& file) {                                            \
        m_##name##Filename = file;                                                                           \
    }

// A loaded stream is read again from its new file.
#define VT_RELOADING_STREAM(Name, name, Type, paramName, operation)                                          \
    VT_LAZY_STREAM(Name, name, Type, paramName, operation)                                                   \
    void ScreenMetaDataImpl::set##Name(std::string const& file) {                                            \
        m_##name##Filename = file;                                                                           \
        if (cached(m_cacheMutex, &m_##name))                                                                 \
            reload<Type>(lazyLoader(), &ScreenMetaDataLoader::operation, m_fileRepresentation, m_cacheMutex, \
                         &m_##name, paramName, m_##name##Filename, m_editRate, m_threadSafe);                \
    }

// Each row gives the method stem, the member stem, the value type, the parameter name and the
// loader method. The type must match what the loader method returns, or the member pointer does
// not convert. The parameter name goes to the loader and also names the empty substitute; for
// cursor opacity it differs from the member's stem.
VT_KEEPING_STREAM(CaretLocation, caretLocation, Rect<float>, "caretLocation", loadRects)
VT_RELOADING_STREAM(CursorAction, cursorAction, int, "cursorAction", loadInts)
VT_RELOADING_STREAM(CursorImagePath, cursorImagePath, std::string, "cursorImagePath", loadCursorImagePaths)
VT_RELOADING_STREAM(CursorLocation, cursorLocation, Point, "cursorLocation", loadPoints)
VT_RELOADING_STREAM(CursorOpacity, cursorOpacity, double, "recordedCursorOpacity", loadCursorOpacity)
VT_RELOADING_STREAM(DirtyRects, dirtyRects, ScreenMetaData::RectList, "dirtyRects", loadRectCollection)
VT_KEEPING_STREAM(KeyboardAction, keyboardAction, int, "keyboardAction", loadInts)
VT_STREAM_COMMON(RecordingRegion, recordingRegion, Rect<float>, "recordingRegion", loadRects)
VT_RELOADING_STREAM(TopmostWindowCoordinates, topmostWindowCoordinates, Rect<float>,
                    "topmostWindowCoordinates", loadRects)
VT_KEEPING_STREAM(SlideTitles, slideTitles, std::string, "slideTitles", loadStrings)
VT_KEEPING_STREAM(SlideTexts, slideTexts, std::string, "slideTexts", loadStrings)
VT_KEEPING_STREAM(SlideComments, slideComments, std::string, "slideComments", loadStrings)

#undef VT_RELOADING_STREAM
#undef VT_KEEPING_STREAM
#undef VT_LAZY_STREAM
#undef VT_STREAM_COMMON

void ScreenMetaDataImpl::setRecordingRegion(std::string const& file) {
    // Only the name changes. Once recordingRegion() has cached a region, whether read or default,
    // that region stays in use.
    m_recordingRegionFilename = file;
}

// Without a region file the whole picture is the region. A file that exists but cannot be read is
// reported to the caller and tried again next time.
std::shared_ptr<Parameter<Rect<float>> const> ScreenMetaDataImpl::recordingRegion() const {
    ScreenMetaDataLoader const* loader = lazyLoader();
    assertLazyLoader(loader);
    // The default region is cached as well, so a region file that appears after the first call is
    // not picked up.
    if (std::shared_ptr<Parameter<Rect<float>>> present = cached(m_cacheMutex, &m_recordingRegion))
        return present;
    const std::string path = convertToAbsolute(m_fileRepresentation, m_recordingRegionFilename);
    std::error_code error;
    std::shared_ptr<Parameter<Rect<float>>> region;
    // An unset name or a missing file is a normal case here and logs nothing, unlike in the other
    // streams. If the existence check itself fails, the overload with an error code returns false
    // and the default is used.
    if (!m_recordingRegionFilename.empty() && !path.empty() && fs::exists(path, error)) {
        // There is no catch around the read: an exception leaves before anything is stored, so the
        // slot stays empty and the next call reads the file again.
        region = loader->loadRects(path, "recordingRegion", m_threadSafe, m_editRate);
        if (!region)
            throw VtMediaLibException("ScreenMetaDataImpl: the loader returned no parameter");
    } else {
        region = emptyStepParameter<Rect<float>>(m_threadSafe, "recordingRegion");
        // One key frame at time 0 holds the whole picture: after setDefaultDimensions(1920, 1080)
        // its value is Rect(0, 0, 1920, 1080).
        region->addKeyFrame(
            RationalTime(0),
            Rect<float>(0.0f, 0.0f, static_cast<float>(m_defaultWidth), static_cast<float>(m_defaultHeight)),
            RationalTime(0));
    }
    return storeFirst(m_cacheMutex, &m_recordingRegion, std::move(region));
}

// --- project document ---

void ScreenMetaDataImpl::xmlName(XMLOptions& options) const {
    options.outStream() << "ScreenMetaData";
}

void ScreenMetaDataImpl::xmlAttributes(XMLOptions& options) const {
    (void)options;
}

// Caret and recorded cursor opacity are never written: the reader finds them again by their names.
void ScreenMetaDataImpl::xmlBody(XMLOptions& options, int indent) const {
    // These six elements are written even when their names are empty, whereas slide and keyboard
    // elements appear only when a name is set. The paramName literals are part of the document
    // format, so changing one affects projects already saved.
    printLazyLoadParameter(m_topmostWindowCoordinatesFilename, "topmostWindowCoordinates", options, indent);
    printLazyLoadParameter(m_cursorLocationFilename, "cursorLocation", options, indent);
    printLazyLoadParameter(m_cursorActionFilename, "cursorAction", options, indent);
    printLazyLoadParameter(m_cursorImagePathFilename, "cursorImagePath", options, indent);
    printLazyLoadParameter(m_dirtyRectsFilename, "dirtyRects", options, indent);
    printLazyLoadParameter(m_recordingRegionFilename, "recordingRegion", options, indent);
    if (!m_slideTitlesFilename.empty())
        printLazyLoadParameter(m_slideTitlesFilename, "slideTitles", options, indent);
    if (!m_slideTextsFilename.empty())
        printLazyLoadParameter(m_slideTextsFilename, "slideTexts", options, indent);
    if (!m_slideCommentsFilename.empty())
        printLazyLoadParameter(m_slideCommentsFilename, "slideComments", options, indent);
    if (!m_keyboardActionFilename.empty())
        printLazyLoadParameter(m_keyboardActionFilename, "keyboardAction", options, indent);
}

// --- times ---

std::shared_ptr<const Parametric> ScreenMetaDataImpl::parentParametric() const {
    // The parent clip is held weakly. The strong pointer returned here keeps it alive until the
    // caller's conversion is finished, and a parent that has gone raises an exception instead of
    // giving a wrong time.
    std::shared_ptr<const Parametric> parent = m_parametric.lock();
    if (!parent)
        throw VtMediaLibException("ScreenMetaDataImpl: parentParametric is NULL");
    return parent;
}

// The parameter is handed on with the time, so the parent decides how the two relate; nothing is
// added for the side files.
RationalTime ScreenMetaDataImpl::toParameterTime(ParameterPtr p, SafeRational t) const {
    return parentParametric()->toParameterTime(std::move(p), t);
}

SafeRational ScreenMetaDataImpl::fromParameterTime(ParameterPtr p, RationalTime t) const {
    return parentParametric()->fromParameterTime(std::move(p), t);
}

SafeRational ScreenMetaDataImpl::fromGlobalToParametricTime(SafeRational t) const {
    return parentParametric()->fromGlobalToParametricTime(t);
}

// Applies no clipping of its own: the result is the same as that of fromGlobalToParametricTime.
SafeRational ScreenMetaDataImpl::clippingFromGlobalToParametricTime(SafeRational t) const {
    return fromGlobalToParametricTime(t);
}

// A constant factor of one, in keeping with the conversions above, which pass the parent's times
// on unscaled.
SafeRational ScreenMetaDataImpl::rationalScalar() const {
    return SafeRational(1);
}

// --- parameters: the streams whose files exist, in stream order ---

std::unique_ptr<Parametric::ParameterList> ScreenMetaDataImpl::parameterVector() const {
    // Each presence test comes before its accessor, because asking a stream without a file would
    // log an error and cache an empty parameter. The tests look at the files on every call, even
    // for loaded streams. If just the cursor action and dirty rectangle files exist, the list
    // holds those two in that order. A file that exists but cannot be read still contributes its
    // empty substitute.
    auto list = std::make_unique<ParameterList>(m_threadSafe);
    if (hasCaretLocation())
        list->push_back(caretLocation());
    if (hasCursorAction())
        list->push_back(cursorAction());
    if (hasCursorImagePath())
        list->push_back(cursorImagePath());
    if (hasCursorLocation())
        list->push_back(cursorLocation());
    if (hasCursorOpacity())
        list->push_back(cursorOpacity());
    if (hasDirtyRects())
        list->push_back(dirtyRects());
    if (hasKeyboardAction())
        list->push_back(keyboardAction());
    // The default region is left out, since this asks for a file. If the file exists but cannot be
    // read, the exception from recordingRegion() ends the whole call.
    if (hasRecordingRegion())
        list->push_back(recordingRegion());
    if (hasTopmostWindowCoordinates())
        list->push_back(topmostWindowCoordinates());
    if (hasSlideTitles())
        list->push_back(slideTitles());
    if (hasSlideTexts())
        list->push_back(slideTexts());
    if (hasSlideComments())
        list->push_back(slideComments());
    return list;
}

// Builds the full list just to count it, so the first call can read every existing side file and
// can throw as parameterVector() does. Code that needs both the count and the streams should take
// the list once and use its size.
int ScreenMetaDataImpl::numParameters() const {
    return static_cast<int>(parameterVector()->size());
}

} // namespace VtMediaLib
