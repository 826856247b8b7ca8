// The video clip of a screen recording's screen track: a movie-file clip that also hands out the
// recording's side-data streams, each through an edit layer (a DiffParameter over the recorded
// parameter) that keeps the user's edits so that the recording never changes, plus its own cursor
// opacity and scale. Held by shared pointer like every clip; copies share the metadata attribute.
// Readers hold the project's read lock; a small mutex of the clip guards the making of layers.
#pragma once

#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "medialib/timeline/VMFile.h"

#include <list>
#include <memory>
#include <mutex>
#include <string>

namespace VtMediaLib {

template <class T> class DiffParameter;

class ScreenVMFile : public VMFile, public ScreenMetaDataProvider {
public:
    using RectList = std::list<Rect<float>>;

    // Handed out in its shared pointer straight away: dispatch and the screen-metadata set-up need
    // the clip's own shared pointer, and no caller can leak the clip.
    static std::shared_ptr<ScreenVMFile> create(Range<long long> const& mediaRange,
                                                std::weak_ptr<ThreadSafe const> const& lock,
                                                std::shared_ptr<Source const> const& source,
                                                unsigned trackNumber);

    // Media limits are the source's time range. Throws VtMediaLibException "trying to make a
    // ScreenVMFile with an invalid source track" unless the track is a video track with side data.
    ScreenVMFile(Range<long long> const& mediaRange, std::weak_ptr<ThreadSafe const> const& lock,
                 std::shared_ptr<Source const> const& source, unsigned trackNumber);
    // Its own file record, cursor parameters and copies of the layers made so far; the same
    // metadata attribute.
    ScreenVMFile(ScreenVMFile const& other);
    // Clips are not assignable: assignment leaves the target unchanged.
    ScreenVMFile& operator=(ScreenVMFile const& other);
    ~ScreenVMFile() override;

    std::shared_ptr<ScreenMetaDataAttribute const> screenMetaData() const override;
    std::shared_ptr<ScreenMetaDataAttribute> screenMetaData() override;
    VisualFileMedia* visualFileMedia() override;
    VisualFileMedia const* visualFileMedia() const override;

    int numParameters() const override;
    int numAttributes() const override;
    // "ScreenVMFile"
    std::string description() const override;
    MediaKind mediaKind() const override;
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override;
    void receiveDispatcher(MediaDispatcher* dispatcher) override;
    // The picture clip's parameters, then the layers of cursorLocation, topmostWindowCoordinates,
    // cursorAction, cursorImagePath, dirtyRects, recordingRegion, then cursorOpacity, cursorScale.
    // Makes those six layers; needs the metadata.
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;
    bool hasParameter(ParameterPtr p) const override;
    // Under the read lock, with this clip's edge modifications re-made on the copy.
    ScreenVMFile* clone() const override;

    // --- recorded streams: always the stream's edit layer, made on first use (const or not) ---
    // Each throws VtMediaLibException "ScreenVMFile returnOrCreate - no metaData" while the
    // metadata attribute is empty.
    std::shared_ptr<Parameter<Point> const> cursorLocation() const override;
    std::shared_ptr<Parameter<Point>> cursorLocation();
    std::shared_ptr<Parameter<Rect<float>> const> topmostWindowCoordinates() const override;
    std::shared_ptr<Parameter<Rect<float>>> topmostWindowCoordinates();
    std::shared_ptr<Parameter<int> const> cursorAction() const override;
    std::shared_ptr<Parameter<int>> cursorAction();
    std::shared_ptr<Parameter<std::string> const> cursorImagePath() const override;
    std::shared_ptr<Parameter<std::string>> cursorImagePath();
    std::shared_ptr<Parameter<RectList> const> dirtyRects() const override;
    std::shared_ptr<Parameter<RectList>> dirtyRects();
    std::shared_ptr<Parameter<Rect<float>> const> recordingRegion() const override;
    std::shared_ptr<Parameter<Rect<float>>> recordingRegion();
    std::shared_ptr<Parameter<double> const> recordedCursorOpacity() const override;
    std::shared_ptr<Parameter<Rect<float>> const> caretLocation() const override;
    std::shared_ptr<Parameter<Rect<float>>> caretLocation();
    std::shared_ptr<Parameter<int> const> keyboardAction() const override;
    std::shared_ptr<Parameter<int>> keyboardAction();

    // --- the clip's own cursor factors (never recorded, always present) ---
    std::shared_ptr<Parameter<double> const> cursorOpacity() const override;
    std::shared_ptr<Parameter<double>> cursorOpacity();
    std::shared_ptr<Parameter<double> const> cursorScale() const override;
    std::shared_ptr<Parameter<double>> cursorScale();

    // The streams are read at the clip time asked for.
    SafeRational effectiveParametricTime(SafeRational t) const override;

    // --- the "ScreenVMFile" element ---
    void xmlName(XMLOptions& options) const override;
    // The visual clip's attributes, then "trackNumber" and "src".
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;
    // The video clip's parameters, "toc" when keyed, the edited layers and the cursor factors.
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    // "ident" only.
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

private:
    template <class T> using LayerPtr = std::shared_ptr<DiffParameter<T>>;
    template <class T> using StreamGetter = std::shared_ptr<Parameter<T> const> (ScreenMetaData::*)() const;

    template <class T> LayerPtr<T> layer(LayerPtr<T>* member, StreamGetter<T> getter) const;
    template <class T> LayerPtr<T> existingLayer(LayerPtr<T> const& member) const;
    template <class T> void writeIfEdited(LayerPtr<T> const& member, XMLOptions& options, int indent) const;
    void bindCursorParameters(Scalable const* scalable);

    std::unique_ptr<VisualFileMedia> m_fileMedia;
    std::shared_ptr<ScreenMetaDataAttribute> m_screenMetaData;
    mutable LayerPtr<Point> m_cursorLocation;
    mutable LayerPtr<Rect<float>> m_topmostWindowCoordinates;
    mutable LayerPtr<int> m_cursorAction;
    mutable LayerPtr<std::string> m_cursorImagePath;
    mutable LayerPtr<int> m_keyboardAction;
    mutable LayerPtr<RectList> m_dirtyRects;
    mutable LayerPtr<Rect<float>> m_recordingRegion;
    mutable LayerPtr<double> m_recordedCursorOpacity;
    std::shared_ptr<Parameter<double>> m_cursorOpacity;
    std::shared_ptr<Parameter<double>> m_cursorScale;
    mutable LayerPtr<Rect<float>> m_caretLocation;
    // Guards the layer members: one layer per stream even when several readers ask at once.
    mutable std::mutex m_layerMutex;
};

} // namespace VtMediaLib
