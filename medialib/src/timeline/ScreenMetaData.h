// The side data of one screen recording (cursor, keyboard, caret, changed rectangles, windows,
// recording region, presentation slides) as twelve keyframed streams, each read from its side
// file on first use through the process-wide loader and kept from then on. Owned through a
// shared pointer by the clip's metadata attribute; used under the project's lock, which it
// exposes through mutex(); it takes no lock of its own beyond its stream caches.
#pragma once

#include "medialib/attributes/Cloneable.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/Parametric.h"

#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {

class FileRepresentation;
class ProjectEditRate;
class ScreenMetaDataLoader;
class ScreenMetaDataFilenameSetter;

class ScreenMetaData : public ThreadSafe, public XMLable, public Parametric, public Cloneable {
public:
    using RectList = std::list<Rect<float>>;

    // A new metadata object, owned by the caller (put it into a shared pointer at once). The first
    // form has no file owner: relative side-file names then cannot be resolved.
    static ScreenMetaData* create(std::weak_ptr<const ThreadSafe> threadSafe,
                                  std::weak_ptr<const ProjectEditRate> editRate,
                                  std::weak_ptr<const Parametric> parent);
    static ScreenMetaData* create(std::weak_ptr<const ThreadSafe> threadSafe,
                                  std::weak_ptr<const FileRepresentation> fileRepresentation,
                                  std::weak_ptr<const ProjectEditRate> editRate,
                                  std::weak_ptr<const Parametric> parent);

    // --- process-wide services (not owned; installed once at start-up) ---
    static void setLazyLoader(ScreenMetaDataLoader* loader);
    static ScreenMetaDataLoader* lazyLoader();
    static void setFilenameSetter(ScreenMetaDataFilenameSetter* setter);
    static ScreenMetaDataFilenameSetter* filenameSetter();

    ~ScreenMetaData() override = default;

    // Hands a side file to the stream that the file-name setter picks by its leaf name.
    virtual void setParameterFilename(const std::string& path) = 0;
    virtual void setParent(std::weak_ptr<const FileRepresentation> fileRepresentation,
                           std::weak_ptr<const Parametric> parent) = 0;

    // --- side-file names; some setters reload a stream that is already loaded ---
    virtual void setCaretLocation(const std::string& file) = 0;
    virtual void setCursorAction(const std::string& file) = 0;
    virtual void setCursorImagePath(const std::string& file) = 0;
    virtual void setCursorLocation(const std::string& file) = 0;
    virtual void setCursorOpacity(const std::string& file) = 0;
    virtual void setDirtyRects(const std::string& file) = 0;
    virtual void setKeyboardAction(const std::string& file) = 0;
    virtual void setRecordingRegion(const std::string& file) = 0;
    virtual void setTopmostWindowCoordinates(const std::string& file) = 0;
    virtual void setSlideTitles(const std::string& file) = 0;
    virtual void setSlideTexts(const std::string& file) = 0;
    virtual void setSlideComments(const std::string& file) = 0;

    virtual const std::string& caretLocationFilename() const = 0;
    virtual const std::string& cursorActionFilename() const = 0;
    virtual const std::string& cursorImagePathFilename() const = 0;
    virtual const std::string& cursorLocationFilename() const = 0;
    virtual const std::string& cursorOpacityFilename() const = 0;
    virtual const std::string& dirtyRectsFilename() const = 0;
    virtual const std::string& keyboardActionFilename() const = 0;
    virtual const std::string& recordingRegionFilename() const = 0;
    virtual const std::string& topmostWindowCoordinatesFilename() const = 0;
    virtual const std::string& slideTitlesFilename() const = 0;
    virtual const std::string& slideTextsFilename() const = 0;
    virtual const std::string& slideCommentsFilename() const = 0;

    // --- whether a stream's side file exists (asks the loader; needs one installed) ---
    virtual bool hasCaretLocation() const = 0;
    virtual bool hasCursorAction() const = 0;
    virtual bool hasCursorImagePath() const = 0;
    virtual bool hasCursorLocation() const = 0;
    virtual bool hasCursorOpacity() const = 0;
    virtual bool hasDirtyRects() const = 0;
    virtual bool hasKeyboardAction() const = 0;
    virtual bool hasRecordingRegion() const = 0;
    virtual bool hasTopmostWindowCoordinates() const = 0;
    virtual bool hasSlideTitles() const = 0;
    virtual bool hasSlideTexts() const = 0;
    virtual bool hasSlideComments() const = 0;

    // --- the streams: loaded on first use and cached; the cached parameter itself ---
    virtual std::shared_ptr<const Parameter<Rect<float>>> caretLocation() const = 0;
    virtual std::shared_ptr<const Parameter<int>> cursorAction() const = 0;
    virtual std::shared_ptr<const Parameter<std::string>> cursorImagePath() const = 0;
    virtual std::shared_ptr<const Parameter<Point>> cursorLocation() const = 0;
    virtual std::shared_ptr<const Parameter<double>> cursorOpacity() const = 0;
    virtual std::shared_ptr<const Parameter<RectList>> dirtyRects() const = 0;
    virtual std::shared_ptr<const Parameter<int>> keyboardAction() const = 0;
    virtual std::shared_ptr<const Parameter<Rect<float>>> recordingRegion() const = 0;
    virtual std::shared_ptr<const Parameter<Rect<float>>> topmostWindowCoordinates() const = 0;
    virtual std::shared_ptr<const Parameter<std::string>> slideTitles() const = 0;
    virtual std::shared_ptr<const Parameter<std::string>> slideTexts() const = 0;
    virtual std::shared_ptr<const Parameter<std::string>> slideComments() const = 0;

    // Whether the five side files every recording has are named.
    virtual bool isValid() const = 0;
    // The size of the recording region used when the recording has no region file.
    virtual void setDefaultDimensions(int width, int height) = 0;
    virtual void setupSharedClone(std::shared_ptr<ScreenMetaData> clone) const = 0;

    ScreenMetaData* clone() const override = 0;

protected:
    ScreenMetaData() = default;
    ScreenMetaData(const ScreenMetaData&) : ThreadSafe(), XMLable(), Parametric(), Cloneable() {}
    ScreenMetaData& operator=(const ScreenMetaData&) = delete;

private:
    static ScreenMetaDataLoader* s_lazyLoader;
    static ScreenMetaDataFilenameSetter* s_filenameSetter;
};

} // namespace VtMediaLib
