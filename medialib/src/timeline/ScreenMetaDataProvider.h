// The recorded data of a screen recording as the clips cut from it hand it out (cursor, keyboard,
// caret, windows, region, changed rectangles, and the user's cursor opacity and scale), with the
// clip time at which readers look it up. Implemented by the screen-recording video and image
// clips, which own the parameters; readers hold the project's read lock while they read values.
#pragma once

#include "medialib/datatypes/SafeRational.h"

#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {

class Point;
template <class T> class Parameter;
template <class T> class Rect;

class ScreenMetaDataProvider {
public:
    virtual ~ScreenMetaDataProvider() = default;

    virtual std::shared_ptr<Parameter<Rect<float>> const> caretLocation() const = 0;
    virtual std::shared_ptr<Parameter<int> const> cursorAction() const = 0;
    virtual std::shared_ptr<Parameter<std::string> const> cursorImagePath() const = 0;
    virtual std::shared_ptr<Parameter<Point> const> cursorLocation() const = 0;
    virtual std::shared_ptr<Parameter<double> const> cursorOpacity() const = 0;
    virtual std::shared_ptr<Parameter<double> const> recordedCursorOpacity() const = 0;
    virtual std::shared_ptr<Parameter<double> const> cursorScale() const = 0;
    virtual std::shared_ptr<Parameter<std::list<Rect<float>>> const> dirtyRects() const = 0;
    virtual std::shared_ptr<Parameter<int> const> keyboardAction() const = 0;
    virtual std::shared_ptr<Parameter<Rect<float>> const> recordingRegion() const = 0;
    virtual std::shared_ptr<Parameter<Rect<float>> const> topmostWindowCoordinates() const = 0;
    // The clip time at which the data for clip time t is read.
    virtual SafeRational effectiveParametricTime(SafeRational t) const = 0;
};

} // namespace VtMediaLib
