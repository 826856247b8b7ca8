/*
 * Makes one clip out of an audio clip and a visual clip and keeps both in step. Ranges are the
 * overlap of the two inner ranges, edits are applied to both, and questions that concern one
 * medium go to the clip that has it. The joined clip itself holds only its track, links, metadata,
 * time-converter parent and project lock. Effects stay inside the inner clips, audio effects in
 * one and the others in the other, and a number in each effect's metadata gives them a single
 * order that the effect methods sort by. Methods that hand out a pointer to the joined clip need
 * it to be owned by a shared_ptr already.
 */
#include "medialib/timeline/UnifiedMedia.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/MTVector.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/ParameterInterface.h"
#include "medialib/timeline/AudioMediaImpl.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/LinkCollection.h"
#include "medialib/timeline/MediaDispatcher.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/UMediaState.h"
#include "medialib/timeline/VisualMediaImpl.h"

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <cstdint>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

namespace VtMediaLib {

namespace {

// Every clip kind carries the faces of MediaFaces beside Media; the joined clip reaches its inner
// clips' effects, edge modifications, observers and time chain through them.
MediaFaces& facesOf(Media& media) {
    // A cast between sibling bases, checked at run time. The reference returned lives only as long
    // as the clip does.
    auto* faces = dynamic_cast<MediaFaces*>(&media);
    if (faces == nullptr)
        throw VtMediaLibException("unified media needs full clip kinds inside");
    return *faces;
}

// A copy of an inner clip, finished by its source (effect parents, decorators, edge modifications).
template <class T> std::shared_ptr<T> sharedCopyOf(T const& media) {
    // The copy arrives typed as Media, so it is cast back to the face the joined clip stores it
    // under; a copy without that face is refused rather than stored as null.
    auto copy = std::dynamic_pointer_cast<T>(TrackMediaOps::sharedCopy(media));
    if (!copy)
        throw VtMediaLibException("unified media could not copy an inner clip");
    return copy;
}

// The null checks come first because the later ones dereference both clips. A clip that still sits
// on a track is refused, since the joined clip takes its place there and the inner clips must have
// no track of their own.
void throwIfNotValid(std::shared_ptr<AudioMedia> const& audio, std::shared_ptr<VisualMedia> const& visual) {
    if (!audio)
        throw VtMediaLibException("created a unified media without an audiomedia");
    if (!visual)
        throw VtMediaLibException("created a unified media without an visualmedia");
    if (std::as_const(*audio).parentTrack().lock())
        throw VtMediaLibException("unable to create unified media with audio media having a parent track");
    if (std::as_const(*visual).parentTrack().lock())
        throw VtMediaLibException("unable to create unified media with video media having a parent track");
    // Called only for the exception: a clip without the MediaFaces base is refused at
    // construction, so later uses of facesOf on the inner clips succeed.
    facesOf(*audio);
    facesOf(*visual);
}

// A trim of the joined clip must be one both inner clips allow, so its limit (the most negative
// offset allowed) is the tighter, that is the larger, of the two; "no limit" is the smallest
// 64-bit value and so gives way to any real limit.
long long tighterTrimLimit(long long audioLimit, long long visualLimit) {
    // With an audio limit of -30 and a visual limit of -10 the result is -10, because a trim by
    // -20 would suit the audio clip but not the visual one.
    return std::max(audioLimit, visualLimit);
}

// --- effect order: an "effectIndex" text entry in each effect's metadata ---

struct KeyedEffect {
    // Shares ownership, so an entry stays usable after its effect has been taken out of the inner
    // clip.
    std::shared_ptr<Effect> effect;
    int key;
};

// Effects without an index sort by their address until an insertion or a swap gives them one.
int identityKey(Effect const* effect) {
    // Keeps the low 32 bits of the address, so the key can be negative: bits of all ones become -1
    // and sort before an effect with index 0. The key holds for this run of the program only.
    auto const bits = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(effect));
    return static_cast<int>(bits);
}

int getEffectIndex(Effect const& effect) {
    std::shared_ptr<Attribute<std::string>> const entry =
        effect.metaDataAttribute(UnifiedMedia::effectIndexKeyName());
    if (!entry)
        return identityKey(&effect);
    // Throws boost::bad_lexical_cast when the text is not a whole int, which ends the calling
    // operation before it has changed an effect.
    return boost::lexical_cast<int>(entry->value());
}

std::string intToString(int value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The index lives in metadata that can be written through a const effect. An entry that exists is
// overwritten in place, so an effect keeps a single index entry.
void setEffectIndex(Effect const& effect, int value) {
    std::string const text = intToString(value);
    if (std::shared_ptr<Attribute<std::string>> const entry =
            effect.metaDataAttribute(UnifiedMedia::effectIndexKeyName()))
        entry->setValue(text);
    else
        effect.addMetaData<std::string>(UnifiedMedia::effectIndexKeyName(), text);
}

// Wraps around like 32-bit two's complement arithmetic.
int plusOne(int key) {
    // Adding as unsigned avoids the undefined behaviour of signed overflow: 2147483647 gives
    // -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(key) + 1u);
}

void addEffects(Effectable& clip, std::vector<KeyedEffect>& list) {
    for (int k = 0; k < clip.numEffects(); ++k) {
        std::shared_ptr<Effect> effect = clip.effectAtIndex(k);
        // Read before the push below, which moves the pointer out and leaves it empty.
        int const key = getEffectIndex(*effect);
        list.push_back({std::move(effect), key});
    }
}

// Decides by the effect's name which inner clip holds it. Adding and removing both ask this, so an
// effect's name must give the same answer for as long as the effect is on the clip.
bool isAudioEffect(Effect const& effect) {
    return EffectLibrary::instance().isAudioEffectName(effect.name());
}

// Accepts 0 to count - 1. Insertion has its own check because it also accepts count, the place
// after the last effect.
void checkIndex(int index, int count) {
    if (index < 0 || index >= count)
        throw IndexException(index);
}

std::shared_ptr<Effect> effectGrabber(Effectable* effectable, int index) {
    return effectable->effectAtIndex(index);
}

std::shared_ptr<Effect const> constEffectGrabber(Effectable const* effectable, int index) {
    return effectable->effectAtIndex(index);
}

} // namespace

// --- construction and copies ---

UnifiedMedia::UnifiedMedia(std::shared_ptr<AudioMedia> audio, std::shared_ptr<VisualMedia> visual,
                           std::weak_ptr<ThreadSafe const> lock, bool adoptMedias)
    : Media(), AbstractUnifiedMedia(), TrackClip(), m_links(std::make_unique<LinkCollection>()),
      m_threadSafe(std::move(lock)) {
    // Runs before either clip is taken or copied, so a refused pair leaves the caller's clips as
    // they were.
    throwIfNotValid(audio, visual);
    if (adoptMedias) {
        // Adopting keeps the very clips passed in, so other holders of them see the joined clip's
        // edits. Without adoption the joined clip works on copies and the originals stay
        // independent.
        m_audio = std::move(audio);
        m_visual = std::move(visual);
    } else {
        m_audio = sharedCopyOf<AudioMedia>(*audio);
        m_visual = sharedCopyOf<VisualMedia>(*visual);
    }
    // The parent is a plain pointer that owns nothing, which is why the destructor has to clear it
    // again.
    facesOf(*m_audio).setTimeConverterParent(this);
    facesOf(*m_visual).setTimeConverterParent(this);
}

// The copy gets its own inner clips, an empty link collection and its own metadata map, and shares
// only the project lock. The source's track and converter parent are not carried over. Effect
// parents can't be set here, because no shared_ptr owns the new object yet; setupSharedClone does
// that later.
UnifiedMedia::UnifiedMedia(UnifiedMedia const& other)
    : Media(), AbstractUnifiedMedia(), TrackClip(), VisualMediaGeometrySource(),
      m_audio(sharedCopyOf<AudioMedia>(*other.m_audio)), m_visual(sharedCopyOf<VisualMedia>(*other.m_visual)),
      m_links(std::make_unique<LinkCollection>()), m_threadSafe(other.m_threadSafe) {
    facesOf(*m_audio).setTimeConverterParent(this);
    facesOf(*m_visual).setTimeConverterParent(this);
    // Left out when the source has no map, so a copy does not create an empty one.
    if (MetaDataMap const* metaData = other.metaDataPtr())
        m_metaData = SubProject::cloneMetaData(*metaData);
}

// Inner clips that live on elsewhere (a separation keeps them) must not keep a pointer to the
// joined clip as their time-converter parent.
UnifiedMedia::~UnifiedMedia() {
    for (Media* inner : {static_cast<Media*>(m_audio.get()), static_cast<Media*>(m_visual.get())}) {
        // A plain cast instead of facesOf, which throws on failure and so must not be used in a
        // destructor.
        auto* converter = dynamic_cast<EffectTimeConverter*>(inner);
        if (!converter)
            continue;
        try {
            // The parent is cleared only if it is still this clip. An inner clip that has since
            // been given to another joined clip keeps its new parent.
            if (converter->timeConverterParent() == this)
                converter->setTimeConverterParent(nullptr);
        } catch (DanglingWeakPtrException<const ThreadSafe> const&) {
            // The project went first, so its lock is gone: every later question to the inner clip
            // fails the same way and none reaches the parent pointer. A destructor must not throw.
        }
    }
}

std::string UnifiedMedia::effectIndexKeyName() {
    return "effectIndex";
}

// Returns a raw pointer that the caller must own. The result is not finished until it is under a
// shared_ptr and setupSharedClone has run on it, as TrackMediaOps::sharedCopy does.
UnifiedMedia* UnifiedMedia::clone() const {
    return new UnifiedMedia(*this);
}

void UnifiedMedia::setupSharedClone(std::shared_ptr<Media> const& copy) const {
    // Copying the inner clips made them the parents of their effects. This goes over the effects
    // in the joined order and names the joined copy as parent instead, as addEffect does for a new
    // effect.
    if (auto const effectable = std::dynamic_pointer_cast<Effectable>(copy))
        for (int k = 0; k < effectable->numEffects(); ++k)
            effectable->effectAtIndex(k)->setParentEffectable(std::weak_ptr<Effectable>(effectable));
    DecoratedCloneable<Media>::setupSharedClone(copy);
}

// Throws when no shared_ptr owns the clip, so it can't be used during construction or destruction.
std::shared_ptr<UnifiedMedia const> UnifiedMedia::self() const {
    return std::dynamic_pointer_cast<UnifiedMedia const>(shared_from_this());
}

void UnifiedMedia::accessInternals(ConstInternalsFunction const& function) const {
    // The conversion to pointers to const keeps the callback from editing the inner clips through
    // them.
    function(std::shared_ptr<AudioMedia const>(m_audio), std::shared_ptr<VisualMedia const>(m_visual));
}

// Passes the inner clips themselves, not copies. An edit made on one of them in the callback skips
// the joined clip's checks and does not reach the other clip.
void UnifiedMedia::accessInternals(InternalsFunction const& function) {
    function(m_audio, m_visual);
}

// --- kind ---

void UnifiedMedia::receiveDispatcher(ConstMediaDispatcher* dispatcher) const {
    dispatcher->dispatchMedia(self());
}

void UnifiedMedia::receiveDispatcher(MediaDispatcher* dispatcher) {
    // self() returns a pointer to const; removing the const is allowed here because this overload
    // is called on a non-const clip.
    dispatcher->dispatchMedia(std::const_pointer_cast<UnifiedMedia>(self()));
}

MediaKind UnifiedMedia::mediaKind() const {
    return MediaKind::UnifiedMedia;
}

// One matching half is enough, so a joined clip counts as an instance of its audio source and of
// its visual source.
bool UnifiedMedia::isInstanceOf(std::shared_ptr<Source const> const& source) const {
    return TrackMediaOps::isInstanceOf(*m_audio, source) || TrackMediaOps::isInstanceOf(*m_visual, source);
}

// --- the joined clip's own fields ---

void UnifiedMedia::setParentTrack(std::weak_ptr<Track> track) {
    // Only the joined clip records the track; the inner clips are not told and stay without one.
    m_track = std::move(track);
    // Sent after the new track is stored, so an observer that asks for the parent track gets the
    // new one.
    notify();
}

std::weak_ptr<Track> UnifiedMedia::parentTrack() {
    return m_track;
}
std::weak_ptr<Track const> UnifiedMedia::parentTrack() const {
    return m_track;
}
EffectTimeConverter* UnifiedMedia::timeConverterParent() const {
    return m_converterParent;
}
void UnifiedMedia::setTimeConverterParent(EffectTimeConverter* parent) {
    m_converterParent = parent;
}
std::weak_ptr<ThreadSafe const> UnifiedMedia::projectMutex() const {
    return m_threadSafe;
}
// Replaces the map with an empty one, so calling it on a clip that has metadata drops that
// metadata.
void UnifiedMedia::generateMetaDataMap() const {
    m_metaData = std::make_unique<MetaDataMap>();
}
// Null until a map has been generated or copied in. The clip keeps ownership.
SubProject::MetaDataMap* UnifiedMedia::metaDataPtr() const {
    return m_metaData.get();
}

// --- links ---

void UnifiedMedia::link(std::shared_ptr<Media> const& other) {
    m_links->link(shared_from_this(), other);
}
void UnifiedMedia::addLink(std::shared_ptr<Media> const& other) {
    m_links->addLink(this, other);
}
void UnifiedMedia::removeLink(std::shared_ptr<Media> const& other) {
    m_links->removeLink(this, other);
}

bool UnifiedMedia::isLinkedWith(std::shared_ptr<Media const> const& other) const {
    return m_links->isLinkedWith(other);
}

// The const iterators are given the project lock; the non-const ones further down are plain list
// iterators without it.
Media::LinkIterator UnifiedMedia::linkBegin() const {
    return m_links->linkBegin(projectMutex());
}
Media::LinkIterator UnifiedMedia::linkEnd() const {
    return m_links->linkEnd(projectMutex());
}
Media::LinkList::iterator UnifiedMedia::linkBegin() {
    return m_links->linkBegin();
}
Media::LinkList::iterator UnifiedMedia::linkEnd() {
    return m_links->linkEnd();
}
int UnifiedMedia::numLinks() const {
    return m_links->numLinks();
}

// The other clip must not be null, since its range is read. Cheap refusals come first, then both
// inner clips have to agree.
bool UnifiedMedia::isLinkableWith(std::shared_ptr<Media const> const& other) const {
    if (other.get() == static_cast<Media const*>(this))
        return false;
    if (isLinkedWith(other))
        return false;
    // Compared with the overlap, not with either inner range: when the joined clip covers 120 to
    // 200, a clip covering 100 to 200 is refused even if the audio clip alone covers just that.
    if (other->trackRange() != trackRange())
        return false;
    return m_audio->isLinkableWith(other) && m_visual->isLinkableWith(other);
}

// --- ranges and limits ---

Range<long long> UnifiedMedia::trackRange() const {
    // The joined clip exists only where both inner clips do: audio over 100 to 200 and visual over
    // 120 to 220 give 120 to 200. No range is stored, so an edit of either inner clip shows at
    // once.
    return m_audio->trackRange().intersection(m_visual->trackRange());
}

Range<long long> UnifiedMedia::trackRangeWithMove(long long offset) const {
    // Each inner clip works out its own range after the edit and the overlap is taken last. The
    // trim and stretch forms below do the same; none of them changes a clip.
    return m_audio->trackRangeWithMove(offset).intersection(m_visual->trackRangeWithMove(offset));
}

Range<long long> UnifiedMedia::trackRangeWithTrimStart(long long offset) const {
    return m_audio->trackRangeWithTrimStart(offset).intersection(m_visual->trackRangeWithTrimStart(offset));
}

Range<long long> UnifiedMedia::trackRangeWithTrimEnd(long long offset) const {
    return m_audio->trackRangeWithTrimEnd(offset).intersection(m_visual->trackRangeWithTrimEnd(offset));
}

Range<long long> UnifiedMedia::trackRangeWithStretch(double factor) const {
    // Turned into a fraction once, so both inner clips get exactly the same factor and the two
    // stretch queries share one calculation.
    return trackRangeWithRationalStretch(RationalUtil::fromDoubleApprox(factor));
}

Range<long long> UnifiedMedia::trackRangeWithRationalStretch(SafeRational factor) const {
    return m_audio->trackRangeWithRationalStretch(factor).intersection(
        m_visual->trackRangeWithRationalStretch(factor));
}

long long UnifiedMedia::startTime() const {
    return trackRange().start();
}
long long UnifiedMedia::endTime() const {
    return trackRange().end();
}
long long UnifiedMedia::duration() const {
    return trackRange().duration();
}

// The joined clip has no media range of its own to offer, so it reports a fixed one that starts at
// 0 and lasts 1. The minimum start and maximum end below agree with it.
Range<SafeRational> UnifiedMedia::rationalMediaRange() const {
    return Range<SafeRational>(SafeRational(0), SafeRational(1));
}

Range<double> UnifiedMedia::mediaRange() const {
    Range<SafeRational> const range = rationalMediaRange();
    // The second argument of Range is a duration, not an end.
    return Range<double>(RationalUtil::toDouble(range.start()), RationalUtil::toDouble(range.duration()));
}

SafeRational UnifiedMedia::minRationalMediaStart() const {
    return SafeRational(0);
}
SafeRational UnifiedMedia::maxRationalMediaEnd() const {
    return SafeRational(1);
}
double UnifiedMedia::minMediaStart() const {
    return RationalUtil::toDouble(minRationalMediaStart());
}
double UnifiedMedia::maxMediaEnd() const {
    return RationalUtil::toDouble(maxRationalMediaEnd());
}

// The mean of the two inner scalars: 1 and 1/2 give 3/4. It equals the inner scalars only when
// these are the same.
SafeRational UnifiedMedia::rationalScalar() const {
    return (m_audio->rationalScalar() + m_visual->rationalScalar()) / SafeRational(2);
}

double UnifiedMedia::scalar() const {
    return RationalUtil::toDouble(rationalScalar());
}

SafeRational UnifiedMedia::findRationalScalar(SafeRational factor) const {
    SafeRational const audio = m_audio->findRationalScalar(factor);
    SafeRational const visual = m_visual->findRationalScalar(factor);
    // Zero means that no common scalar exists: if the audio clip answers 2 and the visual clip 3,
    // stretching both would take them out of step, so neither value is returned.
    return audio == visual ? audio : SafeRational(0);
}

double UnifiedMedia::findScalar(double factor) const {
    return RationalUtil::toDouble(findRationalScalar(RationalUtil::fromDoubleApprox(factor)));
}

// Both must allow the offset, because the trim is applied to both.
bool UnifiedMedia::validTrimStart(long long offset) const {
    return m_audio->validTrimStart(offset) && m_visual->validTrimStart(offset);
}

bool UnifiedMedia::validTrimEnd(long long offset) const {
    return m_audio->validTrimEnd(offset) && m_visual->validTrimEnd(offset);
}

long long UnifiedMedia::trimStartLimit() const {
    return tighterTrimLimit(m_audio->trimStartLimit(), m_visual->trimStartLimit());
}

long long UnifiedMedia::trimEndLimit() const {
    return tighterTrimLimit(m_audio->trimEndLimit(), m_visual->trimEndLimit());
}

// --- edits ---

void UnifiedMedia::move(long long offset) {
    // Both wrappers are made before the first move, so a failure to make the second one ends the
    // call with neither move done.
    ParentlessMedia audio(m_audio);
    ParentlessMedia visual(m_visual);
    audio.move(offset);
    visual.move(offset);
}

// Gives both inner clips the same start, so a distance between their starts is lost: clips at 100
// and 110 set to 50 both begin at 50. A move by -50 would keep them 10 apart.
void UnifiedMedia::setTrackStart(long long start) {
    ParentlessMedia audio(m_audio);
    ParentlessMedia visual(m_visual);
    audio.setTrackStart(start);
    visual.setTrackStart(start);
}

void UnifiedMedia::trimStart(long long offset) {
    // Both clips are asked before either is trimmed. Otherwise the audio clip could be trimmed
    // already when the visual clip refuses, leaving the two with different lengths.
    if (!validTrimStart(offset))
        throw VtMediaLibException("invalid trim of unified media");
    // The wrapper is a temporary that ends with its statement, so the one around the audio clip is
    // gone before the visual clip is trimmed.
    ParentlessMedia(m_audio).trimStart(offset);
    ParentlessMedia(m_visual).trimStart(offset);
}

void UnifiedMedia::trimEnd(long long offset) {
    // Same order as in trimStart: the answer of both clips first, then the two edits.
    if (!validTrimEnd(offset))
        throw VtMediaLibException("invalid trim of unified media");
    ParentlessMedia(m_audio).trimEnd(offset);
    ParentlessMedia(m_visual).trimEnd(offset);
}

// Stretches both inner clips by the same factor and returns the mean of the scalars they report,
// which matches what rationalScalar calculates from the two clips.
SafeRational UnifiedMedia::rationalStretch(SafeRational factor) {
    ParentlessMedia audio(m_audio);
    ParentlessMedia visual(m_visual);
    SafeRational const visualScalar = visual.rationalStretch(factor);
    SafeRational const audioScalar = audio.rationalStretch(factor);
    return (visualScalar + audioScalar) / SafeRational(2);
}

double UnifiedMedia::stretch(double factor) {
    return RationalUtil::toDouble(rationalStretch(RationalUtil::fromDoubleApprox(factor)));
}

// --- saved timing ---

std::shared_ptr<MediaState> UnifiedMedia::state() const {
    // Takes the joined clip's own values first; the states of the two inner clips are added
    // through the callback below, before the result is handed out.
    auto result = std::make_shared<UMediaState>(static_cast<Media const*>(this));
    accessInternals(
        [&result](std::shared_ptr<AudioMedia const> const& audio,
                  std::shared_ptr<VisualMedia const> const& visual) { result->createStates(audio, visual); });
    return result;
}

// Combines the default states of the two inner clips. The joined part keeps the values of an empty
// MediaState, which restoreState does not read.
std::shared_ptr<MediaState> UnifiedMedia::defaultState() const {
    std::shared_ptr<MediaState> audio = m_audio->defaultState();
    std::shared_ptr<MediaState> visual = m_visual->defaultState();
    return std::make_shared<UMediaState>(std::move(audio), std::move(visual));
}

void UnifiedMedia::restoreState(std::shared_ptr<MediaState const> const& state) {
    // A null state or a plain MediaState casts to null and is ignored without an error, since it
    // holds nothing for the two inner clips.
    auto const joined = std::dynamic_pointer_cast<UMediaState const>(state);
    if (!joined)
        return;
    // Restoring the inner clips is enough, because the joined range is always calculated from
    // theirs.
    m_audio->restoreState(joined->audioState);
    m_visual->restoreState(joined->visualState);
}

// --- time conversions: a parameter is timed by the inner clip that holds it ---

RationalTime UnifiedMedia::toParameterTime(ParameterPtr parameter, SafeRational time) const {
    // The visual clip is asked first. A parameter it does not hold goes to the audio clip without
    // a further check, so an unknown parameter is answered, or refused, by the audio clip. The two
    // conversions below choose in the same way.
    if (m_visual->hasParameter(parameter))
        return m_visual->toParameterTime(parameter, time);
    return m_audio->toParameterTime(parameter, time);
}

SafeRational UnifiedMedia::fromParameterTime(ParameterPtr parameter, RationalTime time) const {
    if (m_visual->hasParameter(parameter))
        return m_visual->fromParameterTime(parameter, time);
    return m_audio->fromParameterTime(parameter, time);
}

double UnifiedMedia::doubleParametricTransform(ParameterPtr parameter, double value,
                                               SafeRational time) const {
    if (m_visual->hasParameter(parameter))
        return m_visual->doubleParametricTransform(parameter, value, time);
    return m_audio->doubleParametricTransform(parameter, value, time);
}

// The joined clip adds no time shift between its parent and its effects.
SafeRational UnifiedMedia::parentTimeToEffectTime(SafeRational parentTime) const {
    return parentTime;
}

SafeRational UnifiedMedia::parentTimeToThisTime(SafeRational parentTime) const {
    // The visual clip alone sets the joined clip's time; the audio clip is not consulted even if
    // it starts at another tick.
    return facesOf(*m_visual).parentTimeToThisTime(parentTime);
}

SafeRational UnifiedMedia::clippingParentTimeToThisTime(SafeRational parentTime) const {
    // Limits the converted time to the span from 0 to the length of the overlap. With a duration
    // of 80, -5 becomes 0, 30 stays 30 and 100 becomes 80.
    SafeRational const own = parentTimeToThisTime(parentTime);
    if (own <= SafeRational(0))
        return SafeRational(0);
    SafeRational const length(duration());
    return own >= length ? length : own;
}

SafeRational UnifiedMedia::fromGlobalToParametricTime(SafeRational time) const {
    // Hands the clip itself to the shared recursion, which makes this clip the starting point of
    // the conversion.
    return EffectTimeConverter::recursiveFromGlobalToParametricTime(this, time);
}

SafeRational UnifiedMedia::clippingFromGlobalToParametricTime(SafeRational time) const {
    return EffectTimeConverter::clippingRecursiveFromGlobalToParametricTime(this, time);
}

// --- effects ---

namespace {

// Both inner clips' effects, in the joined clip's order. Built anew by every operation, before
// anything changes, so that an unreadable index refuses the operation as a whole.
std::vector<KeyedEffect> getSortedEffects(Effectable& audio, Effectable& visual) {
    // The effects are first gathered clip by clip and then sorted by key, so audio and visual
    // effects can alternate: audio keys 0 and 2 with a visual key 1 give audio, visual, audio.
    std::vector<KeyedEffect> list;
    addEffects(audio, list);
    addEffects(visual, list);
    std::sort(list.begin(), list.end(),
              [](KeyedEffect const& a, KeyedEffect const& b) { return a.key < b.key; });
    return list;
}

// Gaps left by removals are never reused.
int calcNextEffectIndex(Effectable& audio, Effectable& visual) {
    std::vector<KeyedEffect> const list = getSortedEffects(audio, visual);
    // One more than the highest key, whatever the number of effects: keys 0, 1 and 5 give 6. The
    // first effect on a clip gets 0.
    return list.empty() ? 0 : plusOne(list.back().key);
}

} // namespace

int UnifiedMedia::addEffect(std::shared_ptr<Effect> effect) {
    if (!effect)
        throw ValueException<std::shared_ptr<Effect const>>("trying to add a null effect", effect);
    MediaFaces& audio = facesOf(*m_audio);
    MediaFaces& visual = facesOf(*m_visual);
    // The index is written before the effect joins an inner clip. Afterwards the effect would be
    // counted in the search for the highest key.
    setEffectIndex(*effect, calcNextEffectIndex(audio, visual));
    (isAudioEffect(*effect) ? audio : visual).addEffect(effect);
    // Set after the inner clip has taken the effect, so that the joined clip is the parent that
    // remains.
    effect->setParentEffectable(
        std::weak_ptr<Effectable>(std::dynamic_pointer_cast<Effectable>(shared_from_this())));
    // The new effect has the highest key, so its place in the joined order is the last one. The
    // inner clip's own position would be wrong here.
    return audio.numEffects() + visual.numEffects() - 1;
}

void UnifiedMedia::insertEffect(std::shared_ptr<Effect> effect, int index) {
    int const count = numEffects();
    if (index < 0 || index > count)
        throw IndexException(index);
    if (!effect)
        throw ValueException<std::shared_ptr<Effect const>>("trying to add a null effect", effect);
    // Appending is left to addEffect, because the sorted list has no entry at this place whose key
    // could be taken over.
    if (index == count) {
        addEffect(std::move(effect));
        return;
    }
    MediaFaces& audio = facesOf(*m_audio);
    MediaFaces& visual = facesOf(*m_visual);
    std::vector<KeyedEffect> const list = getSortedEffects(audio, visual);
    // The new effect takes the key of the effect it pushes back. With keys 0, 5 and 9 and an
    // insertion at 1, the new effect gets 5 and the others become 0, 6 and 10.
    int const key = list[static_cast<std::size_t>(index)].key;
    // Keys are taken from the list made beforehand, so rewriting one entry does not influence the
    // next. The new effect is added only after this, so it is not shifted itself.
    for (std::size_t k = static_cast<std::size_t>(index); k < list.size(); ++k)
        setEffectIndex(*list[k].effect, plusOne(list[k].key));
    setEffectIndex(*effect, key);
    (isAudioEffect(*effect) ? audio : visual).addEffect(effect);
    effect->setParentEffectable(
        std::weak_ptr<Effectable>(std::dynamic_pointer_cast<Effectable>(shared_from_this())));
}

// Exchanges the two index entries and leaves the effects where they are inside the inner clips, so
// an audio effect can change places with a visual one.
void UnifiedMedia::swapEffectOrder(int first, int second) {
    int const count = numEffects();
    checkIndex(first, count);
    checkIndex(second, count);
    if (first == second)
        return;
    std::vector<KeyedEffect> const list = getSortedEffects(facesOf(*m_audio), facesOf(*m_visual));
    KeyedEffect const& a = list[static_cast<std::size_t>(first)];
    KeyedEffect const& b = list[static_cast<std::size_t>(second)];
    // The list still holds the keys as they were, so the second write gets the old key of the
    // first effect. An effect that had only its address as key receives a written index here.
    setEffectIndex(*a.effect, b.key);
    setEffectIndex(*b.effect, a.key);
}

std::pair<std::shared_ptr<Effect>, int> UnifiedMedia::removeEffect(std::shared_ptr<const Effect> effect) {
    if (!effect)
        throw ValueException<std::shared_ptr<Effect const>>("trying to remove a null effect", effect);
    MediaFaces& audio = facesOf(*m_audio);
    MediaFaces& visual = facesOf(*m_visual);
    MediaFaces& owner = isAudioEffect(*effect) ? audio : visual;
    // Made before the removal, since the effect would no longer be found in a list made
    // afterwards.
    std::vector<KeyedEffect> const list = getSortedEffects(audio, visual);
    std::pair<std::shared_ptr<Effect>, int> removed = owner.removeEffect(effect);
    auto const found = std::find_if(list.begin(), list.end(),
                                    [&effect](KeyedEffect const& entry) { return entry.effect == effect; });
    // The inner clip reports a position among its own effects, and this replaces it with the
    // position in the joined order. With audio keys 0 and 2 and a visual key 1, removing the
    // effect with key 2 gives 2, not the audio clip's 1. The keys of the remaining effects are not
    // changed.
    removed.second = static_cast<int>(found - list.begin());
    return removed;
}

std::pair<std::shared_ptr<Effect>, int> UnifiedMedia::removeEffect(int index) {
    checkIndex(index, numEffects());
    std::vector<KeyedEffect> const list = getSortedEffects(facesOf(*m_audio), facesOf(*m_visual));
    // The effect is looked up in the joined order and then removed by pointer, so the choice of
    // inner clip and the returned position are made in one place.
    return removeEffect(std::shared_ptr<Effect const>(list[static_cast<std::size_t>(index)].effect));
}

// The position is one in the joined order. It is worked out anew on each call, so a position kept
// from before an insertion, removal or swap may name another effect.
std::shared_ptr<Effect> UnifiedMedia::effectAtIndex(int index) {
    checkIndex(index, numEffects());
    return getSortedEffects(facesOf(*m_audio), facesOf(*m_visual))[static_cast<std::size_t>(index)].effect;
}

std::shared_ptr<const Effect> UnifiedMedia::effectAtIndex(int index) const {
    // The const_cast only gives access to the shared lookup, which reads keys and changes neither
    // clip; the result is returned as a pointer to const.
    return const_cast<UnifiedMedia*>(this)->effectAtIndex(index);
}

int UnifiedMedia::numEffects() const {
    // Counts without sorting, so unlike the lookups it works even when an index entry can't be
    // read.
    return facesOf(*m_audio).numEffects() + facesOf(*m_visual).numEffects();
}

std::vector<std::shared_ptr<const Effect>> UnifiedMedia::allEffects() const {
    std::vector<std::shared_ptr<const Effect>> result;
    for (KeyedEffect const& entry : getSortedEffects(facesOf(*m_audio), facesOf(*m_visual)))
        result.push_back(entry.effect);
    return result;
}

MediaFaces::EffectIterator UnifiedMedia::effectBegin() {
    // The iterator is built from the clip, a position and a function that fetches by position, so
    // it runs through the joined order and not through one inner clip after the other.
    return EffectIterator(static_cast<Effectable*>(this), 0, effectGrabber);
}

MediaFaces::EffectIterator UnifiedMedia::effectEnd() {
    // The end position is the count at the time of this call, so an iterator taken before an
    // effect is added or removed no longer marks the end.
    return EffectIterator(static_cast<Effectable*>(this), numEffects(), effectGrabber);
}

MediaFaces::ConstEffectIterator UnifiedMedia::effectBegin() const {
    // Also given the project lock, which the non-const form above is not.
    return ConstEffectIterator(projectMutex(), static_cast<Effectable const*>(this), 0, constEffectGrabber);
}

MediaFaces::ConstEffectIterator UnifiedMedia::effectEnd() const {
    return ConstEffectIterator(projectMutex(), static_cast<Effectable const*>(this), numEffects(),
                               constEffectGrabber);
}

// --- edge modifications ---

void UnifiedMedia::setLeftEdgeModificationLength(std::string const& group, SafeRational length) {
    // Both clips get the same length for the group, so picture and sound change over the same
    // stretch of time.
    facesOf(*m_visual).setLeftEdgeModificationLength(group, length);
    facesOf(*m_audio).setLeftEdgeModificationLength(group, length);
}

void UnifiedMedia::setRightEdgeModificationLength(std::string const& group, SafeRational length) {
    facesOf(*m_visual).setRightEdgeModificationLength(group, length);
    facesOf(*m_audio).setRightEdgeModificationLength(group, length);
}

// How far the farther-reaching of the two inner modifications extends into the joined clip.
SafeRational UnifiedMedia::leftEdgeModificationLength(std::string const& group) const {
    // Each inner length counts from its own clip's start, so both are turned into track positions
    // and measured from the joined start. Audio starting at 100 with length 30 and visual starting
    // at 110 with length 5 reach 130 and 115; measured from 110 that is 20 and 5, and the result
    // is 20.
    SafeRational const start(trackRange().start());
    SafeRational const audio =
        SafeRational(m_audio->trackRange().start()) + facesOf(*m_audio).leftEdgeModificationLength(group);
    SafeRational const visual =
        SafeRational(m_visual->trackRange().start()) + facesOf(*m_visual).leftEdgeModificationLength(group);
    return std::max(audio - start, visual - start);
}

SafeRational UnifiedMedia::rightEdgeModificationLength(std::string const& group) const {
    // The mirror image, measured back from the joined end. Audio ending at 200 with length 30 and
    // visual ending at 190 with length 5 reach back to 170 and 185; from 190 that is 20 and 5, so
    // 20 is returned.
    SafeRational const end(trackRange().end());
    SafeRational const audio =
        SafeRational(m_audio->trackRange().end()) - facesOf(*m_audio).rightEdgeModificationLength(group);
    SafeRational const visual =
        SafeRational(m_visual->trackRange().end()) - facesOf(*m_visual).rightEdgeModificationLength(group);
    return std::max(end - audio, end - visual);
}

std::list<EdgeModification> UnifiedMedia::leftEdgeModifications(std::string const& group) const {
    std::list<EdgeModification> result = facesOf(*m_visual).leftEdgeModifications(group);
    // Moves the audio clip's entries behind the visual ones without copying them; the list they
    // come from is a temporary.
    result.splice(result.end(), facesOf(*m_audio).leftEdgeModifications(group));
    return result;
}

std::list<EdgeModification> UnifiedMedia::rightEdgeModifications(std::string const& group) const {
    std::list<EdgeModification> result = facesOf(*m_visual).rightEdgeModifications(group);
    result.splice(result.end(), facesOf(*m_audio).rightEdgeModifications(group));
    return result;
}

void UnifiedMedia::addLeftEdgeModification(std::string const& group, EdgeModification const& modification) {
    // The modification goes to the clip that holds its parameter, and to the audio clip when the
    // visual one does not. The cast gives both branches the common type Media.
    Media& owner =
        m_visual->hasParameter(modification.parameter()) ? static_cast<Media&>(*m_visual) : *m_audio;
    facesOf(owner).addLeftEdgeModification(group, modification);
}

void UnifiedMedia::addRightEdgeModification(std::string const& group, EdgeModification const& modification) {
    Media& owner =
        m_visual->hasParameter(modification.parameter()) ? static_cast<Media&>(*m_visual) : *m_audio;
    facesOf(owner).addRightEdgeModification(group, modification);
}

EdgeModification
UnifiedMedia::removeLeftEdgeModification(std::string const& group,
                                         std::shared_ptr<Parameter<double> const> parameter) {
    // Chosen by the same test as when adding, so the modification is looked for in the clip that
    // received it. The parameter is moved only in the next statement, after the test has used it.
    Media& owner = m_visual->hasParameter(parameter) ? static_cast<Media&>(*m_visual) : *m_audio;
    return facesOf(owner).removeLeftEdgeModification(group, std::move(parameter));
}

EdgeModification
UnifiedMedia::removeRightEdgeModification(std::string const& group,
                                          std::shared_ptr<Parameter<double> const> parameter) {
    Media& owner = m_visual->hasParameter(parameter) ? static_cast<Media&>(*m_visual) : *m_audio;
    return facesOf(owner).removeRightEdgeModification(group, std::move(parameter));
}

std::shared_ptr<std::list<std::string>> UnifiedMedia::edgeModGroupNames() const {
    std::shared_ptr<std::list<std::string>> names = facesOf(*m_visual).edgeModGroupNames();
    std::shared_ptr<std::list<std::string>> const audioNames = facesOf(*m_audio).edgeModGroupNames();
    // A group used by both clips is listed once: visual names a and b with audio names b and c
    // give a, b, c.
    for (std::string const& name : *audioNames)
        if (std::find(names->begin(), names->end(), name) == names->end())
            names->push_back(name);
    return names;
}

// --- parameters ---

std::unique_ptr<Parametric::ParameterList> UnifiedMedia::parameterVector() const {
    auto result = std::make_unique<Parametric::ParameterList>(projectMutex());
    std::unique_ptr<Parametric::ParameterList> const visual = m_visual->parameterVector();
    std::unique_ptr<Parametric::ParameterList> const audio = m_audio->parameterVector();
    // Visual parameters go in first and so win when names clash: an audio parameter whose ident is
    // already in the list is left out. It can then still be reached through the audio clip, but
    // not through this list.
    for (ParameterPtr const& parameter : *visual)
        result->push_back(parameter);
    for (ParameterPtr const& parameter : *audio) {
        bool const nameTaken =
            std::any_of(result->begin(), result->end(), [&parameter](ParameterPtr const& held) {
                return held->ident() == parameter->ident();
            });
        if (!nameTaken)
            result->push_back(parameter);
    }
    return result;
}

int UnifiedMedia::numParameters() const {
    return 2;
}

// --- observers ---

void UnifiedMedia::attach(Observer* observer) const {
    // The joined clip keeps no observers of its own. An observer is attached to both inner clips,
    // so it hears of a change in either, and detach has to take it off both.
    facesOf(*m_visual).attach(observer);
    facesOf(*m_audio).attach(observer);
}

void UnifiedMedia::attachWithoutNotifyDelay(Observer* observer) const {
    facesOf(*m_visual).attachWithoutNotifyDelay(observer);
    facesOf(*m_audio).attachWithoutNotifyDelay(observer);
}

void UnifiedMedia::detach(Observer* observer) const {
    facesOf(*m_visual).detach(observer);
    facesOf(*m_audio).detach(observer);
}

void UnifiedMedia::notify() const {
    // Passes through both inner clips, so an observer attached through the joined clip is reached
    // by way of each of them.
    facesOf(*m_visual).notify();
    facesOf(*m_audio).notify();
}

// --- the audio clip's ---

std::shared_ptr<Attribute<unsigned int> const> UnifiedMedia::attributeSampleRate() const {
    return m_audio->attributeSampleRate();
}

std::shared_ptr<Attribute<unsigned int> const> UnifiedMedia::attributeBitDepth() const {
    return m_audio->attributeBitDepth();
}

int UnifiedMedia::numChannels() const {
    return m_audio->numChannels();
}
std::vector<std::shared_ptr<AudioMedia>> UnifiedMedia::splitChannels() const {
    // Only the audio clip is split; the visual clip takes no part in the result.
    return m_audio->splitChannels();
}
std::shared_ptr<InterpolatingParam<double>> UnifiedMedia::volume() {
    return m_audio->volume();
}

std::shared_ptr<InterpolatingParam<double> const> UnifiedMedia::volume() const {
    // A const shared_ptr still gives non-const access to its clip, so without as_const this would
    // call the overload meant for editing. The other const getters that use as_const do so for the
    // same reason.
    return std::as_const(*m_audio).volume();
}

std::shared_ptr<Attribute<double>> UnifiedMedia::gain() {
    return m_audio->gain();
}
std::shared_ptr<Attribute<double> const> UnifiedMedia::gain() const {
    return std::as_const(*m_audio).gain();
}

void UnifiedMedia::setCaptionsParameterGenerator(
    std::shared_ptr<CaptionsParameterGenerator> generator) const {
    m_audio->setCaptionsParameterGenerator(std::move(generator));
}

std::shared_ptr<LeftParameter<CaptionData>> UnifiedMedia::captions() {
    return m_audio->captions();
}

std::shared_ptr<LeftParameter<CaptionData> const> UnifiedMedia::captions() const {
    return std::as_const(*m_audio).captions();
}

bool UnifiedMedia::hasCaptions() const {
    return m_audio->hasCaptions();
}

// --- the visual clip's ---

std::shared_ptr<Attribute<std::string>> UnifiedMedia::identAttribute() {
    // The joined clip has no ident of its own and shows the visual clip's, so a change made
    // through this attribute changes the visual clip.
    return facesOf(*m_visual).identAttribute();
}

std::shared_ptr<Attribute<std::string> const> UnifiedMedia::identAttribute() const {
    return facesOf(*m_visual).identAttribute();
}

std::shared_ptr<Parameter<std::string>> UnifiedMedia::toc() {
    return facesOf(*m_visual).toc();
}
std::shared_ptr<Parameter<std::string> const> UnifiedMedia::toc() const {
    return facesOf(*m_visual).toc();
}
void UnifiedMedia::generateExtraDataProvidersList() {
    // Extra data is kept by the visual clip, unlike metadata, for which the joined clip has its
    // own map.
    facesOf(*m_visual).generateExtraDataProvidersList();
}
SubProject::ExtraDataProviderList* UnifiedMedia::extraDataPtr() const {
    return facesOf(*m_visual).extraDataPtr();
}
Range<double> UnifiedMedia::visualMediaRange() const {
    return m_visual->visualMediaRange();
}
std::shared_ptr<VisualMedia::ScreenMetaDataAttribute const> UnifiedMedia::screenMetaData() const {
    return std::as_const(*m_visual).screenMetaData();
}
std::shared_ptr<VisualMedia::ScreenMetaDataAttribute> UnifiedMedia::screenMetaData() {
    return m_visual->screenMetaData();
}
std::shared_ptr<VectorParam const> UnifiedMedia::translation() const {
    return m_visual->translation();
}
std::shared_ptr<VectorParam const> UnifiedMedia::rotation() const {
    return m_visual->rotation();
}
std::shared_ptr<VectorParam const> UnifiedMedia::shear() const {
    return m_visual->shear();
}
std::shared_ptr<VectorParam const> UnifiedMedia::scale() const {
    return m_visual->scale();
}
std::shared_ptr<VectorParam const> UnifiedMedia::anchor() const {
    return m_visual->anchor();
}

TransformMatrix UnifiedMedia::calcTransformAtTime(Parametric const* parametric, SafeRational time) const {
    return m_visual->calcTransformAtTime(parametric, time);
}

namespace {

Transformer const& transformerOf(VisualMedia const& visual) {
    // This base is not checked when the clips are joined, so a visual clip without it is refused
    // only when one of the two transform queries below is called.
    auto const* transformer = dynamic_cast<Transformer const*>(&visual);
    if (transformer == nullptr)
        throw VtMediaLibException("the visual clip of a unified media has no transform");
    return *transformer;
}

VisualMediaGeometrySource const& geometryOf(VisualMedia const& visual) {
    auto const* geometry = dynamic_cast<VisualMediaGeometrySource const*>(&visual);
    // Checked on use as well: a visual clip without a picture size can be joined, and the
    // exception comes when width or height is asked for.
    if (geometry == nullptr)
        throw VtMediaLibException("the visual clip of a unified media has no picture size");
    return *geometry;
}

} // namespace

TransformMatrix UnifiedMedia::calcTransformAtTimeWithScale(Parametric const* parametric, long long timeTicks,
                                                           double const* scale) const {
    return transformerOf(*m_visual).calcTransformAtTimeWithScale(parametric, timeTicks, scale);
}

TransformMatrix UnifiedMedia::calcTransformAtTimeWithTranslation(Parametric const* parametric,
                                                                 long long timeTicks,
                                                                 double const* translation) const {
    return transformerOf(*m_visual).calcTransformAtTimeWithTranslation(parametric, timeTicks, translation);
}

void UnifiedMedia::genXMLForTransformer(XMLOptions& options, int indent) const {
    m_visual->genXMLForTransformer(options, indent);
}

TransformMatrix UnifiedMedia::transformAtTime(SafeRational time) const {
    return m_visual->transformAtTime(time);
}

Rect<double> UnifiedMedia::sourceCropRectAtTime(long long time, TransformMatrix const& matrix) const {
    return m_visual->sourceCropRectAtTime(time, matrix);
}

Rect<double> UnifiedMedia::sourceCropRectAtTime(long long time) const {
    return m_visual->sourceCropRectAtTime(time);
}

Rect<double> UnifiedMedia::geometryCropRectAtTime(SafeRational time, TransformMatrix const& matrix) const {
    return m_visual->geometryCropRectAtTime(time, matrix);
}

Rect<double> UnifiedMedia::geometryCropRectAtTime(SafeRational time) const {
    return m_visual->geometryCropRectAtTime(time);
}

std::shared_ptr<VectorParam> UnifiedMedia::sourceCropParam() {
    return m_visual->sourceCropParam();
}

std::shared_ptr<VectorParam const> UnifiedMedia::sourceCropParam() const {
    return std::as_const(*m_visual).sourceCropParam();
}

std::shared_ptr<VectorParam> UnifiedMedia::geometryCropParam() {
    return m_visual->geometryCropParam();
}

std::shared_ptr<VectorParam const> UnifiedMedia::geometryCropParam() const {
    return std::as_const(*m_visual).geometryCropParam();
}

std::shared_ptr<InterpolatingParam<double>> UnifiedMedia::opacity() {
    return m_visual->opacity();
}

std::shared_ptr<InterpolatingParam<double> const> UnifiedMedia::opacity() const {
    return std::as_const(*m_visual).opacity();
}

float UnifiedMedia::width(SafeRational) const {
    // The time passed in is ignored and the visual clip is always asked for time 0, so the size
    // does not vary over the clip. Height does the same.
    return geometryOf(*m_visual).width(SafeRational(0));
}
float UnifiedMedia::height(SafeRational) const {
    return geometryOf(*m_visual).height(SafeRational(0));
}

// --- document ---

void UnifiedMedia::xmlName(XMLOptions& options) const {
    options.outStream() << "UnifiedMedia";
}
// The element has no attributes, and the parameter and attribute writers below are empty too: the
// inner clips write their own values inside their elements.
void UnifiedMedia::xmlAttributes(XMLOptions&) const {}

void UnifiedMedia::xmlBody(XMLOptions& options, int indent) const {
    // Written in a fixed order: links if there are any, the audio clip, the visual clip, then the
    // joined clip's own metadata. Without links no link element appears at all.
    if (m_links->numLinks() > 0)
        m_links->toXML(options, indent);
    facesOf(*m_audio).toXML(options, indent, std::string());
    facesOf(*m_visual).toXML(options, indent, std::string());
    metaDataXML(options, indent);
}

void UnifiedMedia::xmlOfParameters(XMLOptions&, int) const {}
void UnifiedMedia::xmlOfAttributes(XMLOptions&, int) const {}

} // namespace VtMediaLib
