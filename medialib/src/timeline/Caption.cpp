/*
 * Builds, copies, converts and saves a clip whose texts are keyframes on a parameter, with a
 * second string parameter beside it. Construction fixes the media limits and places the first text
 * at time 0. Cloning goes through the copy constructor and then adds the edge modifications. Const
 * accessors to the parameters and the time conversions take the read lock, while the non-const
 * ones take none and count on the caller. Saving writes the limits and the flag as XML attributes,
 * then both parameters.
 */
#include "medialib/timeline/Caption.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/EdgeModCloneUtil.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/MediaDispatcher.h"
#include "medialib/timeline/RationalTemporalEditor.h"
#include "medialib/timeline/TemporalEditor.h"

#include <cmath>
#include <limits>

namespace VtMediaLib {

namespace {

// A free caption may be extended without bound; a bounded one only within its initial span.
double minMediaStartFor(bool allowTrimOut) {
    // lowest() is the most negative double; min() would be the smallest positive one and would
    // block any extension to the left.
    return allowTrimOut ? std::numeric_limits<double>::lowest() : 0.0;
}

double maxMediaEndFor(bool allowTrimOut, long long lengthTicks) {
    return allowTrimOut ? std::numeric_limits<double>::max() : static_cast<double>(lengthTicks);
}

} // namespace

Caption::Caption(std::string const& text, CaptionData::Position position, long long lengthTicks,
                 std::weak_ptr<ThreadSafe const> lock, bool allowTrimOut)
    : Media(), MediaImpl(Range<long long>(0, lengthTicks), minMediaStartFor(allowTrimOut),
                         maxMediaEndFor(allowTrimOut, lengthTicks), lock),
      m_captions(std::make_shared<LeftParameter<CaptionData>>(lock, "captionData", nullptr)),
      m_toc(std::make_shared<LeftParameter<std::string>>(lock, "toc", nullptr)),
      m_mediaEditor(std::make_unique<TemporalEditor>(this)),
      m_rationalMediaEditor(std::make_unique<RationalTemporalEditor>(this)),
      m_subject(std::make_unique<Subject>()),
      m_ident(std::make_shared<Attribute<std::string>>(std::string(), lock)), m_lock(lock),
      m_allowTrimOut(allowTrimOut) {
    // Gives a new caption one keyframe with no lead-in, so hasCaptions() is true from the start.
    m_captions->addKeyFrame(RationalTime(0), CaptionData(text, position), RationalTime(0));
}

// The editors are built anew because each is bound to the clip passed to it; sharing them would
// make edits to the copy land on the original. The fresh subject leaves the original's observers
// behind.
Caption::Caption(Caption const& other)
    : Media(other), MediaImpl(other), CaptionableMedia(other), TrackClip(other),
      m_captions(other.captions()->clone()), m_toc(sharedClone(other.m_toc)),
      m_mediaEditor(std::make_unique<TemporalEditor>(this)),
      m_rationalMediaEditor(std::make_unique<RationalTemporalEditor>(this)),
      m_subject(std::make_unique<Subject>()), m_ident(other.m_ident->clone()), m_lock(other.m_lock),
      m_allowTrimOut(other.m_allowTrimOut) {}

Caption::~Caption() {
    // Destroys the subject while the ident and lock members still exist; by declaration order it
    // would go after them.
    m_subject.reset();
}

// --- editors ---

MediaEditor* Caption::mediaEditor() {
    return m_mediaEditor.get();
}
MediaEditor const* Caption::mediaEditor() const {
    return m_mediaEditor.get();
}
RationalMediaEditor* Caption::rationalMediaEditor() {
    return m_rationalMediaEditor.get();
}
RationalMediaEditor const* Caption::rationalMediaEditor() const {
    return m_rationalMediaEditor.get();
}

// --- captions and table of contents ---

std::shared_ptr<LeftParameter<CaptionData>> Caption::captions() {
    return m_captions;
}

std::shared_ptr<LeftParameter<CaptionData> const> Caption::captions() const {
    // Covers only the copying of the pointer and ends on return. clone() gets here through the
    // copy constructor with the read lock already held, so nested read locks on one thread must
    // work.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_captions;
}

bool Caption::hasCaptions() const {
    return captions()->numKeyFrames() > 0;
}

std::shared_ptr<Parameter<std::string>> Caption::toc() {
    return m_toc;
}

std::shared_ptr<Parameter<std::string> const> Caption::toc() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_toc;
}

// --- parameters ---

int Caption::numParameters() const {
    // Must agree with the number of entries parameterVector() pushes.
    return 2;
}

int Caption::numAttributes() const {
    return SubTimeline::numAttributes() + 3;
}

// Both parameters share one mapping, so the parameter argument is ignored. With media start 30 and
// scalar 2, clip time 10 gives 30 + 10 / 2 = 35. The scalar must not be 0.
RationalTime Caption::toParameterTime(ParameterPtr, SafeRational t) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return RationalTime(rationalMediaRange().start() + t / rationalScalar());
}

// The inverse of toParameterTime(): with the same start and scalar, 35 gives (35 - 30) * 2 = 10.
SafeRational Caption::fromParameterTime(ParameterPtr, RationalTime t) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return (t.asRational() - rationalMediaRange().start()) * rationalScalar();
}

std::unique_ptr<Parametric::ParameterList> Caption::parameterVector() const {
    auto list = std::make_unique<Parametric::ParameterList>(projectMutex());
    list->push_back(captions());
    list->push_back(toc());
    return list;
}

// --- identity, lock, observers ---

std::shared_ptr<Attribute<std::string>> Caption::identAttribute() {
    return m_ident;
}
std::shared_ptr<Attribute<std::string> const> Caption::identAttribute() const {
    return m_ident;
}
std::weak_ptr<ThreadSafe const> Caption::projectMutex() const {
    return m_lock;
}
std::string Caption::description() const {
    return std::string();
}
void Caption::attach(Observer* observer) const {
    m_subject->attach(observer);
}
void Caption::attachWithoutNotifyDelay(Observer* observer) const {
    m_subject->attachWithoutNotifyDelay(observer);
}
void Caption::detach(Observer* observer) const {
    m_subject->detach(observer);
}
void Caption::notify() const {
    m_subject->notify();
}

// --- kind, clones ---

void Caption::receiveDispatcher(ConstMediaDispatcher* dispatcher) const {
    // The clip must already be owned by a shared pointer. The cast to Caption selects the
    // dispatcher's overload.
    dispatcher->dispatchMedia(std::dynamic_pointer_cast<Caption const>(MediaFaces::shared_from_this()));
}

void Caption::receiveDispatcher(MediaDispatcher* dispatcher) {
    dispatcher->dispatchMedia(std::dynamic_pointer_cast<Caption>(MediaFaces::shared_from_this()));
}

MediaKind Caption::mediaKind() const {
    return MediaKind::Caption;
}

bool Caption::isInstanceOf(std::shared_ptr<Source const> const&) const {
    return false;
}

Caption* Caption::clone() const {
    // Held across the copy and both edge steps, so that all of them read the same state.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // The unique pointer frees the copy if an edge step throws; release() then hands ownership to
    // the caller.
    auto copy = std::make_unique<Caption>(*this);
    EdgeModCloneUtil::setupLeftMods(copy.get(), copy.get(), this);
    EdgeModCloneUtil::setupRightMods(copy.get(), copy.get(), this);
    return copy.release();
}

// --- XML ---

void Caption::xmlName(XMLOptions& options) const {
    options.outStream() << "Caption";
}

void Caption::xmlAttributes(XMLOptions& options) const {
    MediaImpl::xmlAttributes(options);
    // A bounded caption's length in whole ticks, exactly: six significant digits would write one of a
    // million ticks or more shorter than it is, and the document would not read back. Other values
    // (a free caption's limit, 9.22337e+18) take the stream's general format.
    double const end = maxMediaEnd();
    options.outStream() << " maxMediaDuration=\"";
    // The magnitude test also keeps the cast defined, since a huge double can be whole and still
    // not fit a long long. 1234567 is written in full, while 12.5 fails the floor test and goes to
    // the stream as it is.
    if (std::fabs(end) < 0x1p53 && end == std::floor(end))
        options.outStream() << static_cast<long long>(end);
    else
        options.outStream() << end;
    options.outStream() << "\"  allowTrimOut=\"" << m_allowTrimOut << "\" ";
}

void Caption::xmlOfParameters(XMLOptions& options, int indent) const {
    captions()->toXML(options, indent, "name=\"captionData\"");
    toc()->toXML(options, indent, "name=\"toc\"");
}

void Caption::xmlOfAttributes(XMLOptions&, int) const {}

} // namespace VtMediaLib
