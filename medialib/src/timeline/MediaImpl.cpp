/*
 * Holds the timing, effects, links and edge modifications of one clip and changes them in place.
 * Edits pass the clip's own range and scalar fields to the editor returned by
 * rationalMediaEditor(), or go to an owned helper object, and then call notify() so that observers
 * see the finished state. Many const readers take the project's read lock and return copies, while
 * the non-const accessors take none. A copy is made in stages: the copy constructor duplicates
 * timing and effects, adoptCopy() puts the new object under a shared pointer, and
 * setupSharedClone() then does the work that needs that pointer.
 */
#include "medialib/timeline/MediaImpl.h"

#include "medialib/attributes/AttributeInterface.h"
#include "medialib/attributes/ExtraDataProvider.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/CrossCast.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/DefaultEdgeModifiable.h"
#include "medialib/edgemods/EdgeModCloneUtil.h"
#include "medialib/edgemods/EdgeModUtil.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/VectorEffectable.h"
#include "medialib/timeline/LinkCollection.h"
#include "medialib/timeline/MediaState.h"
#include "medialib/timeline/MediaUtil.h"
#include "medialib/timeline/RationalMediaEditor.h"

#include <cmath>
#include <limits>

namespace VtMediaLib {

namespace {

// A media bound: truncated toward zero; anything beyond the 64-bit range (infinities included)
// becomes the extreme value that means "no bound" on that side.
SafeRational lowerBound(double value) {
    // The test is negated so that NaN, for which every comparison is false, also ends up as "no
    // bound".
    if (!(value > -9223372036854775808.0))
        return SafeRational(std::numeric_limits<long long>::min());
    // For example, -2.7 becomes -2 and 10.9 becomes 10.
    return SafeRational(static_cast<long long>(std::trunc(value)));
}

// The limit is 2^63, one more than the largest long long, because that largest value has no exact
// double. Anything from 2^63 upwards would overflow the cast below, so it is caught first,
// together with NaN.
SafeRational upperBound(double value) {
    if (!(value < 9223372036854775808.0))
        return SafeRational(std::numeric_limits<long long>::max());
    return SafeRational(static_cast<long long>(std::trunc(value)));
}

} // namespace

// A new clip sits at track time 0 and plays at scalar 1, so its track duration equals its media
// duration. The start of the given range survives only in the media range: start 100 and duration
// 50 give track range (0, 50) and media range (100, 50). The lock argument is not stored here;
// locking goes through mutex() and projectMutex(). The clip begins as the time converter of its
// own effects.
MediaImpl::MediaImpl(Range<long long> const& mediaRange, double minMediaStart, double maxMediaEnd,
                     std::weak_ptr<ThreadSafe const> const&)
    : m_minMediaStart(lowerBound(minMediaStart)), m_maxMediaEnd(upperBound(maxMediaEnd)),
      m_trackRange(0, mediaRange.duration()),
      m_mediaRange(SafeRational(mediaRange.start()), SafeRational(mediaRange.duration())), m_scalar(1),
      m_effects(std::make_unique<VectorEffectable>()),
      m_edgeModifiable(DefaultEdgeModifiable::create(this, this, nullptr)),
      m_links(std::make_unique<LinkCollection>()), m_effectTimeConverter(this) {}

// Timing is copied and the effects are cloned, but links and edge modifications start empty and
// the parent track is not carried over. The edge modifications are rebuilt later, in
// setupSharedClone(), since they must be bound to the copy's own parameters.
MediaImpl::MediaImpl(MediaImpl const& other)
    : MediaFaces(other), m_minMediaStart(other.m_minMediaStart), m_maxMediaEnd(other.m_maxMediaEnd),
      m_trackRange(other.m_trackRange), m_mediaRange(other.m_mediaRange), m_scalar(other.m_scalar),
      m_effects(other.m_effects->clone()),
      m_edgeModifiable(DefaultEdgeModifiable::create(this, this, nullptr)),
      m_links(std::make_unique<LinkCollection>()), m_effectTimeConverter(nullptr) {
    // The cloned effects must convert time through this copy and not through the source clip. This
    // call sets the field, null until now, and passes the new converter to the cloned effects.
    setEffectTimeConverter(this);
    // Metadata and extra data exist only once generated, so a source without them gives a copy
    // without them. Providers are cloned one by one, so the two clips do not share them.
    if (other.m_metaData)
        m_metaData = SubProject::cloneMetaData(*other.m_metaData);
    if (other.m_extraData) {
        m_extraData = std::make_unique<ExtraDataProviderList>();
        for (auto const& provider : *other.m_extraData)
            m_extraData->push_back(sharedClone(provider));
    }
}

// Defined here because destroying the owned helpers needs their complete types, which this file
// includes.
MediaImpl::~MediaImpl() = default;

// --- track and links ---

void MediaImpl::setParentTrack(std::weak_ptr<Track> track) {
    // The reference is weak, so a clip does not keep its track alive; a caller must lock the
    // pointer and allow for a track that is gone.
    m_parentTrack = std::move(track);
    notify();
}

std::weak_ptr<Track> MediaImpl::parentTrack() {
    return m_parentTrack;
}

std::weak_ptr<Track const> MediaImpl::parentTrack() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_parentTrack;
}

// The clip must already be owned by a shared pointer, otherwise shared_from_this() fails. Unlike
// addLink() and removeLink(), this does not notify by itself.
void MediaImpl::link(std::shared_ptr<Media> const& other) {
    m_links->link(shared_from_this(), other);
}

void MediaImpl::addLink(std::shared_ptr<Media> const& other) {
    m_links->addLink(this, other);
    notify();
}

void MediaImpl::removeLink(std::shared_ptr<Media> const& other) {
    m_links->removeLink(this, other);
    notify();
}

bool MediaImpl::isLinkedWith(std::shared_ptr<Media const> const& other) const {
    return m_links->isLinkedWith(other);
}

// The lock taken here covers only the making of the iterator. The iterator is given the project
// lock as well, which the non-const version does not do.
Media::LinkIterator MediaImpl::linkBegin() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_links->linkBegin(projectMutex());
}

Media::LinkIterator MediaImpl::linkEnd() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_links->linkEnd(projectMutex());
}

Media::LinkList::iterator MediaImpl::linkBegin() {
    return m_links->linkBegin();
}

Media::LinkList::iterator MediaImpl::linkEnd() {
    return m_links->linkEnd();
}

bool MediaImpl::isLinkableWith(std::shared_ptr<Media const> const& other) const {
    return MediaUtil::areLinkable(this, other);
}

int MediaImpl::numLinks() const {
    return m_links->numLinks();
}

// --- ranges ---

Range<long long> MediaImpl::trackRange() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_trackRange;
}

// The second value is a duration, not an end time. Conversion to double can lose precision, so
// exact arithmetic should start from rationalMediaRange().
Range<double> MediaImpl::mediaRange() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return Range<double>(RationalUtil::toDouble(m_mediaRange.start()),
                         RationalUtil::toDouble(m_mediaRange.duration()));
}

Range<SafeRational> MediaImpl::rationalMediaRange() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_mediaRange;
}

// An open bound comes back as the extreme 64-bit value and not as the infinity that may have been
// passed to the constructor. The same holds for maxMediaEnd().
double MediaImpl::minMediaStart() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return RationalUtil::toDouble(m_minMediaStart);
}

double MediaImpl::maxMediaEnd() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return RationalUtil::toDouble(m_maxMediaEnd);
}

SafeRational MediaImpl::minRationalMediaStart() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_minMediaStart;
}

SafeRational MediaImpl::maxRationalMediaEnd() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_maxMediaEnd;
}

double MediaImpl::scalar() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return RationalUtil::toDouble(m_scalar);
}

SafeRational MediaImpl::rationalScalar() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_scalar;
}

// --- edits ---

Range<long long> MediaImpl::trackRangeWithMove(long long offset) const {
    return MediaUtil::trackRangeWithMove(trackRange(), offset);
}

Range<long long> MediaImpl::trackRangeWithTrimStart(long long offset) const {
    return MediaUtil::trackRangeWithTrimStart(trackRange(), offset);
}

Range<long long> MediaImpl::trackRangeWithTrimEnd(long long offset) const {
    return MediaUtil::trackRangeWithTrimEnd(trackRange(), offset);
}

Range<long long> MediaImpl::trackRangeWithStretch(double factor) const {
    return trackRangeWithRationalStretch(RationalUtil::fromDoubleApprox(factor));
}

// Previews a stretch without changing the clip; the track start stays fixed. The factor is the
// wanted scalar, not a multiplier of the present duration: with duration 100, scalar 2 and factor
// 3, the unscaled length is 50 and the new duration is 150.
Range<long long> MediaImpl::trackRangeWithRationalStretch(SafeRational factor) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    SafeRational const newScalar = findRationalScalar(factor);
    SafeRational const n = RationalUtil::Round(SafeRational(m_trackRange.duration()) / m_scalar * newScalar);
    return Range<long long>(m_trackRange.start(), RationalUtil::toVtTime(n));
}

double MediaImpl::findScalar(double factor) const {
    return RationalUtil::toDouble(findRationalScalar(RationalUtil::fromDoubleApprox(factor)));
}

// Adjusts the wanted scalar so that the stretched clip lasts a whole number of track ticks. With
// duration 100, scalar 1 and factor 1/3, the length 33 1/3 rounds to 33 and the result is 33/100,
// not 1/3. Track duration and scalar are both divisors here and so must not be zero. No lock is
// taken inside; trackRangeWithRationalStretch() calls this with the read lock held.
SafeRational MediaImpl::findRationalScalar(SafeRational factor) const {
    SafeRational const trackDuration(m_trackRange.duration());
    SafeRational const mediaLength = trackDuration / m_scalar;
    SafeRational const newDuration = RationalUtil::Round(mediaLength * factor);
    return newDuration * m_scalar / trackDuration;
}

bool MediaImpl::validTrimStart(long long offset) const {
    return rationalMediaEditor()->validTrimStart(offset, m_trackRange, m_mediaRange);
}

bool MediaImpl::validTrimEnd(long long offset) const {
    return rationalMediaEditor()->validTrimEnd(offset, m_trackRange, m_mediaRange);
}

// The limits need the scalar and the media bound as well as the two ranges. The start is limited
// by the minimum media start, and the end, in trimEndLimit(), by the maximum media end.
long long MediaImpl::trimStartLimit() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return rationalMediaEditor()->trimStartLimit(m_trackRange, m_mediaRange, m_scalar, m_minMediaStart);
}

long long MediaImpl::trimEndLimit() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return rationalMediaEditor()->trimEndLimit(m_trackRange, m_mediaRange, m_scalar, m_maxMediaEnd);
}

// The editor changes the clip's fields in place, and observers are told only after it returns. The
// two trims follow the same order. The offset is handed over unchecked here; validTrimStart() and
// validTrimEnd() are the separate tests for trims.
void MediaImpl::move(long long offset) {
    rationalMediaEditor()->move(offset, m_trackRange, m_mediaRange);
    notify();
}

void MediaImpl::trimStart(long long offset) {
    rationalMediaEditor()->trimStart(offset, m_trackRange, m_mediaRange);
    notify();
}

void MediaImpl::trimEnd(long long offset) {
    rationalMediaEditor()->trimEnd(offset, m_trackRange, m_mediaRange);
    notify();
}

// Takes an absolute position where move() takes an offset. It bypasses the editor and leaves the
// media range and scalar alone.
void MediaImpl::setTrackStart(long long start) {
    m_trackRange.setStart(start);
    notify();
}

SafeRational MediaImpl::rationalStretch(SafeRational factor) {
    rationalMediaEditor()->stretch(factor, m_trackRange, m_mediaRange, m_scalar);
    notify();
    // The scalar is read back after the edit, so the caller learns what the clip ended up with,
    // which need not be the factor asked for.
    return rationalScalar();
}

double MediaImpl::stretch(double factor) {
    return RationalUtil::toDouble(rationalStretch(RationalUtil::fromDoubleApprox(factor)));
}

std::shared_ptr<MediaState> MediaImpl::state() const {
    return std::make_shared<MediaState>(this);
}

std::shared_ptr<MediaState> MediaImpl::defaultState() const {
    auto result = std::make_shared<MediaState>(this);
    result->scalar = SafeRational(1);
    result->mediaRange = Range<SafeRational>(m_minMediaStart, m_minMediaStart + m_maxMediaEnd);
    // Track times are whole ticks, so the rational media duration is rounded before it becomes a
    // track duration.
    result->trackRange =
        Range<long long>(0, RationalUtil::toVtTime(RationalUtil::Round(result->mediaRange.duration())));
    return result;
}

void MediaImpl::restoreState(std::shared_ptr<MediaState const> const& saved) {
    // The editor receives both ranges, the scalar and the two media bounds, so a single
    // notification covers the whole restore.
    rationalMediaEditor()->restoreState(m_trackRange, m_mediaRange, m_scalar, m_minMediaStart, m_maxMediaEnd,
                                        saved);
    notify();
}

// --- Temporal ---

long long MediaImpl::startTime() const {
    // These three read the track range without locking, so a caller on another thread must already
    // hold the read lock. The end is start plus duration, the first tick after the clip: start 100
    // and duration 50 give 150.
    return m_trackRange.start();
}
long long MediaImpl::endTime() const {
    return m_trackRange.start() + m_trackRange.duration();
}
long long MediaImpl::duration() const {
    return m_trackRange.duration();
}

// --- effects ---

int MediaImpl::addEffect(std::shared_ptr<Effect> effect) {
    // The effect is stored before it gets the converter, so if storing throws, the effect is left
    // as it was. For a null effect only the converter step is skipped.
    int const index = m_effects->addEffect(effect);
    if (effect)
        effect->setEffectTimeConverter(m_effectTimeConverter);
    notify();
    return index;
}

void MediaImpl::insertEffect(std::shared_ptr<Effect> effect, int index) {
    m_effects->insertEffect(effect, index);
    if (effect)
        effect->setEffectTimeConverter(m_effectTimeConverter);
    notify();
}

void MediaImpl::swapEffectOrder(int first, int second) {
    m_effects->swapEffectOrder(first, second);
    notify();
}

// The argument points to a const effect, so the loop looks for the clip's own mutable pointer to
// the same object. Its converter is cleared before removal, so that an effect which outlives its
// place here does not keep a raw pointer to the converter. A null or unknown effect matches
// nothing, and the call still goes on to the store's own removal.
std::pair<std::shared_ptr<Effect>, int> MediaImpl::removeEffect(std::shared_ptr<const Effect> effect) {
    for (int k = 0; k < m_effects->numEffects(); ++k) {
        std::shared_ptr<Effect> const held = m_effects->effectAtIndex(k);
        if (held && held.get() == effect.get()) {
            held->setEffectTimeConverter(nullptr);
            break;
        }
    }
    auto removed = m_effects->removeEffect(effect);
    notify();
    return removed;
}

std::pair<std::shared_ptr<Effect>, int> MediaImpl::removeEffect(int index) {
    // A bad index fails here, before anything changes.
    if (std::shared_ptr<Effect> const held = m_effects->effectAtIndex(index))
        held->setEffectTimeConverter(nullptr);
    auto removed = m_effects->removeEffect(index);
    notify();
    return removed;
}

std::shared_ptr<Effect> MediaImpl::effectAtIndex(int index) {
    return m_effects->effectAtIndex(index);
}

std::shared_ptr<const Effect> MediaImpl::effectAtIndex(int index) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // The cast selects the const overload; access through the owning pointer alone would pick the
    // mutable one.
    return static_cast<VectorEffectable const&>(*m_effects).effectAtIndex(index);
}

int MediaImpl::numEffects() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_effects->numEffects();
}

std::vector<std::shared_ptr<const Effect>> MediaImpl::allEffects() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_effects->allEffects();
}

MediaFaces::EffectIterator MediaImpl::effectBegin() {
    return EffectIterator(this, 0, [](Effectable* owner, int k) { return owner->effectAtIndex(k); });
}

// The end index is the number of effects at the time of the call. Adding or removing effects while
// iterating makes a stored end iterator out of date, so fetch it again.
MediaFaces::EffectIterator MediaImpl::effectEnd() {
    return EffectIterator(this, numEffects(),
                          [](Effectable* owner, int k) { return owner->effectAtIndex(k); });
}

MediaFaces::ConstEffectIterator MediaImpl::effectBegin() const {
    return ConstEffectIterator(projectMutex(), this, 0,
                               [](Effectable const* owner, int k) { return owner->effectAtIndex(k); });
}

MediaFaces::ConstEffectIterator MediaImpl::effectEnd() const {
    return ConstEffectIterator(projectMutex(), this, numEffects(),
                               [](Effectable const* owner, int k) { return owner->effectAtIndex(k); });
}

// Replaces the converter for the effects now held and, through the stored field, for those added
// later. The pointer is not owned, so it must stay valid until it is replaced or the effects are
// removed. No notification is sent.
void MediaImpl::setEffectTimeConverter(EffectTimeConverter* converter) {
    m_effectTimeConverter = converter;
    for (int k = 0; k < m_effects->numEffects(); ++k)
        if (std::shared_ptr<Effect> const effect = m_effects->effectAtIndex(k))
            effect->setEffectTimeConverter(converter);
}

// --- edge modifications ---

void MediaImpl::setLeftEdgeModificationLength(std::string const& group, SafeRational length) {
    m_edgeModifiable->setLeftEdgeModificationLength(group, length);
    notify();
}

void MediaImpl::setRightEdgeModificationLength(std::string const& group, SafeRational length) {
    m_edgeModifiable->setRightEdgeModificationLength(group, length);
    notify();
}

SafeRational MediaImpl::leftEdgeModificationLength(std::string const& group) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_edgeModifiable->leftEdgeModificationLength(group);
}

SafeRational MediaImpl::rightEdgeModificationLength(std::string const& group) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_edgeModifiable->rightEdgeModificationLength(group);
}

// The list is returned by value, so the caller can go on using it after the lock is released,
// though it will not follow later edits.
std::list<EdgeModification> MediaImpl::leftEdgeModifications(std::string const& group) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_edgeModifiable->leftEdgeModifications(group);
}

std::list<EdgeModification> MediaImpl::rightEdgeModifications(std::string const& group) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_edgeModifiable->rightEdgeModifications(group);
}

void MediaImpl::addLeftEdgeModification(std::string const& group, EdgeModification const& modification) {
    m_edgeModifiable->addLeftEdgeModification(group, modification);
    notify();
}

void MediaImpl::addRightEdgeModification(std::string const& group, EdgeModification const& modification) {
    m_edgeModifiable->addRightEdgeModification(group, modification);
    notify();
}

EdgeModification MediaImpl::removeLeftEdgeModification(std::string const& group,
                                                       std::shared_ptr<Parameter<double> const> parameter) {
    // The removed modification is kept in a local so that observers are notified when the store no
    // longer has it, and the caller still gets it back.
    EdgeModification removed = m_edgeModifiable->removeLeftEdgeModification(group, std::move(parameter));
    notify();
    return removed;
}

EdgeModification MediaImpl::removeRightEdgeModification(std::string const& group,
                                                        std::shared_ptr<Parameter<double> const> parameter) {
    EdgeModification removed = m_edgeModifiable->removeRightEdgeModification(group, std::move(parameter));
    notify();
    return removed;
}

std::shared_ptr<std::list<std::string>> MediaImpl::edgeModGroupNames() const {
    return m_edgeModifiable->edgeModGroupNames();
}

// --- time chain ---

SafeRational MediaImpl::parentTimeToThisTime(SafeRational parentTime) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return parentTime - SafeRational(m_trackRange.start());
}

// Limits the result to the range from 0 to the duration, both included. For a clip starting at 100
// with duration 50, parent time 90 gives 0, 130 gives 30 and 180 gives 50.
SafeRational MediaImpl::clippingParentTimeToThisTime(SafeRational parentTime) const {
    SafeRational const own = parentTimeToThisTime(parentTime);
    if (own <= SafeRational(0))
        return SafeRational(0);
    SafeRational const length(duration());
    return own >= length ? length : own;
}

SafeRational MediaImpl::parentTimeToEffectTime(SafeRational parentTime) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    SafeRational const mediaTime = m_mediaRange.start() + parentTime / m_scalar;
    // Whole media ticks first, then back to the clip's own time.
    return SafeRational(RationalUtil::toVtTime(mediaTime)) - SafeRational(m_trackRange.start());
}

EffectTimeConverter* MediaImpl::timeConverterParent() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_timeConverterParent;
}

void MediaImpl::setTimeConverterParent(EffectTimeConverter* parent) {
    m_timeConverterParent = parent;
}

SafeRational MediaImpl::fromGlobalToParametricTime(SafeRational t) const {
    // The lock is held for the whole conversion, so an edit waiting for the write lock cannot land
    // between two of its steps.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return EffectTimeConverter::recursiveFromGlobalToParametricTime(this, t);
}

SafeRational MediaImpl::clippingFromGlobalToParametricTime(SafeRational t) const {
    return EffectTimeConverter::clippingRecursiveFromGlobalToParametricTime(this, t);
}

double MediaImpl::doubleParametricTransform(ParameterPtr p, double value, SafeRational t) const {
    return MediaUtil::doubleParametricTransform(this, this, p, value, t);
}

// --- clones ---

std::shared_ptr<Media> MediaImpl::adoptCopy() {
    // Creates the first shared owner of a copy, so it may be called only once, on an object made
    // with new that nothing owns yet. A second call would create a separate reference count and
    // delete the object twice.
    return std::shared_ptr<MediaImpl>(this);
}

// Finishes a copy once a shared pointer to it exists. A clone that is not edge modifiable skips
// the first step, and one that is not effectable returns before the last.
void MediaImpl::setupSharedClone(std::shared_ptr<Media> const& clone) const {
    // The copy starts with an empty edge-modification store: rebuild this clip's modifications on
    // it, each bound to the copy's parameter of the same name. A kind whose own copy already did
    // so leaves a store that is no longer empty, and is left alone.
    if (auto* target = crossCast<EdgeModifiable>(clone.get());
        target && target->edgeModGroupNames()->empty()) {
        // Guards the reading of this clip's modifications, and is released before the base class
        // continues the setup.
        ReadWriteMutex::ScopedReadLock lock(mutex());
        EdgeModCloneUtil::setupLeftMods(target, clone.get(), this);
        EdgeModCloneUtil::setupRightMods(target, clone.get(), this);
    }
    DecoratedCloneable<Media>::setupSharedClone(clone);
    auto const effectable = crossPointerCast<Effectable>(clone);
    if (!effectable)
        return;
    // The copied effects must name the clone as their parent. That takes a weak pointer to the
    // clone, which cannot be made in the copy constructor because no shared pointer owns the
    // object there.
    for (int k = 0; k < effectable->numEffects(); ++k)
        if (std::shared_ptr<Effect> const effect = effectable->effectAtIndex(k))
            effect->setParentEffectable(std::weak_ptr<Effectable>(effectable));
}

// --- SubProject storage ---

void MediaImpl::generateMetaDataMap() const {
    // Starts an empty map and discards an existing one, so pointers obtained earlier from
    // metaDataPtr() become invalid. generateExtraDataProvidersList() does the same for the
    // provider list.
    m_metaData = std::make_unique<MetaDataMap>();
}

// Null until the map has been generated. The clip keeps ownership, so the caller must not delete
// the result.
SubProject::MetaDataMap* MediaImpl::metaDataPtr() const {
    return m_metaData.get();
}

void MediaImpl::generateExtraDataProvidersList() {
    m_extraData = std::make_unique<ExtraDataProviderList>();
}

SubProject::ExtraDataProviderList* MediaImpl::extraDataPtr() const {
    return m_extraData.get();
}

// --- XML ---

void MediaImpl::xmlName(XMLOptions& options) const {
    options.outStream() << "MediaImpl";
}

// The text has no leading or trailing space, so the caller supplies the separators around it.
// Fields are read directly and not through the locking accessors.
void MediaImpl::xmlAttributes(XMLOptions& options) const {
    // The caller holds the project's read lock for the whole document.
    options.outStream() << "start=\"" << m_trackRange.start() << "\" duration=\"" << m_trackRange.duration()
                        << "\" scalar=\"" << m_scalar << "\" mediaStart=\"" << m_mediaRange.start()
                        << "\" mediaDuration=\"" << m_mediaRange.duration() << '"';
}

void MediaImpl::xmlBody(XMLOptions& options, int indent) const {
    xmlOfParametersEffectsAttributes(options, indent);
    // A clip without links writes no link block at all.
    if (m_links->numLinks() > 0)
        m_links->toXML(options, indent);
    printEdgeModsXML(options, indent);
}

void MediaImpl::printEdgeModsXML(XMLOptions& options, int indent) const {
    EdgeModUtil::printEdgeModsXML(this, options, indent);
}

} // namespace VtMediaLib
