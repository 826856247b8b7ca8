// Forward declarations of the value types that keyframed parameters exist for,
// so that interfaces naming them (dispatchers, generator) stay light. Nothing
// here owns anything.
#pragma once

#include <list>
#include <memory>

namespace VtMediaLib {

class Point;
class Color;
template <class T> class Rect;
class TransformMatrix;
class AudioPosition;
class CaptionData;
class IMFile;
template <class T> class Interpolater;
template <class T> class Parameter;

} // namespace VtMediaLib
