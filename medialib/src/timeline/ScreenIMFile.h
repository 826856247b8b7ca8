// The still-image clip of one frame of a screen recording: the picture of AbstractIMFile plus the
// recording's data of that moment (cursor, keyboard, caret, windows, region, changed rectangles)
// and the user's cursor opacity and scale, as eleven parameters the clip owns; it has no screen
// metadata. Its creator fills the parameters through the mutable accessors inside a command.
// Held by shared pointer like every clip; the accessors take no lock (the parameters never change
// identity), values are read under the project's read lock.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"

#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {

template <class T> class InterpolatingParam;
template <class T> class LeftParameter;

class ScreenIMFile : public AbstractIMFile, public ScreenMetaDataProvider {
public:
    // As AbstractIMFile; every parameter starts without keyframes.
    ScreenIMFile(long long mediaStart, long long duration, std::weak_ptr<ThreadSafe const> const& lock,
                 std::shared_ptr<Source const> const& source, unsigned trackNumber);
    // Its own file record and deep copies of the eleven parameters, bound to the copy.
    ScreenIMFile(ScreenIMFile const& other);
    ScreenIMFile& operator=(ScreenIMFile const&) = delete;
    ~ScreenIMFile() override;

    // Always empty.
    std::shared_ptr<ScreenMetaDataAttribute const> screenMetaData() const override;
    std::shared_ptr<ScreenMetaDataAttribute> screenMetaData() override;
    Range<double> visualMediaRange() const override;
    // The image clip's count; the recorded parameters are not counted.
    int numParameters() const override;
    // 1: the ident attribute.
    int numAttributes() const override;
    // The empty text.
    std::string description() const override;
    MediaKind mediaKind() const override;
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override;
    void receiveDispatcher(MediaDispatcher* dispatcher) override;
    // As IMFile's, then "cursorLocation", "topmostWindowCoordinates", "cursorAction",
    // "cursorImagePath", "dirtyRects", "recordingRegion", "cursorOpacity", "recordedCursorOpacity",
    // "cursorScale".
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;
    // Under the read lock, with this clip's edge modifications re-made on the copy.
    ScreenIMFile* clone() const override;

    // --- recorded data, read-only ---
    std::shared_ptr<Parameter<Rect<float>> const> caretLocation() const override;
    std::shared_ptr<Parameter<int> const> cursorAction() const override;
    std::shared_ptr<Parameter<std::string> const> cursorImagePath() const override;
    std::shared_ptr<Parameter<Point> const> cursorLocation() const override;
    std::shared_ptr<Parameter<double> const> cursorOpacity() const override;
    std::shared_ptr<Parameter<double> const> recordedCursorOpacity() const override;
    std::shared_ptr<Parameter<double> const> cursorScale() const override;
    std::shared_ptr<Parameter<std::list<Rect<float>>> const> dirtyRects() const override;
    std::shared_ptr<Parameter<int> const> keyboardAction() const override;
    std::shared_ptr<Parameter<Rect<float>> const> recordingRegion() const override;
    std::shared_ptr<Parameter<Rect<float>> const> topmostWindowCoordinates() const override;

    // --- the same parameter objects, for the clip's creator and the project reader ---
    std::shared_ptr<Parameter<Rect<float>>> caretLocation();
    std::shared_ptr<Parameter<int>> cursorAction();
    std::shared_ptr<Parameter<std::string>> cursorImagePath();
    std::shared_ptr<Parameter<Point>> cursorLocation();
    std::shared_ptr<Parameter<double>> cursorOpacity();
    std::shared_ptr<Parameter<double>> recordedCursorOpacity();
    std::shared_ptr<Parameter<double>> cursorScale();
    std::shared_ptr<Parameter<std::list<Rect<float>>>> dirtyRects();
    std::shared_ptr<Parameter<int>> keyboardAction();
    std::shared_ptr<Parameter<Rect<float>>> recordingRegion();
    std::shared_ptr<Parameter<Rect<float>>> topmostWindowCoordinates();

    // A still holds one moment: every clip time reads the parameters at parameter time 0.
    SafeRational effectiveParametricTime(SafeRational t) const override;

    // --- the "ScreenIMFile" element ---
    void xmlName(XMLOptions& options) const override;
    // IMFile's, then those recorded parameters that have keyframes, except caret, changed
    // rectangles and keyboard.
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    // "ident" only.
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

private:
    // The speed the interpolating parameters scale by (this clip, or none once it goes).
    void bindInterpolatingParameters(Scalable const* scalable);

    std::shared_ptr<InterpolatingParam<Rect<float>>> m_caretLocation;
    std::shared_ptr<InterpolatingParam<int>> m_cursorAction;
    std::shared_ptr<LeftParameter<std::string>> m_cursorImagePath;
    std::shared_ptr<InterpolatingParam<Point>> m_cursorLocation;
    std::shared_ptr<InterpolatingParam<double>> m_cursorOpacity;
    std::shared_ptr<InterpolatingParam<double>> m_recordedCursorOpacity;
    std::shared_ptr<InterpolatingParam<double>> m_cursorScale;
    std::shared_ptr<LeftParameter<std::list<Rect<float>>>> m_dirtyRects;
    std::shared_ptr<InterpolatingParam<int>> m_keyboardAction;
    std::shared_ptr<InterpolatingParam<Rect<float>>> m_recordingRegion;
    std::shared_ptr<InterpolatingParam<Rect<float>>> m_topmostWindowCoordinates;
};

} // namespace VtMediaLib
