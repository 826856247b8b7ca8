/*
 * Builds, copies, exposes and writes a still clip whose recorded data sits in parameter objects
 * that are created with the clip and not replaced afterwards. The interpolating ones hold a plain
 * pointer to the clip as their source of speed, so construction, copying and destruction each have
 * to set that pointer. The recorded data is exposed in three different extents: the accessors
 * reach all eleven parameters, parameterVector() lists nine, and the document receives at most
 * eight.
 */
#include "medialib/timeline/ScreenIMFile.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/MediaDispatcher.h"
#include "medialib/timeline/detail/FileClipCopy.h"
#include "medialib/timeline/detail/PictureFileParts.h"

namespace VtMediaLib {

namespace {

// P is deduced from a shared pointer to const, so the argument must already have that type; the
// callers get it because they are const methods and pick the const accessors. A parameter without
// keyframes writes nothing, so a missing element means that it had none.
template <class P>
void writeIfKeyed(std::shared_ptr<P const> const& parameter, char const* name, XMLOptions& options,
                  int indent) {
    if (parameter->numKeyFrames() > 0)
        parameter->toXML(options, indent, std::string("name=\"") + name + '"');
}

} // namespace

// Media is a virtual base, so this most derived class has to initialise it. The nine interpolating
// parameters receive this clip as their speed; the two LeftParameter ones receive none, which is
// why bindInterpolatingParameters() leaves them out.
ScreenIMFile::ScreenIMFile(long long mediaStart, long long duration,
                           std::weak_ptr<ThreadSafe const> const& lock,
                           std::shared_ptr<Source const> const& source, unsigned trackNumber)
    : Media(), AbstractIMFile(mediaStart, duration, lock, source, trackNumber),
      m_caretLocation(std::make_shared<InterpolatingParam<Rect<float>>>(lock, "caretLocation", this)),
      m_cursorAction(std::make_shared<InterpolatingParam<int>>(lock, "cursorAction", this)),
      m_cursorImagePath(std::make_shared<LeftParameter<std::string>>(lock, "cursorImagePath", nullptr)),
      m_cursorLocation(std::make_shared<InterpolatingParam<Point>>(lock, "cursorLocation", this)),
      m_cursorOpacity(std::make_shared<InterpolatingParam<double>>(lock, "cursorOpacity", this)),
      m_recordedCursorOpacity(
          std::make_shared<InterpolatingParam<double>>(lock, "recordedCursorOpacity", this)),
      m_cursorScale(std::make_shared<InterpolatingParam<double>>(lock, "cursorScale", this)),
      m_dirtyRects(std::make_shared<LeftParameter<std::list<Rect<float>>>>(lock, "dirtyRects", nullptr)),
      m_keyboardAction(std::make_shared<InterpolatingParam<int>>(lock, "keyboardAction", this)),
      m_recordingRegion(std::make_shared<InterpolatingParam<Rect<float>>>(lock, "recordingRegion", this)),
      m_topmostWindowCoordinates(
          std::make_shared<InterpolatingParam<Rect<float>>>(lock, "topmostWindowCoordinates", this)) {}

// The copies must not lean on the clip they were copied from, which may go first: the interpolating
// ones are bound to this clip's speed, as construction binds them.
ScreenIMFile::ScreenIMFile(ScreenIMFile const& other)
    : Media(other), AbstractIMFile(other), ScreenMetaDataProvider(other),
      m_caretLocation(sharedClone(other.m_caretLocation)), m_cursorAction(sharedClone(other.m_cursorAction)),
      m_cursorImagePath(sharedClone(other.m_cursorImagePath)),
      m_cursorLocation(sharedClone(other.m_cursorLocation)),
      m_cursorOpacity(sharedClone(other.m_cursorOpacity)),
      m_recordedCursorOpacity(sharedClone(other.m_recordedCursorOpacity)),
      m_cursorScale(sharedClone(other.m_cursorScale)), m_dirtyRects(sharedClone(other.m_dirtyRects)),
      m_keyboardAction(sharedClone(other.m_keyboardAction)),
      m_recordingRegion(sharedClone(other.m_recordingRegion)),
      m_topmostWindowCoordinates(sharedClone(other.m_topmostWindowCoordinates)) {
    // Done in the body because all nine clones must exist by then: each is dereferenced without a
    // null check.
    bindInterpolatingParameters(this);
}

ScreenIMFile::~ScreenIMFile() {
    // Readers may keep a parameter longer than the clip lives.
    bindInterpolatingParameters(nullptr);
}

// Has to name every InterpolatingParam member. One left out could keep pointing at the source clip
// after a copy, or at a destroyed clip while a reader still holds the parameter.
void ScreenIMFile::bindInterpolatingParameters(Scalable const* scalable) {
    m_caretLocation->setScalable(scalable);
    m_cursorAction->setScalable(scalable);
    m_cursorLocation->setScalable(scalable);
    m_cursorOpacity->setScalable(scalable);
    m_recordedCursorOpacity->setScalable(scalable);
    m_cursorScale->setScalable(scalable);
    m_keyboardAction->setScalable(scalable);
    m_recordingRegion->setScalable(scalable);
    m_topmostWindowCoordinates->setScalable(scalable);
}

// The result is a null pointer, not an attribute without content, so callers must test it before
// use.
std::shared_ptr<AbstractIMFile::ScreenMetaDataAttribute const> ScreenIMFile::screenMetaData() const {
    return {};
}
std::shared_ptr<AbstractIMFile::ScreenMetaDataAttribute> ScreenIMFile::screenMetaData() {
    return {};
}

Range<double> ScreenIMFile::visualMediaRange() const {
    return mediaRange();
}

// The qualified call bypasses virtual dispatch and any override between ImageMedia and this class.
// The count leaves out the nine parameters that parameterVector() appends, so do not use it as the
// length of that list.
int ScreenIMFile::numParameters() const {
    return ImageMedia::numParameters();
}

// Must stay in step with xmlOfAttributes(), which writes this one attribute.
int ScreenIMFile::numAttributes() const {
    return 1;
}

std::string ScreenIMFile::description() const {
    return std::string();
}

MediaKind ScreenIMFile::mediaKind() const {
    return MediaKind::ScreenIMFile;
}

// The aliasing shared pointer joins the clip's existing ownership while pointing at the concrete
// type, which selects the dispatchMedia() overload. A new shared pointer made straight from this
// would delete the clip a second time. The clip must already be held by a shared pointer when this
// is called.
void ScreenIMFile::receiveDispatcher(ConstMediaDispatcher* dispatcher) const {
    dispatcher->dispatchMedia(std::shared_ptr<ScreenIMFile const>(shared_from_this(), this));
}

void ScreenIMFile::receiveDispatcher(MediaDispatcher* dispatcher) {
    dispatcher->dispatchMedia(std::shared_ptr<ScreenIMFile>(shared_from_this(), this));
}

// The caret and keyboard data are not offered for editing.
std::unique_ptr<Parametric::ParameterList> ScreenIMFile::parameterVector() const {
    std::unique_ptr<Parametric::ParameterList> list = PictureFileParts::parameterVector(*this);
    list->push_back(cursorLocation());
    list->push_back(topmostWindowCoordinates());
    list->push_back(cursorAction());
    list->push_back(cursorImagePath());
    // Listed here although xmlOfParameters() skips it, which is the one difference between the
    // recorded parameters of the two methods.
    list->push_back(dirtyRects());
    list->push_back(recordingRegion());
    list->push_back(cursorOpacity());
    list->push_back(recordedCursorOpacity());
    list->push_back(cursorScale());
    return list;
}

// Returns a raw pointer; put it into a shared pointer before using receiveDispatcher(), which
// relies on shared_from_this().
ScreenIMFile* ScreenIMFile::clone() const {
    return FileClipCopy::cloneWithEdgeMods(*this);
}

// --- recorded data ---

std::shared_ptr<Parameter<Rect<float>> const> ScreenIMFile::caretLocation() const {
    // These const overloads hand out the clip's own parameter as read-only, not a copy. The caller
    // shares ownership and may keep it after the clip is gone; the destructor has then removed its
    // link to the clip's speed.
    return m_caretLocation;
}
std::shared_ptr<Parameter<int> const> ScreenIMFile::cursorAction() const {
    return m_cursorAction;
}
std::shared_ptr<Parameter<std::string> const> ScreenIMFile::cursorImagePath() const {
    return m_cursorImagePath;
}
std::shared_ptr<Parameter<Point> const> ScreenIMFile::cursorLocation() const {
    return m_cursorLocation;
}
std::shared_ptr<Parameter<double> const> ScreenIMFile::cursorOpacity() const {
    return m_cursorOpacity;
}
std::shared_ptr<Parameter<double> const> ScreenIMFile::recordedCursorOpacity() const {
    return m_recordedCursorOpacity;
}
std::shared_ptr<Parameter<double> const> ScreenIMFile::cursorScale() const {
    return m_cursorScale;
}
std::shared_ptr<Parameter<std::list<Rect<float>>> const> ScreenIMFile::dirtyRects() const {
    return m_dirtyRects;
}
std::shared_ptr<Parameter<int> const> ScreenIMFile::keyboardAction() const {
    return m_keyboardAction;
}
std::shared_ptr<Parameter<Rect<float>> const> ScreenIMFile::recordingRegion() const {
    return m_recordingRegion;
}
std::shared_ptr<Parameter<Rect<float>> const> ScreenIMFile::topmostWindowCoordinates() const {
    return m_topmostWindowCoordinates;
}

// Overload choice follows the constness of the clip, so a non-const clip yields the mutable
// parameter even where the caller only reads. Changes made through it show at once in the const
// accessors.
std::shared_ptr<Parameter<Rect<float>>> ScreenIMFile::caretLocation() {
    return m_caretLocation;
}
std::shared_ptr<Parameter<int>> ScreenIMFile::cursorAction() {
    return m_cursorAction;
}
std::shared_ptr<Parameter<std::string>> ScreenIMFile::cursorImagePath() {
    return m_cursorImagePath;
}
std::shared_ptr<Parameter<Point>> ScreenIMFile::cursorLocation() {
    return m_cursorLocation;
}
std::shared_ptr<Parameter<double>> ScreenIMFile::cursorOpacity() {
    return m_cursorOpacity;
}
std::shared_ptr<Parameter<double>> ScreenIMFile::recordedCursorOpacity() {
    return m_recordedCursorOpacity;
}
std::shared_ptr<Parameter<double>> ScreenIMFile::cursorScale() {
    return m_cursorScale;
}
std::shared_ptr<Parameter<std::list<Rect<float>>>> ScreenIMFile::dirtyRects() {
    return m_dirtyRects;
}
std::shared_ptr<Parameter<int>> ScreenIMFile::keyboardAction() {
    return m_keyboardAction;
}
std::shared_ptr<Parameter<Rect<float>>> ScreenIMFile::recordingRegion() {
    return m_recordingRegion;
}
std::shared_ptr<Parameter<Rect<float>>> ScreenIMFile::topmostWindowCoordinates() {
    return m_topmostWindowCoordinates;
}

// The argument is ignored: clip times 3 and 300 give the same answer, namely the time that
// fromParameterTime() returns for parameter time 0. The opacity parameter is there only because
// that conversion takes a parameter.
SafeRational ScreenIMFile::effectiveParametricTime(SafeRational) const {
    return fromParameterTime(ParameterPtr(opacity()), RationalTime(0));
}

// --- document ---

void ScreenIMFile::xmlName(XMLOptions& options) const {
    options.outStream() << "ScreenIMFile";
}

// The caret, changed rectangles and keyboard data are not kept in the document.
void ScreenIMFile::xmlOfParameters(XMLOptions& options, int indent) const {
    // The inherited parameters come first, then the table of contents, then the recorded data, and
    // this order is the order in the document.
    AbstractIMFile::xmlOfParameters(options, indent);
    PictureFileParts::writeTocIfKeyed(*this, options, indent);
    // The names repeat those given to the parameters in the constructor; change both together.
    writeIfKeyed(cursorLocation(), "cursorLocation", options, indent);
    writeIfKeyed(topmostWindowCoordinates(), "topmostWindowCoordinates", options, indent);
    writeIfKeyed(cursorAction(), "cursorAction", options, indent);
    writeIfKeyed(cursorImagePath(), "cursorImagePath", options, indent);
    writeIfKeyed(recordingRegion(), "recordingRegion", options, indent);
    writeIfKeyed(cursorOpacity(), "cursorOpacity", options, indent);
    writeIfKeyed(recordedCursorOpacity(), "recordedCursorOpacity", options, indent);
    writeIfKeyed(cursorScale(), "cursorScale", options, indent);
}

// The base class version is not called, so an attribute added there would not appear for this
// clip.
void ScreenIMFile::xmlOfAttributes(XMLOptions& options, int indent) const {
    PictureFileParts::writeIdent(*this, options, indent);
}

} // namespace VtMediaLib
