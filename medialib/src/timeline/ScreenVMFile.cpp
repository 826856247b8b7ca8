/*
 * Serves recorded streams lazily: layer() takes the recorded parameter from the shared metadata
 * attribute, wraps it in a DiffParameter, stores that in a member and returns the same wrapper on
 * later calls. The attribute starts out empty and has to be filled before a stream getter,
 * parameterVector() or numParameters() is called, since these throw otherwise. The two cursor
 * factors are made in the constructor and need no metadata, but they hold a raw pointer to the
 * clip that has to follow copying and destruction. Writing the edit layers to the document looks
 * at the stored members directly, so it loads no stream.
 */
#include "medialib/timeline/ScreenVMFile.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/DiffParameter.h"
#include "medialib/timeline/MediaDispatcher.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/VisualFileMedia.h"
#include "medialib/timeline/detail/FileClipCopy.h"
#include "medialib/timeline/detail/PictureFileParts.h"
#include "medialib/timeline/detail/SourceFacts.h"

namespace VtMediaLib {

namespace {

// A stream that nobody has asked for has a null layer. It stays null in the copy, which then makes
// its own layer on first use.
template <class T> std::shared_ptr<DiffParameter<T>> copyOf(std::shared_ptr<DiffParameter<T>> const& layer) {
    return layer ? sharedClone(layer) : nullptr;
}

// One of the clip's own cursor factors, keyed in the clip's parameter time.
std::shared_ptr<Parameter<double>> unitFactor(std::weak_ptr<ThreadSafe const> const& lock, char const* name,
                                              Scalable const* owner) {
    // The owner goes in as a raw pointer, so a factor does not keep its clip alive;
    // bindCursorParameters() has to change or clear it in time.
    return std::make_shared<InterpolatingParam<double>>(lock, name, owner);
}

// Compares pointers, not names or values, so an equal parameter of a copied clip is not found. A
// vector without dimensions gives false.
bool isDimensionOf(std::shared_ptr<VectorParam const> const& vector, Parametric::ParameterPtr const& p) {
    for (int i = 0; i < vector->numDimensions(); ++i)
        if (Parametric::ParameterPtr(vector->at(i)) == p)
            return true;
    return false;
}

} // namespace

std::shared_ptr<ScreenVMFile> ScreenVMFile::create(Range<long long> const& mediaRange,
                                                   std::weak_ptr<ThreadSafe const> const& lock,
                                                   std::shared_ptr<Source const> const& source,
                                                   unsigned trackNumber) {
    return std::make_shared<ScreenVMFile>(mediaRange, lock, source, trackNumber);
}

// The source must not be null: the base initialisers dereference it before the body runs.
ScreenVMFile::ScreenVMFile(Range<long long> const& mediaRange, std::weak_ptr<ThreadSafe const> const& lock,
                           std::shared_ptr<Source const> const& source, unsigned trackNumber)
    : Media(),
      VMFile(mediaRange, SourceFacts::lowerMediaLimit(*source), SourceFacts::upperMediaLimit(*source), lock),
      ScreenMetaDataProvider(), m_fileMedia(std::make_unique<VisualFileMedia>(lock, source, trackNumber)),
      m_screenMetaData(std::make_shared<ScreenMetaDataAttribute>(nullptr, lock)),
      m_cursorOpacity(unitFactor(lock, "cursorOpacity", this)),
      m_cursorScale(unitFactor(lock, "cursorScale", this)) {
    // Either failing is enough to refuse the track: a video track without side data files throws,
    // and so does a track of another type that has them.
    if (SourceFacts::trackType(*source, trackNumber) != SourceFacts::videoTrack ||
        SourceFacts::sideDataFiles(*source, trackNumber).empty())
        throw VtMediaLibException("trying to make a ScreenVMFile with an invalid source track");
    // Each factor starts with one key of value 1.0 at time 0, so a new clip never hands out a
    // factor without keyframes.
    m_cursorOpacity->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    m_cursorScale->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
}

// The copied cursor factors are bound to this clip's speed: the clip they were copied from may go first.
ScreenVMFile::ScreenVMFile(ScreenVMFile const& other)
    : Media(other), VMFile(other), ScreenMetaDataProvider(other), m_fileMedia(other.m_fileMedia->clone()),
      m_screenMetaData(other.m_screenMetaData), m_cursorOpacity(sharedClone(other.m_cursorOpacity)),
      m_cursorScale(sharedClone(other.m_cursorScale)) {
    // Another thread may be storing a first layer in the other clip, so its mutex is held while
    // all nine are copied. The layers are assigned in the body because the lock has to be taken
    // first. This clip's own mutex is not needed, as no other thread can see the clip yet.
    std::lock_guard<std::mutex> guard(other.m_layerMutex);
    m_cursorLocation = copyOf(other.m_cursorLocation);
    m_topmostWindowCoordinates = copyOf(other.m_topmostWindowCoordinates);
    m_cursorAction = copyOf(other.m_cursorAction);
    m_cursorImagePath = copyOf(other.m_cursorImagePath);
    m_dirtyRects = copyOf(other.m_dirtyRects);
    m_recordingRegion = copyOf(other.m_recordingRegion);
    m_recordedCursorOpacity = copyOf(other.m_recordedCursorOpacity);
    m_caretLocation = copyOf(other.m_caretLocation);
    m_keyboardAction = copyOf(other.m_keyboardAction);
    bindCursorParameters(this);
}

ScreenVMFile& ScreenVMFile::operator=(ScreenVMFile const& other) {
    (void)other;
    return *this;
}

ScreenVMFile::~ScreenVMFile() {
    // Readers may keep the cursor factors longer than the clip lives.
    bindCursorParameters(nullptr);
}

// Both factors have to be switched together. Passing null detaches them from any clip.
void ScreenVMFile::bindCursorParameters(Scalable const* scalable) {
    m_cursorOpacity->setScalable(scalable);
    m_cursorScale->setScalable(scalable);
}

std::shared_ptr<VMFile::ScreenMetaDataAttribute const> ScreenVMFile::screenMetaData() const {
    return m_screenMetaData;
}

// The attribute itself exists from construction on; only its value may be null. As copies hold the
// same attribute, metadata set through one clip shows up in all of them.
std::shared_ptr<VMFile::ScreenMetaDataAttribute> ScreenVMFile::screenMetaData() {
    return m_screenMetaData;
}

// The clip keeps ownership, so the pointer must not be deleted or used after the clip is gone.
VisualFileMedia* ScreenVMFile::visualFileMedia() {
    return m_fileMedia.get();
}
VisualFileMedia const* ScreenVMFile::visualFileMedia() const {
    return m_fileMedia.get();
}

// Counts by building the whole list, so it has the same cost and effects as parameterVector(): it
// makes six layers and throws while there is no metadata.
int ScreenVMFile::numParameters() const {
    return static_cast<int>(parameterVector()->size());
}

int ScreenVMFile::numAttributes() const {
    return VideoMedia::numAttributes();
}

std::string ScreenVMFile::description() const {
    return "ScreenVMFile";
}

MediaKind ScreenVMFile::mediaKind() const {
    return MediaKind::ScreenVMFile;
}

// The pointer shares ownership with shared_from_this() but points at this exact class, so the
// dispatcher picks its overload without a cast. The clip must already be held by a shared pointer,
// which rules out a call from a constructor.
void ScreenVMFile::receiveDispatcher(ConstMediaDispatcher* dispatcher) const {
    dispatcher->dispatchMedia(std::shared_ptr<ScreenVMFile const>(shared_from_this(), this));
}

void ScreenVMFile::receiveDispatcher(MediaDispatcher* dispatcher) {
    dispatcher->dispatchMedia(std::shared_ptr<ScreenVMFile>(shared_from_this(), this));
}

// With n picture parameters the list has n + 8 entries: cursorLocation at index n, cursorScale at
// n + 7. The caret, keyboard and recorded opacity streams are left out, although their edits are
// written to the document.
std::unique_ptr<Parametric::ParameterList> ScreenVMFile::parameterVector() const {
    std::unique_ptr<Parametric::ParameterList> list = PictureFileParts::parameterVector(*this);
    list->push_back(cursorLocation());
    list->push_back(topmostWindowCoordinates());
    list->push_back(cursorAction());
    list->push_back(cursorImagePath());
    list->push_back(dirtyRects());
    list->push_back(recordingRegion());
    list->push_back(cursorOpacity());
    list->push_back(cursorScale());
    return list;
}

// The picture parameters are answered without the metadata.
bool ScreenVMFile::hasParameter(ParameterPtr p) const {
    if (p == ParameterPtr(opacity()) || p == ParameterPtr(toc()))
        return true;
    // The five vectors are searched by their single dimensions. Whatever is not found here goes on
    // to the base class check.
    for (auto const& vector : {translation(), rotation(), shear(), scale(), anchor()})
        if (isDimensionOf(vector, p))
            return true;
    return Parametric::hasParameter(p);
}

ScreenVMFile* ScreenVMFile::clone() const {
    return FileClipCopy::cloneWithEdgeMods(*this);
}

// --- recorded streams ---

// The layer is made outside the clip's mutex: loading a stream may wait for the project's lock,
// and a writer holding that lock may be asking for a layer itself. The first layer stored wins.
template <class T>
ScreenVMFile::LayerPtr<T> ScreenVMFile::layer(LayerPtr<T>* member, StreamGetter<T> getter) const {
    // This test comes before the lookup, so a getter throws once the metadata is cleared, even if
    // its layer exists. The local pointer keeps the metadata alive during the load, should the
    // attribute be given another value meanwhile.
    const std::shared_ptr<ScreenMetaData const> metaData = m_screenMetaData->value();
    if (!metaData)
        throw VtMediaLibException("ScreenVMFile returnOrCreate - no metaData");
    if (LayerPtr<T> present = existingLayer(*member))
        return present;
    const std::shared_ptr<Parameter<T> const> recorded = ((*metaData).*getter)();
    // The layer takes over the ident of the recorded parameter and refers to it as its base.
    auto made = std::make_shared<DiffParameter<T>>(threadsafe(), recorded->ident(), recorded);
    // If threads A and B both found no layer, both have built one by now. A stores its own; B then
    // finds the member set, returns A's layer and drops its own, so no edits can go to a layer
    // that the clip does not know.
    std::lock_guard<std::mutex> guard(m_layerMutex);
    if (!*member)
        *member = std::move(made);
    return *member;
}

// The member comes in by reference so that the pointer is read under the mutex. The returned copy
// keeps the layer alive after the mutex is released.
template <class T> ScreenVMFile::LayerPtr<T> ScreenVMFile::existingLayer(LayerPtr<T> const& member) const {
    std::lock_guard<std::mutex> guard(m_layerMutex);
    return member;
}

// Defines the const and the plain getter of one stream. Both can fill the layer because the
// members are mutable. A type nested in the class has to be written with its class name, as the
// return type stands before the class scope begins.
#define VT_SCREEN_STREAM(name, Type, getter)                                                                 \
    std::shared_ptr<Parameter<Type> const> ScreenVMFile::name() const {                                      \
        return layer<Type>(&m_##name, &ScreenMetaData::getter);                                              \
    }                                                                                                        \
    std::shared_ptr<Parameter<Type>> ScreenVMFile::name() {                                                  \
        return layer<Type>(&m_##name, &ScreenMetaData::getter);                                              \
    }

VT_SCREEN_STREAM(cursorLocation, Point, cursorLocation)
VT_SCREEN_STREAM(topmostWindowCoordinates, Rect<float>, topmostWindowCoordinates)
VT_SCREEN_STREAM(cursorAction, int, cursorAction)
VT_SCREEN_STREAM(cursorImagePath, std::string, cursorImagePath)
VT_SCREEN_STREAM(dirtyRects, ScreenVMFile::RectList, dirtyRects)
VT_SCREEN_STREAM(recordingRegion, Rect<float>, recordingRegion)
VT_SCREEN_STREAM(caretLocation, Rect<float>, caretLocation)
VT_SCREEN_STREAM(keyboardAction, int, keyboardAction)

#undef VT_SCREEN_STREAM

std::shared_ptr<Parameter<double> const> ScreenVMFile::recordedCursorOpacity() const {
    // The metadata calls this stream cursorOpacity, a name that in the clip belongs to the user's
    // own factor. Mixing up the two would return the wrong parameter without a compile error, as
    // both hold doubles.
    return layer<double>(&m_recordedCursorOpacity, &ScreenMetaData::cursorOpacity);
}

// Needs neither metadata nor the mutex, as the pointer is set during construction and not replaced
// afterwards.
std::shared_ptr<Parameter<double> const> ScreenVMFile::cursorOpacity() const {
    return m_cursorOpacity;
}
std::shared_ptr<Parameter<double>> ScreenVMFile::cursorOpacity() {
    return m_cursorOpacity;
}
std::shared_ptr<Parameter<double> const> ScreenVMFile::cursorScale() const {
    return m_cursorScale;
}
std::shared_ptr<Parameter<double>> ScreenVMFile::cursorScale() {
    return m_cursorScale;
}

SafeRational ScreenVMFile::effectiveParametricTime(SafeRational t) const {
    return t;
}

// --- document ---

void ScreenVMFile::xmlName(XMLOptions& options) const {
    options.outStream() << "ScreenVMFile";
}

void ScreenVMFile::xmlAttributes(XMLOptions& options) const {
    VMFile::xmlAttributes(options);
    // The leading space separates this from the attributes before it; track 2 gives
    // trackNumber="2".
    options.outStream() << " trackNumber=\"" << trackNumber() << '"';
    SourceFacts::writeSourceAttribute(source(), options);
}

void ScreenVMFile::xmlBody(XMLOptions& options, int indent) const {
    VMFile::xmlBody(options, indent);
}

// Writing makes no layer: only layers that exist and hold edits are written.
template <class T>
void ScreenVMFile::writeIfEdited(LayerPtr<T> const& member, XMLOptions& options, int indent) const {
    // The pointer is fetched once, so the test and the writing use the same layer even if another
    // thread stores one in between.
    if (LayerPtr<T> const present = existingLayer(member); present && present->numDiffKeyFrames() > 0)
        present->toXML(options, indent, "");
}

void ScreenVMFile::xmlOfParameters(XMLOptions& options, int indent) const {
    VideoMedia::xmlOfParameters(options, indent);
    PictureFileParts::writeTocIfKeyed(*this, options, indent);
    writeIfEdited(m_caretLocation, options, indent);
    writeIfEdited(m_cursorAction, options, indent);
    writeIfEdited(m_cursorImagePath, options, indent);
    writeIfEdited(m_cursorLocation, options, indent);
    writeIfEdited(m_recordedCursorOpacity, options, indent);
    // Unlike the layers, the two factors are written even when they hold just their initial key.
    // The name is passed as finished attribute text, quotes included.
    m_cursorOpacity->toXML(options, indent, "name=\"cursorOpacity\"");
    m_cursorScale->toXML(options, indent, "name=\"cursorScale\"");
    writeIfEdited(m_dirtyRects, options, indent);
    writeIfEdited(m_keyboardAction, options, indent);
    writeIfEdited(m_recordingRegion, options, indent);
    writeIfEdited(m_topmostWindowCoordinates, options, indent);
}

void ScreenVMFile::xmlOfAttributes(XMLOptions& options, int indent) const {
    PictureFileParts::writeIdent(*this, options, indent);
}

} // namespace VtMediaLib
