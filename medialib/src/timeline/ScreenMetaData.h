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
    virtual void setParameterFilename(std::string const& path) = 0;
    virtual void setParent(std::weak_ptr<const FileRepresentation> fileRepresentation,
                           std::weak_ptr<const Parametric> parent) = 0;

    // --- side-file names; some setters reload a stream that is already loaded ---
    virtual void setCaretLocation(std::string const& file) = 0;
    virtual void setCursorAction(std::string const& file) = 0;
    virtual void setCursorImagePath(std::string const& file) = 0;
    virtual void setCursorLocation(std::string const& file) = 0;
    virtual void setCursorOpacity(std::string const& file) = 0;
    virtual void setDirtyRects(std::string const& file) = 0;
    virtual void setKeyboardAction(std::string const& file) = 0;
    virtual void setRecordingRegion(std::string const& file) = 0;
    virtual void setTopmostWindowCoordinates(std::string const& file) = 0;
    virtual void setSlideTitles(std::string const& file) = 0;
    virtual void setSlideTexts(std::string const& file) = 0;
    virtual void setSlideComments(std::string const& file) = 0;

    virtual std::string const& caretLocationFilename() const = 0;
    virtual std::string const& cursorActionFilename() const = 0;
    virtual std::string const& cursorImagePathFilename() const = 0;
    virtual std::string const& cursorLocationFilename() const = 0;
    virtual std::string const& cursorOpacityFilename() const = 0;
    virtual std::string const& dirtyRectsFilename() const = 0;
    virtual std::string const& keyboardActionFilename() const = 0;
    virtual std::string const& recordingRegionFilename() const = 0;
    virtual std::string const& topmostWindowCoordinatesFilename() const = 0;
    virtual std::string const& slideTitlesFilename() const = 0;
    virtual std::string const& slideTextsFilename() const = 0;
    virtual std::string const& slideCommentsFilename() const = 0;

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
    virtual std::shared_ptr<Parameter<Rect<float>> const> caretLocation() const = 0;
    virtual std::shared_ptr<Parameter<int> const> cursorAction() const = 0;
    virtual std::shared_ptr<Parameter<std::string> const> cursorImagePath() const = 0;
    virtual std::shared_ptr<Parameter<Point> const> cursorLocation() const = 0;
    virtual std::shared_ptr<Parameter<double> const> cursorOpacity() const = 0;
    virtual std::shared_ptr<Parameter<RectList> const> dirtyRects() const = 0;
    virtual std::shared_ptr<Parameter<int> const> keyboardAction() const = 0;
    virtual std::shared_ptr<Parameter<Rect<float>> const> recordingRegion() const = 0;
    virtual std::shared_ptr<Parameter<Rect<float>> const> topmostWindowCoordinates() const = 0;
    virtual std::shared_ptr<Parameter<std::string> const> slideTitles() const = 0;
    virtual std::shared_ptr<Parameter<std::string> const> slideTexts() const = 0;
    virtual std::shared_ptr<Parameter<std::string> const> slideComments() const = 0;

    // Whether the five side files every recording has are named.
    virtual bool isValid() const = 0;
    // The size of the recording region used when the recording has no region file.
    virtual void setDefaultDimensions(int width, int height) = 0;
    virtual void setupSharedClone(std::shared_ptr<ScreenMetaData> clone) const = 0;

    ScreenMetaData* clone() const override = 0;

protected:
    ScreenMetaData() = default;
    ScreenMetaData(ScreenMetaData const&) : ThreadSafe(), XMLable(), Parametric(), Cloneable() {}
    ScreenMetaData& operator=(ScreenMetaData const&) = delete;

private:
    static ScreenMetaDataLoader* s_lazyLoader;
    static ScreenMetaDataFilenameSetter* s_filenameSetter;
};

} // namespace VtMediaLib
