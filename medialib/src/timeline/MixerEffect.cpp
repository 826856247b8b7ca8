/*
 * Builds a clip whose timing lives in the MediaImpl base, while the editors for that timing belong
 * to the clip itself. Both editors are built with a pointer to this object, and the rational one
 * also writes m_trimStartSum directly, so neither can be shared with a copy. Observers hang on the
 * clip's own subject, which the constructor mutes while it sets the length. Copies go through
 * clone, which takes the read lock, runs the copy constructor and then sets up the edge
 * modifications.
 */
#include "medialib/timeline/MixerEffect.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/EdgeModCloneUtil.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/RationalStaticEditor.h"
#include "medialib/timeline/StaticEditor.h"

namespace VtMediaLib {

// Members are initialised in the order the header declares them, so m_trimStartSum exists before
// its address goes to the rational editor.
MixerEffect::MixerEffect(long long duration, std::weak_ptr<ThreadSafe const> const& lock)
    : Media(), MediaImpl(Range<long long>(0, 1), 0.0, 1.0, lock), m_trimStartSum(0),
      m_editor(std::make_unique<StaticEditor>(this)),
      m_rationalEditor(std::make_unique<RationalStaticEditor>(this, &m_trimStartSum)),
      m_subject(std::make_unique<Subject>()),
      m_ident(std::make_shared<Attribute<std::string>>(std::string(), lock)), m_lock(lock),
      m_toc(std::make_shared<LeftParameter<std::string>>(lock, "toc", nullptr)) {
    // Not shared yet: nobody may hear of the setting up.
    Subject::NotifyDisabler const quiet = m_subject->disableNotifies();
    // The clip starts with one tick and an end trim subtracts its offset: a duration of 250 gives
    // trimEnd(-249), and 1 + 249 = 250. By now the editors and the subject exist.
    trimEnd(1 - duration);
}

// Takes no lock itself; clone holds it. The old editors point at the other clip and its sum, so
// new ones are made, and the new subject starts without the other clip's observers.
MixerEffect::MixerEffect(MixerEffect const& other)
    : Media(other), MediaImpl(other), m_trimStartSum(other.m_trimStartSum),
      m_editor(std::make_unique<StaticEditor>(this)),
      m_rationalEditor(std::make_unique<RationalStaticEditor>(this, &m_trimStartSum)),
      m_subject(std::make_unique<Subject>()), m_ident(other.m_ident->clone()), m_lock(other.m_lock),
      m_toc(sharedClone(std::shared_ptr<Parameter<std::string> const>(other.m_toc))) {}

MixerEffect::~MixerEffect() = default;

MediaEditor* MixerEffect::mediaEditor() {
    return m_editor.get();
}
MediaEditor const* MixerEffect::mediaEditor() const {
    return m_editor.get();
}
RationalMediaEditor* MixerEffect::rationalMediaEditor() {
    return m_rationalEditor.get();
}
RationalMediaEditor const* MixerEffect::rationalMediaEditor() const {
    return m_rationalEditor.get();
}

RationalTime MixerEffect::rationalTrimStartSum() const {
    return m_trimStartSum;
}
double MixerEffect::trimStartSum() const {
    return m_trimStartSum.asDouble();
}

std::shared_ptr<Parameter<std::string>> MixerEffect::toc() {
    return m_toc;
}

std::shared_ptr<Parameter<std::string> const> MixerEffect::toc() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_toc;
}

std::unique_ptr<Parametric::ParameterList> MixerEffect::parameterVector() const {
    auto list = std::make_unique<ParameterList>(m_lock);
    list->push_back(m_toc);
    return list;
}

// With media start 0 and scalar 2, time 10 becomes 0 + 10 / 2 = 5, and fromParameterTime turns 5
// back into (5 - 0) * 2 = 10. The parameter is ignored, and the scalar must not be zero.
RationalTime MixerEffect::toParameterTime(ParameterPtr, SafeRational time) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return RationalTime(rationalMediaRange().start() + time / rationalScalar());
}

SafeRational MixerEffect::fromParameterTime(ParameterPtr, RationalTime time) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return (time.asRational() - rationalMediaRange().start()) * rationalScalar();
}

// Two, as the clip was always counted, although only the table of contents is listed; with
// nothing written for either, the element holds empty parameter and attribute blocks.
int MixerEffect::numParameters() const {
    return 2;
}
int MixerEffect::numAttributes() const {
    return MediaImpl::numAttributes();
}

std::shared_ptr<Attribute<std::string>> MixerEffect::identAttribute() {
    return m_ident;
}
std::shared_ptr<Attribute<std::string> const> MixerEffect::identAttribute() const {
    return m_ident;
}
std::weak_ptr<ThreadSafe const> MixerEffect::projectMutex() const {
    return m_lock;
}

// Can be const because the subject sits behind a pointer, so a const clip can still be observed.
void MixerEffect::attach(Observer* observer) const {
    m_subject->attach(observer);
}
void MixerEffect::attachWithoutNotifyDelay(Observer* observer) const {
    m_subject->attachWithoutNotifyDelay(observer);
}
void MixerEffect::detach(Observer* observer) const {
    m_subject->detach(observer);
}
void MixerEffect::notify() const {
    m_subject->restrictedNotify(this);
}

void MixerEffect::receiveDispatcher(ConstMediaDispatcher*) const {}
void MixerEffect::receiveDispatcher(MediaDispatcher*) {}
bool MixerEffect::isInstanceOf(std::shared_ptr<Source const> const&) const {
    return false;
}
std::string MixerEffect::description() const {
    return std::string();
}

// The unique_ptr frees the copy if setting up the modifications throws; after release the caller
// owns it. Plain new is used because make_unique cannot reach the protected copy constructor.
MixerEffect* MixerEffect::clone() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    auto copy = std::unique_ptr<MixerEffect>(new MixerEffect(*this));
    EdgeModCloneUtil::setupLeftMods(copy.get(), copy.get(), this);
    EdgeModCloneUtil::setupRightMods(copy.get(), copy.get(), this);
    return copy.release();
}

void MixerEffect::xmlName(XMLOptions& options) const {
    options.outStream() << "MixerEffect";
}

// The sum is written as a double, so a fraction such as 1/3 is only approximate in the output.
void MixerEffect::xmlAttributes(XMLOptions& options) const {
    MediaImpl::xmlAttributes(options);
    options.outStream() << " trimStartSum=\"" << trimStartSum() << '"';
}

void MixerEffect::xmlOfParameters(XMLOptions&, int) const {}
void MixerEffect::xmlOfAttributes(XMLOptions&, int) const {}

} // namespace VtMediaLib
