/*
 * Supplies the fallback bodies of the drawable clip's interface; each one throws a
 * VtMediaLibException that names the operation. A kind that omits an override therefore still
 * compiles and fails at the first call, while calcTransformAtTime, being pure, has to be
 * implemented before a kind can be instantiated.
 */
#include "medialib/timeline/VisualMedia.h"

#include "medialib/exceptions/VtMediaLibException.h"

#include <string>

namespace VtMediaLib {

namespace {

// The noreturn attribute tells the compiler that control never comes back, which is why the
// callers below need no return statement. For opacity the message reads "opacity is not supported
// by this clip".
[[noreturn]] void unsupported(char const* operation) {
    throw VtMediaLibException(std::string(operation) + " is not supported by this clip");
}

} // namespace

std::shared_ptr<VectorParam const> VisualMedia::translation() const {
    unsupported("translation");
}
std::shared_ptr<VectorParam const> VisualMedia::rotation() const {
    unsupported("rotation");
}
std::shared_ptr<VectorParam const> VisualMedia::shear() const {
    unsupported("shear");
}
std::shared_ptr<VectorParam const> VisualMedia::scale() const {
    unsupported("scale");
}
std::shared_ptr<VectorParam const> VisualMedia::anchor() const {
    unsupported("anchor");
}
void VisualMedia::genXMLForTransformer(XMLOptions&, int) const {
    unsupported("genXMLForTransformer");
}
TransformMatrix VisualMedia::transformAtTime(SafeRational) const {
    unsupported("transformAtTime");
}
Rect<double> VisualMedia::sourceCropRectAtTime(long long, TransformMatrix const&) const {
    unsupported("sourceCropRectAtTime");
}
// Both overloads report the same name, so the message alone does not show which of them a kind
// left out.
Rect<double> VisualMedia::sourceCropRectAtTime(long long) const {
    unsupported("sourceCropRectAtTime");
}
Rect<double> VisualMedia::geometryCropRectAtTime(SafeRational, TransformMatrix const&) const {
    unsupported("geometryCropRectAtTime");
}
Rect<double> VisualMedia::geometryCropRectAtTime(SafeRational) const {
    unsupported("geometryCropRectAtTime");
}
std::shared_ptr<VectorParam> VisualMedia::sourceCropParam() {
    unsupported("sourceCropParam");
}
std::shared_ptr<VectorParam const> VisualMedia::sourceCropParam() const {
    unsupported("sourceCropParam");
}
std::shared_ptr<VectorParam> VisualMedia::geometryCropParam() {
    unsupported("geometryCropParam");
}
std::shared_ptr<VectorParam const> VisualMedia::geometryCropParam() const {
    unsupported("geometryCropParam");
}
// The const and non-const forms are separate virtuals, and overriding one leaves the other
// throwing. VMFile::grabFrame is non-const and asks for this form.
std::shared_ptr<InterpolatingParam<double>> VisualMedia::opacity() {
    unsupported("opacity");
}
std::shared_ptr<InterpolatingParam<double> const> VisualMedia::opacity() const {
    unsupported("opacity");
}
Range<double> VisualMedia::visualMediaRange() const {
    unsupported("visualMediaRange");
}
// A kind without recording data still has to override both forms and return an empty pointer;
// otherwise a caller that tests for null meets the exception instead.
std::shared_ptr<VisualMedia::ScreenMetaDataAttribute const> VisualMedia::screenMetaData() const {
    unsupported("screenMetaData");
}
std::shared_ptr<VisualMedia::ScreenMetaDataAttribute> VisualMedia::screenMetaData() {
    unsupported("screenMetaData");
}

} // namespace VtMediaLib
