/*
 * Gives picture clips their crops, opacity and transform. The crops and the opacity are parameters
 * owned here, while transform calls pass to an owned TransformerImpl. The rectangle methods hold
 * the clip's read lock, ask the derived kind for the picture size and evaluate four crop
 * components at the given time. The parameters refer back to the clip: the constructors set that
 * reference and the destructor clears it, because parameters are shared and can live longer than
 * the clip.
 */
#include "medialib/timeline/VisualMediaImpl.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"

namespace VtMediaLib {

// --- construction ---

namespace {

// Keys all components at time 0, so a new clip's crops have a value before anyone edits them. With
// zero crops, a 1920 by 1080 picture gives the source rectangle (0, 0, 1920, 1080).
void keyEveryComponent(VectorParam& vector, double value) {
    for (int k = 0; k < vector.numDimensions(); ++k)
        vector.at(k)->addInitialKeyFrame(RationalTime(0), value);
}

// A copy with its count in one allocation, under the parameter's read lock as its clone() takes it.
std::shared_ptr<InterpolatingParam<double>> copyOf(InterpolatingParam<double> const& parameter) {
    ReadWriteMutex::ScopedReadLock lock(parameter.mutex());
    return makeSharedCopy(parameter);
}

} // namespace

// The parameters receive `this` while the derived kind is not yet constructed. Nothing called from
// here may rely on the pure virtual width, height or clone of the clip.
VisualMediaImpl::VisualMediaImpl(Range<long long> const& mediaRange, double minMediaStart, double maxMediaEnd,
                                 std::weak_ptr<ThreadSafe const> const& lock)
    : MediaForwarder(mediaRange, minMediaStart, maxMediaEnd, lock),
      m_sourceCrop(std::make_shared<VectorParam>(lock, 4, "sourceCrop", this)),
      m_geometryCrop(std::make_shared<VectorParam>(lock, 4, "geometryCrop", this)),
      m_opacity(std::make_shared<InterpolatingParam<double>>(lock, "opacity", this)),
      m_transformer(std::make_unique<TransformerImpl>(lock, this)) {
    keyEveryComponent(*m_sourceCrop, 0.0);
    keyEveryComponent(*m_geometryCrop, 0.0);
    m_opacity->addInitialKeyFrame(RationalTime(0), 1.0);
}

// Copies the parameters and the transformer instead of sharing the pointers, so editing the copy
// leaves the source clip unchanged. This class is abstract and Media is a virtual base, so the
// concrete kind's own copy constructor is what initialises Media.
VisualMediaImpl::VisualMediaImpl(VisualMediaImpl const& other)
    : Media(other), MediaForwarder(other), Transformer(other), m_sourceCrop(other.m_sourceCrop->sharedCopy()),
      m_geometryCrop(other.m_geometryCrop->sharedCopy()), m_opacity(copyOf(*other.m_opacity)),
      m_transformer(std::make_unique<TransformerImpl>(*other.m_transformer)) {
    // Bind the copied parameters to the new clip. A parameter that still referred to the source
    // would depend on a different clip's lifetime, since only that clip's destructor clears its
    // own parameters.
    m_transformer->setScalable(this);
    m_opacity->setScalable(this);
    m_sourceCrop->setScalable(this);
    m_geometryCrop->setScalable(this);
}

// The derived kind is already destroyed here, but the members still exist. They are released after
// this body, so a parameter with another owner survives with its reference already null.
VisualMediaImpl::~VisualMediaImpl() {
    // Parameters may outlive the clip (held by commands or panels): they must not refer to it.
    m_transformer->setScalable(nullptr);
    m_opacity->setScalable(nullptr);
    m_sourceCrop->setScalable(nullptr);
    m_geometryCrop->setScalable(nullptr);
}

// --- transform and crops ---

std::shared_ptr<VectorParam const> VisualMediaImpl::translation() const {
    return m_transformer->translation();
}
std::shared_ptr<VectorParam const> VisualMediaImpl::rotation() const {
    return m_transformer->rotation();
}
std::shared_ptr<VectorParam const> VisualMediaImpl::shear() const {
    return m_transformer->shear();
}
std::shared_ptr<VectorParam const> VisualMediaImpl::scale() const {
    return m_transformer->scale();
}
std::shared_ptr<VectorParam const> VisualMediaImpl::anchor() const {
    return m_transformer->anchor();
}

// The caller chooses the Parametric, and no lock is taken at this level. transformAtTime is the
// form that supplies the clip itself and holds the read lock.
TransformMatrix VisualMediaImpl::calcTransformAtTime(Parametric const* parametric, SafeRational time) const {
    return m_transformer->calcTransformAtTime(parametric, time);
}

TransformMatrix VisualMediaImpl::calcTransformAtTimeWithScale(Parametric const* parametric,
                                                              long long timeTicks,
                                                              double const* scale) const {
    return m_transformer->calcTransformAtTimeWithScale(parametric, timeTicks, scale);
}

TransformMatrix VisualMediaImpl::calcTransformAtTimeWithTranslation(Parametric const* parametric,
                                                                    long long timeTicks,
                                                                    double const* translation) const {
    return m_transformer->calcTransformAtTimeWithTranslation(parametric, timeTicks, translation);
}

void VisualMediaImpl::genXMLForTransformer(XMLOptions& options, int indent) const {
    m_transformer->genXMLForTransformer(options, indent);
}

// The read lock spans the whole evaluation, so a writer under the same lock cannot change one part
// of the transform between the reads that make up the matrix.
TransformMatrix VisualMediaImpl::transformAtTime(SafeRational time) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_transformer->calcTransformAtTime(this, time);
}

namespace {

// The local pointer shares ownership of the component, which keeps it alive until the clip has
// finished evaluating it.
double componentAt(Parametric const& clip, std::shared_ptr<VectorParam const> const& vector, int k,
                   SafeRational t) {
    std::shared_ptr<InterpolatingParam<double> const> const component = vector->at(k);
    return clip.parameterValueAtTime(component, t);
}

} // namespace

// Components 0 and 2 trim the two ends of the width, 3 and 1 the two ends of the height, with 0
// and 3 also moving the origin. For a 1920 by 1080 picture, crops (100, 50, 20, 30) give (100, 30,
// 1800, 1000). The matrix argument has no effect. sourceCropParam() takes the read lock again, so
// that lock has to allow nested reads on one thread.
Rect<double> VisualMediaImpl::sourceCropRectAtTime(long long time, TransformMatrix const&) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    SafeRational const t(time);
    double c[4];
    for (int k = 0; k < 4; ++k)
        c[k] = componentAt(*this, sourceCropParam(), k, t);
    double const h = height(t);
    double const w = width(t);
    return Rect<double>(c[0], c[3], w - c[0] - c[2], h - c[1] - c[3]);
}

// The matrix is ignored by the other overload, so a default one serves.
Rect<double> VisualMediaImpl::sourceCropRectAtTime(long long time) const {
    return sourceCropRectAtTime(time, TransformMatrix());
}

// Same trimming as the source crop, but measured from the picture's centre, which is the origin
// the clip transform then works on. It also nests the read lock through geometryCropParam().
Rect<double> VisualMediaImpl::geometryCropRectAtTime(SafeRational time, TransformMatrix const&) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    double const w = width(time);
    double const h = height(time);
    double c[4];
    for (int k = 0; k < 4; ++k)
        c[k] = componentAt(*this, geometryCropParam(), k, time);
    // Dividing by -2 puts the corner half a picture away from the centre. For 1920 by 1080 and
    // crops (100, 50, 20, 30) the result is (-860, -510, 1800, 1000).
    return Rect<double>(w / -2 + c[0], h / -2 + c[3], w - c[0] - c[2], h - c[1] - c[3]);
}

Rect<double> VisualMediaImpl::geometryCropRectAtTime(SafeRational time) const {
    return geometryCropRectAtTime(time, TransformMatrix());
}

std::shared_ptr<VectorParam> VisualMediaImpl::sourceCropParam() {
    return m_sourceCrop;
}

// The lock covers copying the pointer, not later use of the parameter. The non-const overload
// returns the same object without locking.
std::shared_ptr<VectorParam const> VisualMediaImpl::sourceCropParam() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_sourceCrop;
}

std::shared_ptr<VectorParam> VisualMediaImpl::geometryCropParam() {
    return m_geometryCrop;
}

std::shared_ptr<VectorParam const> VisualMediaImpl::geometryCropParam() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_geometryCrop;
}

std::shared_ptr<InterpolatingParam<double>> VisualMediaImpl::opacity() {
    return m_opacity;
}
std::shared_ptr<InterpolatingParam<double> const> VisualMediaImpl::opacity() const {
    return m_opacity;
}

// --- what the kind gives the concrete implementation ---

int VisualMediaImpl::kindAttributeCount() const {
    return 0;
}

// Null means no list at all rather than an empty one, so code using the result has to test it
// first.
std::unique_ptr<Parametric::ParameterList> VisualMediaImpl::kindParameterVector() const {
    return nullptr;
}

// --- counts and XML ---

int VisualMediaImpl::numParameters() const {
    // The qualified call is needed: an unqualified one would come back to this override and
    // recurse without end.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return MediaForwarder::numParameters();
}

int VisualMediaImpl::numAttributes() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return MediaForwarder::numAttributes();
}

void VisualMediaImpl::xmlName(XMLOptions& options) const {
    options.outStream() << "VisualMedia";
}

void VisualMediaImpl::xmlBody(XMLOptions& options, int indent) const {
    genXMLForTransformer(options, indent);
    MediaForwarder::xmlBody(options, indent);
}

void VisualMediaImpl::xmlOfParameters(XMLOptions& options, int indent) const {
    sourceCropParam()->toXML(options, indent, "name=\"sourceCrop\"");
    geometryCropParam()->toXML(options, indent, "name=\"geometryCrop\"");
    opacity()->toXML(options, indent, "name=\"opacity\"");
}

} // namespace VtMediaLib
