/*
 * Builds a complete clip for a Kind out of two objects: the outer MediaForwarder and the
 * ConcreteMediaImpl it holds in m_impl. Timing, track, effect, edge and time chain calls go inward
 * to m_impl, which sends what depends on the kind, such as editors, parameters and notifications,
 * back out through m_owner. Links, observers, the ident attribute and the table of contents stay
 * in the outer object. Each question needs its real answer on one side, because two forwards
 * facing each other would recurse without end. Both constructors join the halves before the clip
 * can be used.
 */
#include "medialib/timeline/MediaForwarder.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/CrossCast.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/LinkCollection.h"
#include "medialib/timeline/MediaState.h"
#include "medialib/timeline/MediaUtil.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtMediaLib {

// --- the concrete implementation ---

template <class Kind>
MediaForwarder<Kind>::ConcreteMediaImpl::ConcreteMediaImpl(Range<long long> const& mediaRange,
                                                           double minMediaStart, double maxMediaEnd,
                                                           std::weak_ptr<ThreadSafe const> const& lock)
    : MediaImpl(mediaRange, minMediaStart, maxMediaEnd, lock) {}

// Leaves m_owner out of the initializers; clone() settles it once the copy exists.
template <class Kind>
MediaForwarder<Kind>::ConcreteMediaImpl::ConcreteMediaImpl(ConcreteMediaImpl const& other)
    : MediaImpl(other) {}

template <class Kind> MediaEditor* MediaForwarder<Kind>::ConcreteMediaImpl::mediaEditor() {
    // The editor is the outer clip's, so timing work inside m_impl follows the rules of the
    // concrete kind. m_owner must be set by then, as it is dereferenced without a test; straight
    // after clone() it is still null.
    return m_owner->mediaEditor();
}

template <class Kind> MediaEditor const* MediaForwarder<Kind>::ConcreteMediaImpl::mediaEditor() const {
    return m_owner->mediaEditor();
}

template <class Kind> RationalMediaEditor* MediaForwarder<Kind>::ConcreteMediaImpl::rationalMediaEditor() {
    return m_owner->rationalMediaEditor();
}

template <class Kind>
RationalMediaEditor const* MediaForwarder<Kind>::ConcreteMediaImpl::rationalMediaEditor() const {
    return m_owner->rationalMediaEditor();
}

template <class Kind>
void MediaForwarder<Kind>::ConcreteMediaImpl::xmlOfParameters(XMLOptions& options, int indent) const {
    // Sent outward so that the kind writes its own parameters even though xmlBody() starts the
    // writing in m_impl.
    m_owner->xmlOfParameters(options, indent);
}

template <class Kind>
void MediaForwarder<Kind>::ConcreteMediaImpl::xmlOfAttributes(XMLOptions& options, int indent) const {
    m_owner->xmlOfAttributes(options, indent);
}

template <class Kind> int MediaForwarder<Kind>::ConcreteMediaImpl::numParameters() const {
    // A constant, not the length of what parameterVector() lists. MediaForwarder::numParameters()
    // forwards to this, so it gives 1 as well.
    return 1;
}

template <class Kind> int MediaForwarder<Kind>::ConcreteMediaImpl::numAttributes() const {
    // The qualified call reaches the base count; an unqualified one would call this function
    // again. The owner is asked for kindAttributeCount() and not numAttributes(), because the
    // latter forwards straight back here. With 3 common attributes and 2 of the kind the answer is
    // 5.
    return MediaImpl::numAttributes() + m_owner->kindAttributeCount();
}

template <class Kind>
std::shared_ptr<Attribute<std::string>> MediaForwarder<Kind>::ConcreteMediaImpl::identAttribute() {
    // Both halves answer with the outer clip's m_ident, so a change made through one is seen
    // through the other.
    return m_owner->identAttribute();
}

template <class Kind>
std::shared_ptr<Attribute<std::string> const>
MediaForwarder<Kind>::ConcreteMediaImpl::identAttribute() const {
    return m_owner->identAttribute();
}

template <class Kind> std::shared_ptr<Parameter<std::string>> MediaForwarder<Kind>::ConcreteMediaImpl::toc() {
    return m_owner->toc();
}

template <class Kind>
std::shared_ptr<Parameter<std::string> const> MediaForwarder<Kind>::ConcreteMediaImpl::toc() const {
    return m_owner->toc();
}

template <class Kind>
std::weak_ptr<ThreadSafe const> MediaForwarder<Kind>::ConcreteMediaImpl::projectMutex() const {
    return m_owner->projectMutex();
}

template <class Kind> unsigned MediaForwarder<Kind>::ConcreteMediaImpl::xmlIdent(XMLOptions& options) const {
    return m_owner->xmlIdent(options);
}

template <class Kind> void MediaForwarder<Kind>::ConcreteMediaImpl::notify() const {
    // Changes made inside m_impl are announced by the outer clip, since the observers attach to
    // its m_subject and not to this object.
    m_owner->notify();
}

template <class Kind>
RationalTime MediaForwarder<Kind>::ConcreteMediaImpl::toParameterTime(ParameterPtr p, SafeRational t) const {
    // The outer clip decides how clip time maps to a parameter's time. A kind must not forward
    // this pair of conversions to m_impl, or the two objects would call each other forever.
    return m_owner->toParameterTime(p, t);
}

template <class Kind>
SafeRational MediaForwarder<Kind>::ConcreteMediaImpl::fromParameterTime(ParameterPtr p,
                                                                        RationalTime t) const {
    return m_owner->fromParameterTime(p, t);
}

template <class Kind>
std::unique_ptr<Parametric::ParameterList> MediaForwarder<Kind>::ConcreteMediaImpl::parameterVector() const {
    // Asks for kindParameterVector(), a separate member, so that the list comes from the kind
    // itself and not from a call that leads back here. The caller owns the returned list.
    return m_owner->kindParameterVector();
}

template <class Kind>
typename MediaForwarder<Kind>::ConcreteMediaImpl* MediaForwarder<Kind>::ConcreteMediaImpl::clone() const {
    // Returned as a raw pointer that the caller must take over; the copy constructor of
    // MediaForwarder puts it into its m_impl at once.
    auto* copy = new ConcreteMediaImpl(*this);
    // A copy that still pointed at the original clip would notify that clip's observers and use
    // its editors. Until a new owner is set, nothing that goes through m_owner may be called on
    // the copy.
    copy->m_owner = nullptr;
    return copy;
}

// --- construction ---

template <class Kind>
MediaForwarder<Kind>::MediaForwarder(Range<long long> const& mediaRange, double minMediaStart,
                                     double maxMediaEnd, std::weak_ptr<ThreadSafe const> const& lock)
    : m_impl(std::make_shared<ConcreteMediaImpl>(mediaRange, minMediaStart, maxMediaEnd, lock)),
      m_links(std::make_unique<LinkCollection>()), m_subject(std::make_unique<Subject>()),
      m_ident(std::make_shared<Attribute<std::string>>(std::string(), lock)), m_lock(lock),
      m_toc(std::make_shared<LeftParameter<std::string>>(lock, "toc", nullptr)) {
    // Plain this is passed because no shared pointer to the clip can exist yet inside its
    // constructor. The link back to the clip has to be in place before the first call that m_impl
    // answers through its owner.
    m_impl->setParent(this);
    // Names the outer clip, not m_impl, as the converter for effect times, so conversions enter
    // where a kind can override them and reach m_impl through the forwarders further down.
    m_impl->setEffectTimeConverter(this);
}

// The copy gets its own implementation, ident attribute and table of contents, so editing it
// leaves the original alone. It starts with an empty link collection and a new subject: linked
// clips and observers of the original do not carry over. Only the project lock is shared. Nothing
// owns the new clip yet, so shared_from_this() throws until adoptCopy() has run.
template <class Kind>
MediaForwarder<Kind>::MediaForwarder(MediaForwarder const& other)
    : Media(other), Kind(other), MediaFaces(other), m_impl(other.m_impl->clone()),
      m_links(std::make_unique<LinkCollection>()), m_subject(std::make_unique<Subject>()),
      m_ident(other.m_ident->clone()), m_lock(other.m_lock), m_toc(sharedClone(other.m_toc)) {
    // clone() delivered an implementation without an owner; from here on its outward calls reach
    // this copy.
    m_impl->setParent(this);
    m_impl->setEffectTimeConverter(this);
}

// Defaulted in this place because the unique_ptr members need the full LinkCollection and Subject
// types to delete them.
template <class Kind> MediaForwarder<Kind>::~MediaForwarder() = default;

// --- identity, lock, observers ---

template <class Kind> std::shared_ptr<Attribute<std::string>> MediaForwarder<Kind>::identAttribute() {
    return m_ident;
}

template <class Kind>
std::shared_ptr<Attribute<std::string> const> MediaForwarder<Kind>::identAttribute() const {
    return m_ident;
}

template <class Kind> std::weak_ptr<ThreadSafe const> MediaForwarder<Kind>::projectMutex() const {
    // A weak pointer: the clip does not keep the project's lock alive, so a user has to expect
    // that it has expired.
    return m_lock;
}
template <class Kind> std::shared_ptr<Parameter<std::string>> MediaForwarder<Kind>::toc() {
    return m_toc;
}
template <class Kind> std::shared_ptr<Parameter<std::string> const> MediaForwarder<Kind>::toc() const {
    return m_toc;
}

template <class Kind> void MediaForwarder<Kind>::attach(Observer* observer) const {
    // Possible on a const clip because constness stops at the smart pointer: the Subject behind
    // m_subject stays changeable. Readers that hold a Media const can thus observe it.
    m_subject->attach(observer);
}
template <class Kind> void MediaForwarder<Kind>::attachWithoutNotifyDelay(Observer* observer) const {
    m_subject->attachWithoutNotifyDelay(observer);
}
template <class Kind> void MediaForwarder<Kind>::detach(Observer* observer) const {
    m_subject->detach(observer);
}
template <class Kind> void MediaForwarder<Kind>::notify() const {
    // Passes the outer clip as the sender, so observers see the object they attached to and not
    // the hidden m_impl.
    m_subject->restrictedNotify(this);
}

// --- links ---

template <class Kind> void MediaForwarder<Kind>::link(std::shared_ptr<Media> const& other) {
    // Needs a clip that a shared pointer already owns; otherwise shared_from_this() throws before
    // any link is made. For that reason it cannot be called from a constructor.
    m_links->link(shared_from_this(), other);
    // Comes after the change so that observers read the new links, and is skipped when linking
    // throws.
    notify();
}

template <class Kind> void MediaForwarder<Kind>::addLink(std::shared_ptr<Media> const& other) {
    // Works from plain this, so unlike link() it asks for no shared pointer to the clip. When the
    // ranges differ the exception leaves from here and no observer is told.
    m_links->addLink(this, other);
    notify();
}

template <class Kind> void MediaForwarder<Kind>::removeLink(std::shared_ptr<Media> const& other) {
    m_links->removeLink(this, other);
    notify();
}

template <class Kind>
bool MediaForwarder<Kind>::isLinkedWith(std::shared_ptr<Media const> const& other) const {
    // Held for the whole search, because commands change the list under the project's write lock
    // and could otherwise unlink an entry in the middle of the walk.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_links->isLinkedWith(other);
}

template <class Kind> Media::LinkIterator MediaForwarder<Kind>::linkBegin() const {
    // Covers the creation of the iterator, which then keeps its own hold through projectMutex().
    // The return value is built before this lock is released, so there is no gap in which a writer
    // could change the list.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_links->linkBegin(projectMutex());
}

template <class Kind> Media::LinkIterator MediaForwarder<Kind>::linkEnd() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_links->linkEnd(projectMutex());
}

template <class Kind> Media::LinkList::iterator MediaForwarder<Kind>::linkBegin() {
    // Chosen for any call through a non-const clip, even one that only reads. Such a caller must
    // already be protected by the project's write lock; a reader has to go through a const
    // reference to get the locking form.
    return m_links->linkBegin();
}

template <class Kind> Media::LinkList::iterator MediaForwarder<Kind>::linkEnd() {
    return m_links->linkEnd();
}

template <class Kind> int MediaForwarder<Kind>::numLinks() const {
    // Replaces the counting loop of Media::numLinks() with the collection's own count, so no
    // iterator and no read hold is involved.
    return m_links->numLinks();
}

template <class Kind>
bool MediaForwarder<Kind>::isLinkableWith(std::shared_ptr<Media const> const& other) const {
    return MediaUtil::areLinkable(this, other);
}

// --- forwarded ---

template <class Kind> Range<long long> MediaForwarder<Kind>::trackRange() const {
    // This and the following forwarders take no lock themselves; whatever protection a read needs
    // has to come from m_impl. The values live there alone, so there is no second copy in the
    // outer clip to keep in step.
    return m_impl->trackRange();
}
template <class Kind> Range<double> MediaForwarder<Kind>::mediaRange() const {
    return m_impl->mediaRange();
}
template <class Kind> Range<SafeRational> MediaForwarder<Kind>::rationalMediaRange() const {
    return m_impl->rationalMediaRange();
}
template <class Kind> double MediaForwarder<Kind>::minMediaStart() const {
    return m_impl->minMediaStart();
}
template <class Kind> double MediaForwarder<Kind>::maxMediaEnd() const {
    return m_impl->maxMediaEnd();
}
template <class Kind> SafeRational MediaForwarder<Kind>::minRationalMediaStart() const {
    return m_impl->minRationalMediaStart();
}
template <class Kind> SafeRational MediaForwarder<Kind>::maxRationalMediaEnd() const {
    return m_impl->maxRationalMediaEnd();
}
template <class Kind> double MediaForwarder<Kind>::scalar() const {
    return m_impl->scalar();
}
template <class Kind> SafeRational MediaForwarder<Kind>::rationalScalar() const {
    return m_impl->rationalScalar();
}
template <class Kind> double MediaForwarder<Kind>::findScalar(double factor) const {
    return m_impl->findScalar(factor);
}
template <class Kind> SafeRational MediaForwarder<Kind>::findRationalScalar(SafeRational factor) const {
    return m_impl->findRationalScalar(factor);
}
template <class Kind> long long MediaForwarder<Kind>::trimStartLimit() const {
    return m_impl->trimStartLimit();
}
template <class Kind> long long MediaForwarder<Kind>::trimEndLimit() const {
    return m_impl->trimEndLimit();
}
template <class Kind> bool MediaForwarder<Kind>::validTrimStart(long long offset) const {
    return m_impl->validTrimStart(offset);
}
template <class Kind> bool MediaForwarder<Kind>::validTrimEnd(long long offset) const {
    return m_impl->validTrimEnd(offset);
}
template <class Kind> Range<long long> MediaForwarder<Kind>::trackRangeWithMove(long long offset) const {
    return m_impl->trackRangeWithMove(offset);
}
template <class Kind> Range<long long> MediaForwarder<Kind>::trackRangeWithTrimStart(long long offset) const {
    return m_impl->trackRangeWithTrimStart(offset);
}
template <class Kind> Range<long long> MediaForwarder<Kind>::trackRangeWithTrimEnd(long long offset) const {
    return m_impl->trackRangeWithTrimEnd(offset);
}
template <class Kind> Range<long long> MediaForwarder<Kind>::trackRangeWithStretch(double factor) const {
    return m_impl->trackRangeWithStretch(factor);
}
template <class Kind>
Range<long long> MediaForwarder<Kind>::trackRangeWithRationalStretch(SafeRational factor) const {
    return m_impl->trackRangeWithRationalStretch(factor);
}
template <class Kind> long long MediaForwarder<Kind>::startTime() const {
    return m_impl->startTime();
}
template <class Kind> long long MediaForwarder<Kind>::endTime() const {
    return m_impl->endTime();
}
template <class Kind> long long MediaForwarder<Kind>::duration() const {
    return m_impl->duration();
}
template <class Kind> void MediaForwarder<Kind>::move(long long offset) {
    // No notify() here or in the other timing edits: m_impl announces the change, and its notify()
    // comes back to this clip's observers. A call added here would tell them twice about one edit.
    m_impl->move(offset);
}
template <class Kind> void MediaForwarder<Kind>::trimStart(long long offset) {
    m_impl->trimStart(offset);
}
template <class Kind> void MediaForwarder<Kind>::trimEnd(long long offset) {
    m_impl->trimEnd(offset);
}
template <class Kind> void MediaForwarder<Kind>::setTrackStart(long long start) {
    m_impl->setTrackStart(start);
}
template <class Kind> double MediaForwarder<Kind>::stretch(double factor) {
    return m_impl->stretch(factor);
}
template <class Kind> SafeRational MediaForwarder<Kind>::rationalStretch(SafeRational factor) {
    return m_impl->rationalStretch(factor);
}
template <class Kind> std::shared_ptr<MediaState> MediaForwarder<Kind>::state() const {
    // Holds what m_impl saves; nothing of m_links, m_ident or m_toc is added on the way.
    // restoreState() hands it back to the same object.
    return m_impl->state();
}
template <class Kind> std::shared_ptr<MediaState> MediaForwarder<Kind>::defaultState() const {
    return m_impl->defaultState();
}
template <class Kind>
void MediaForwarder<Kind>::restoreState(std::shared_ptr<MediaState const> const& saved) {
    m_impl->restoreState(saved);
}
template <class Kind> void MediaForwarder<Kind>::setParentTrack(std::weak_ptr<Track> track) {
    m_impl->setParentTrack(std::move(track));
}
template <class Kind> std::weak_ptr<Track> MediaForwarder<Kind>::parentTrack() {
    return m_impl->parentTrack();
}
template <class Kind> std::weak_ptr<Track const> MediaForwarder<Kind>::parentTrack() const {
    // m_impl points to a non-const object even in this const member, so the cast to Media& picks
    // the non-const parentTrack(). Its weak_ptr<Track> converts to the const form on return, and
    // an empty one stays empty.
    return static_cast<Media&>(*m_impl).parentTrack();
}

// --- effects ---

template <class Kind> int MediaForwarder<Kind>::addEffect(std::shared_ptr<Effect> effect) {
    // The effect's parent becomes the outer clip, not m_impl, and is set before the effect goes
    // into the list, so the effect knows its clip by the time m_impl handles it. The pointer is
    // weak, so an effect does not keep its clip alive. On a clip that no shared pointer owns this
    // throws with the list unchanged. A null effect skips the step and is passed on as it is.
    if (effect)
        effect->setParentEffectable(
            std::weak_ptr<Effectable>(crossPointerCast<Effectable>(shared_from_this())));
    return m_impl->addEffect(effect);
}

template <class Kind> void MediaForwarder<Kind>::insertEffect(std::shared_ptr<Effect> effect, int index) {
    // Same order as in addEffect(): parent first, then the list. The index is passed on without a
    // test at this level.
    if (effect)
        effect->setParentEffectable(
            std::weak_ptr<Effectable>(crossPointerCast<Effectable>(shared_from_this())));
    m_impl->insertEffect(effect, index);
}

template <class Kind> void MediaForwarder<Kind>::swapEffectOrder(int first, int second) {
    m_impl->swapEffectOrder(first, second);
}

template <class Kind>
std::pair<std::shared_ptr<Effect>, int>
MediaForwarder<Kind>::removeEffect(std::shared_ptr<const Effect> effect) {
    // The effect still has its parent while m_impl takes it out; the link is cut only afterwards.
    auto removed = m_impl->removeEffect(std::move(effect));
    // The first member can be null, when no effect was taken out.
    if (removed.first)
        removed.first->setParentEffectable(std::weak_ptr<Effectable>());
    // An effect kept after its removal, for instance to put it back later, must not go on naming a
    // clip it has left. addEffect() or insertEffect() sets the parent anew.
    return removed;
}

template <class Kind> std::pair<std::shared_ptr<Effect>, int> MediaForwarder<Kind>::removeEffect(int index) {
    auto removed = m_impl->removeEffect(index);
    // Clears the parent just as the overload taking a pointer does, so both ways of removing leave
    // the effect in the same state.
    if (removed.first)
        removed.first->setParentEffectable(std::weak_ptr<Effectable>());
    return removed;
}

template <class Kind> std::shared_ptr<Effect> MediaForwarder<Kind>::effectAtIndex(int index) {
    return m_impl->effectAtIndex(index);
}
template <class Kind> std::shared_ptr<const Effect> MediaForwarder<Kind>::effectAtIndex(int index) const {
    // Reaches the implementation as a mutable Effectable even from this const member; the result
    // turns into a pointer to const only on return.
    return static_cast<Effectable&>(*m_impl).effectAtIndex(index);
}
template <class Kind> int MediaForwarder<Kind>::numEffects() const {
    return m_impl->numEffects();
}
template <class Kind> std::vector<std::shared_ptr<const Effect>> MediaForwarder<Kind>::allEffects() const {
    return m_impl->allEffects();
}
template <class Kind> MediaFaces::EffectIterator MediaForwarder<Kind>::effectBegin() {
    return m_impl->effectBegin();
}
template <class Kind> MediaFaces::EffectIterator MediaForwarder<Kind>::effectEnd() {
    return m_impl->effectEnd();
}

// Both ends iterate over the concrete implementation's list, so that they compare by position.
template <class Kind> MediaFaces::ConstEffectIterator MediaForwarder<Kind>::effectBegin() const {
    // The cast to const selects the overload whose iterator holds the read lock. Plain
    // m_impl->effectBegin() would take the non-const form, because a smart pointer does not pass
    // its constness on.
    return static_cast<MediaImpl const&>(*m_impl).effectBegin();
}

template <class Kind> MediaFaces::ConstEffectIterator MediaForwarder<Kind>::effectEnd() const {
    return static_cast<MediaImpl const&>(*m_impl).effectEnd();
}

// --- edge modifications ---

template <class Kind>
void MediaForwarder<Kind>::setLeftEdgeModificationLength(std::string const& group, SafeRational length) {
    // Edge modifications are kept in m_impl, the object that xmlBody() later asks to print them,
    // so what is set here is what gets written.
    m_impl->setLeftEdgeModificationLength(group, length);
}
template <class Kind>
void MediaForwarder<Kind>::setRightEdgeModificationLength(std::string const& group, SafeRational length) {
    m_impl->setRightEdgeModificationLength(group, length);
}
template <class Kind>
SafeRational MediaForwarder<Kind>::leftEdgeModificationLength(std::string const& group) const {
    return m_impl->leftEdgeModificationLength(group);
}
template <class Kind>
SafeRational MediaForwarder<Kind>::rightEdgeModificationLength(std::string const& group) const {
    return m_impl->rightEdgeModificationLength(group);
}
template <class Kind>
std::list<EdgeModification> MediaForwarder<Kind>::leftEdgeModifications(std::string const& group) const {
    return m_impl->leftEdgeModifications(group);
}
template <class Kind>
std::list<EdgeModification> MediaForwarder<Kind>::rightEdgeModifications(std::string const& group) const {
    return m_impl->rightEdgeModifications(group);
}
template <class Kind>
void MediaForwarder<Kind>::addLeftEdgeModification(std::string const& group,
                                                   EdgeModification const& modification) {
    m_impl->addLeftEdgeModification(group, modification);
}
template <class Kind>
void MediaForwarder<Kind>::addRightEdgeModification(std::string const& group,
                                                    EdgeModification const& modification) {
    m_impl->addRightEdgeModification(group, modification);
}
template <class Kind>
EdgeModification
MediaForwarder<Kind>::removeLeftEdgeModification(std::string const& group,
                                                 std::shared_ptr<Parameter<double> const> parameter) {
    return m_impl->removeLeftEdgeModification(group, std::move(parameter));
}
template <class Kind>
EdgeModification
MediaForwarder<Kind>::removeRightEdgeModification(std::string const& group,
                                                  std::shared_ptr<Parameter<double> const> parameter) {
    return m_impl->removeRightEdgeModification(group, std::move(parameter));
}
template <class Kind>
std::shared_ptr<std::list<std::string>> MediaForwarder<Kind>::edgeModGroupNames() const {
    return m_impl->edgeModGroupNames();
}

// --- time chain ---

template <class Kind> SafeRational MediaForwarder<Kind>::parentTimeToEffectTime(SafeRational t) const {
    // m_impl does the conversion, using the parent set through setTimeConverterParent(), which is
    // also stored there. The outer clip holds no converter parent of its own, so the chain has one
    // place where it can be changed.
    return m_impl->parentTimeToEffectTime(t);
}
template <class Kind> SafeRational MediaForwarder<Kind>::parentTimeToThisTime(SafeRational t) const {
    return m_impl->parentTimeToThisTime(t);
}
template <class Kind> SafeRational MediaForwarder<Kind>::clippingParentTimeToThisTime(SafeRational t) const {
    return m_impl->clippingParentTimeToThisTime(t);
}
template <class Kind> EffectTimeConverter* MediaForwarder<Kind>::timeConverterParent() const {
    return m_impl->timeConverterParent();
}
template <class Kind> void MediaForwarder<Kind>::setTimeConverterParent(EffectTimeConverter* parent) {
    m_impl->setTimeConverterParent(parent);
}
template <class Kind> SafeRational MediaForwarder<Kind>::fromGlobalToParametricTime(SafeRational t) const {
    return m_impl->fromGlobalToParametricTime(t);
}
template <class Kind>
SafeRational MediaForwarder<Kind>::clippingFromGlobalToParametricTime(SafeRational t) const {
    return m_impl->clippingFromGlobalToParametricTime(t);
}
template <class Kind>
double MediaForwarder<Kind>::doubleParametricTransform(ParameterPtr p, double value, SafeRational t) const {
    return m_impl->doubleParametricTransform(p, value, t);
}

// --- counts, metadata, clones, XML ---

template <class Kind> int MediaForwarder<Kind>::numParameters() const {
    return m_impl->numParameters();
}
template <class Kind> int MediaForwarder<Kind>::numAttributes() const {
    return m_impl->numAttributes();
}
template <class Kind> void MediaForwarder<Kind>::generateMetaDataMap() const {
    m_impl->generateMetaDataMap();
}
template <class Kind> SubProject::MetaDataMap* MediaForwarder<Kind>::metaDataPtr() const {
    return m_impl->metaDataPtr();
}
template <class Kind> void MediaForwarder<Kind>::generateExtraDataProvidersList() {
    m_impl->generateExtraDataProvidersList();
}
template <class Kind> SubProject::ExtraDataProviderList* MediaForwarder<Kind>::extraDataPtr() const {
    return m_impl->extraDataPtr();
}

template <class Kind> std::shared_ptr<Media> MediaForwarder<Kind>::adoptCopy() {
    // The pointer is made of type MediaForwarder, which is both a Media and a MediaFaces, so that
    // shared_from_this() works from now on; the returned Media pointer shares the same count. It
    // may run only once and only on a clip that nothing owns: a second call would start a second
    // count and delete the clip twice.
    return std::shared_ptr<MediaForwarder>(this);
}

template <class Kind> void MediaForwarder<Kind>::setupSharedClone(std::shared_ptr<Media> const& clone) const {
    // Both halves have something to hand over to the clone: first the implementation, then the
    // decorators of the outer clip. Each receives the outer clone, not its m_impl.
    m_impl->setupSharedClone(clone);
    // Qualified so that the base version runs; without the class name this function would call
    // itself.
    DecoratedCloneable<Media>::setupSharedClone(clone);
}

template <class Kind> void MediaForwarder<Kind>::xmlAttributes(XMLOptions& options) const {
    m_impl->xmlAttributes(options);
}

template <class Kind> void MediaForwarder<Kind>::xmlBody(XMLOptions& options, int indent) const {
    // The order of these calls is the order of the parts in the output. The kind's own parameters
    // and attributes come from this object again, through the xmlOfParameters() and
    // xmlOfAttributes() of m_impl.
    m_impl->xmlOfParametersEffectsAttributes(options, indent);
    // A clip without links writes no link part at all. The count includes expired entries, so a
    // clip whose linked clips are all gone still gets to toXML().
    if (m_links->numLinks() > 0)
        m_links->toXML(options, indent);
    m_impl->printEdgeModsXML(options, indent);
    m_impl->printExtraDataXML(options, indent);
}

// The member bodies are in this source file, so other sources can link only against the kinds
// instantiated here. A further Kind needs its own line.
template class MediaForwarder<AudioMedia>;
template class MediaForwarder<VisualMedia>;

} // namespace VtMediaLib
