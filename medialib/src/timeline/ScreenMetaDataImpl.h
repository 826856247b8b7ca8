// The one implementation of ScreenMetaData: twelve side-file names and twelve stream caches,
// the links to the project lock, the movie clip whose folder holds the side files and the clip
// whose time the streams are in. Made by ScreenMetaData::create; owned like its interface.
// A small mutex of its own guards the cache slots, so that several reading threads may use the
// streams at once; it is never held while a loader or the file owner runs.
#pragma once

#include "medialib/timeline/ScreenMetaData.h"

#include <mutex>

namespace VtMediaLib {

class ScreenMetaDataImpl : public ScreenMetaData {
public:
    ScreenMetaDataImpl(std::weak_ptr<const ThreadSafe> threadSafe,
                       std::weak_ptr<const FileRepresentation> fileRepresentation,
                       std::weak_ptr<const ProjectEditRate> editRate, std::weak_ptr<const Parametric> parent);
    // Same names and links; loaded streams are deep-copied, unloaded ones stay unloaded.
    ScreenMetaDataImpl(ScreenMetaDataImpl const& other);
    ~ScreenMetaDataImpl() override;

    ReadWriteMutex& mutex() const override;

    void setParameterFilename(std::string const& path) override;
    void setParent(std::weak_ptr<const FileRepresentation> fileRepresentation,
                   std::weak_ptr<const Parametric> parent) override;

    void setCaretLocation(std::string const& file) override;
    void setCursorAction(std::string const& file) override;
    void setCursorImagePath(std::string const& file) override;
    void setCursorLocation(std::string const& file) override;
    void setCursorOpacity(std::string const& file) override;
    void setDirtyRects(std::string const& file) override;
    void setKeyboardAction(std::string const& file) override;
    void setRecordingRegion(std::string const& file) override;
    void setTopmostWindowCoordinates(std::string const& file) override;
    void setSlideTitles(std::string const& file) override;
    void setSlideTexts(std::string const& file) override;
    void setSlideComments(std::string const& file) override;

    std::string const& caretLocationFilename() const override;
    std::string const& cursorActionFilename() const override;
    std::string const& cursorImagePathFilename() const override;
    std::string const& cursorLocationFilename() const override;
    std::string const& cursorOpacityFilename() const override;
    std::string const& dirtyRectsFilename() const override;
    std::string const& keyboardActionFilename() const override;
    std::string const& recordingRegionFilename() const override;
    std::string const& topmostWindowCoordinatesFilename() const override;
    std::string const& slideTitlesFilename() const override;
    std::string const& slideTextsFilename() const override;
    std::string const& slideCommentsFilename() const override;

    bool hasCaretLocation() const override;
    bool hasCursorAction() const override;
    bool hasCursorImagePath() const override;
    bool hasCursorLocation() const override;
    bool hasCursorOpacity() const override;
    bool hasDirtyRects() const override;
    bool hasKeyboardAction() const override;
    bool hasRecordingRegion() const override;
    bool hasTopmostWindowCoordinates() const override;
    bool hasSlideTitles() const override;
    bool hasSlideTexts() const override;
    bool hasSlideComments() const override;

    std::shared_ptr<Parameter<Rect<float>> const> caretLocation() const override;
    std::shared_ptr<Parameter<int> const> cursorAction() const override;
    std::shared_ptr<Parameter<std::string> const> cursorImagePath() const override;
    std::shared_ptr<Parameter<Point> const> cursorLocation() const override;
    std::shared_ptr<Parameter<double> const> cursorOpacity() const override;
    std::shared_ptr<Parameter<RectList> const> dirtyRects() const override;
    std::shared_ptr<Parameter<int> const> keyboardAction() const override;
    std::shared_ptr<Parameter<Rect<float>> const> recordingRegion() const override;
    std::shared_ptr<Parameter<Rect<float>> const> topmostWindowCoordinates() const override;
    std::shared_ptr<Parameter<std::string> const> slideTitles() const override;
    std::shared_ptr<Parameter<std::string> const> slideTexts() const override;
    std::shared_ptr<Parameter<std::string> const> slideComments() const override;

    bool isValid() const override;
    void setDefaultDimensions(int width, int height) override;
    void setupSharedClone(std::shared_ptr<ScreenMetaData> clone) const override;

    // --- project document: the side-file names, never the data ---
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

    // --- times: the parent clip's, unchanged ---
    RationalTime toParameterTime(ParameterPtr p, SafeRational t) const override;
    SafeRational fromParameterTime(ParameterPtr p, RationalTime t) const override;
    SafeRational fromGlobalToParametricTime(SafeRational t) const override;
    SafeRational clippingFromGlobalToParametricTime(SafeRational t) const override;

    // The streams whose side files exist, loading them.
    int numParameters() const override;
    std::unique_ptr<ParameterList> parameterVector() const override;
    SafeRational rationalScalar() const override;

    ScreenMetaDataImpl* clone() const override;

private:
    std::shared_ptr<const Parametric> parentParametric() const;

    std::weak_ptr<const ThreadSafe> m_threadSafe;
    std::weak_ptr<const FileRepresentation> m_fileRepresentation;
    std::weak_ptr<const Parametric> m_parametric;

    std::string m_caretLocationFilename;
    std::string m_cursorActionFilename;
    std::string m_cursorImagePathFilename;
    std::string m_cursorLocationFilename;
    std::string m_cursorOpacityFilename;
    std::string m_dirtyRectsFilename;
    std::string m_keyboardActionFilename;
    std::string m_recordingRegionFilename;
    std::string m_topmostWindowCoordinatesFilename;
    std::string m_slideTitlesFilename;
    std::string m_slideTextsFilename;
    std::string m_slideCommentsFilename;

    // Filled on first use by the const accessors.
    mutable std::shared_ptr<Parameter<Rect<float>>> m_caretLocation;
    mutable std::shared_ptr<Parameter<int>> m_cursorAction;
    mutable std::shared_ptr<Parameter<std::string>> m_cursorImagePath;
    mutable std::shared_ptr<Parameter<Point>> m_cursorLocation;
    mutable std::shared_ptr<Parameter<double>> m_cursorOpacity;
    mutable std::shared_ptr<Parameter<RectList>> m_dirtyRects;
    mutable std::shared_ptr<Parameter<int>> m_keyboardAction;
    mutable std::shared_ptr<Parameter<Rect<float>>> m_recordingRegion;
    mutable std::shared_ptr<Parameter<Rect<float>>> m_topmostWindowCoordinates;
    mutable std::shared_ptr<Parameter<std::string>> m_slideTitles;
    mutable std::shared_ptr<Parameter<std::string>> m_slideTexts;
    mutable std::shared_ptr<Parameter<std::string>> m_slideComments;

    std::weak_ptr<const ProjectEditRate> m_editRate;
    int m_defaultWidth = 0;
    int m_defaultHeight = 0;

    // Guards the twelve cache slots only: two threads that load one stream at once both read the
    // file, and the first to finish stores its parameter for both.
    mutable std::mutex m_cacheMutex;
};

} // namespace VtMediaLib
