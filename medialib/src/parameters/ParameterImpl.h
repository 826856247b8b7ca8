// The keyframe store behind every parameter: the ordered keyframe map, the
// validation of each keyframe edit, evaluation between keyframes, read locking
// through the project's lock and change notification. Abstract; the concrete
// parameters are InterpolatingParam and LeftParameter.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/DeferredNameAttribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/parameters/InterpolationTraits.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/KeyFrameMapUtil.h"
#include "medialib/parameters/KeyFrameSearchIndex.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/Scalable.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VtMediaLib {

// Stores the keyframes in a map ordered by time and derives the parameter's value at a time from
// the two keyframes around it. An edit first checks its preconditions and throws KeyFrameException
// before touching the map, then changes it and notifies the observers. Edits that add, remove or
// move a time also invalidate the search index, which valueAtTime consults before falling back to
// the map. The lookups by time take the project's read lock themselves, while the edits take no
// lock around the map change itself. Where a segment's next keyframe has no interpolator of its
// own, the derived class supplies one through interpolaterAtTime.
template <class T> class ParameterImpl : public Parameter<T> {
public:
    using KeyFrameMap = ParameterKeyFrames<T>;

    // The scalable is kept as a plain pointer and not owned, so it has to outlive its use here.
    // Null is accepted and switches off the tick rule in valueAtTime.
    ParameterImpl(std::weak_ptr<const ThreadSafe> lockHolder, std::string const& name,
                  Scalable const* scalable)
        : m_name(name), m_lockHolder(std::move(lockHolder)), m_scalable(scalable) {}

    // Deep copy: keyframes cloned under the same times, a fresh observer list.
    // Callers (clone) hold the source's read lock, which is also its name's.
    ParameterImpl(ParameterImpl const& other)
        : Parameter<T>(other), m_name(other.m_name), m_lockHolder(other.m_lockHolder),
          m_scalable(other.m_scalable) {
        // The source is walked in time order, so the end is the right hint for each insertion and
        // no search is needed. The search index is not copied, since the source's index belongs to
        // the source's map.
        for (auto const& entry : other.m_keyFrames)
            m_keyFrames.emplace_hint(m_keyFrames.end(), entry.first, makeSharedCopy(*entry.second));
        // Null means that no metadata map was generated, and the copy then has none either.
        if (other.m_metaData)
            m_metaData = SubProject::cloneMetaData(*other.m_metaData);
    }

    ~ParameterImpl() override { m_metaData.reset(); }

    // --- project model base ---
    std::weak_ptr<const ThreadSafe> projectMutex() const override { return m_lockHolder; }
    ReadWriteMutex& mutex() const override { return SubProject::mutexOf(m_lockHolder); }
    // Replaces the holder of this object alone. The stored keyframes and the name are not touched
    // here; the name has its own setter below.
    void setProjectMutex(std::weak_ptr<const ThreadSafe> lockHolder) { m_lockHolder = std::move(lockHolder); }
    // Replaces a map that already exists with an empty one, so its entries are lost.
    void generateMetaDataMap() const override {
        m_metaData = std::make_unique<typename SubProject::MetaDataMap>();
    }
    typename SubProject::MetaDataMap* metaDataPtr() const override { return m_metaData.get(); }

    // --- untyped face ---
    Range<RationalTime> keyframeRange() const override {
        // Needs at least one keyframe, because reading a pair from the iterator evaluates the
        // parameter, which throws on an empty map.
        ParameterIterator<T> it = this->begin();
        ParameterIterator<T> const last = this->end();
        const RationalTime start = it->first;
        RationalTime final = start;
        for (; it != last; ++it)
            final = it->first;
        // The second argument is a length, not an end: keyframes at 2, 5 and 9 give start 2 and
        // length 7, and a single keyframe gives length 0.
        return Range<RationalTime>(start, final - start);
    }

    // Every keyframe is re-created from its time and value: lead-ins become 0
    // and own interpolators are dropped. One notification for the whole shift.
    void moveKeyframes(RationalTime delta) override {
        {
            // Silences the notifications of the single removals and additions below. The enclosing
            // block ends before the final notify, so the disabler is gone by then.
            Subject::NotifyDisabler disabler = m_subject.disableNotifies();
            std::vector<std::pair<RationalTime, T>> pairs;
            {
                // The iterators hold the project's read lock while they live and own the pairs
                // they hand out. The values are therefore copied into the vector, and this block
                // releases the lock before the edits start.
                ParameterIterator<T> it = this->begin();
                ParameterIterator<T> const last = this->end();
                for (; it != last; ++it) {
                    // Each use of the iterator's arrow evaluates the parameter again, so the pair
                    // is fetched once and read twice.
                    auto const* pair = it.operator->();
                    pairs.emplace_back(pair->first, pair->second);
                }
            }
            // The old keyframes are gone before the first shifted one is added. With keyframes at
            // 0 and 10 and a delta of 10, adding the first at 10 would otherwise be refused
            // because of the old one there.
            for (auto const& pair : pairs)
                this->removeKeyFrame(pair.first);
            for (auto const& pair : pairs)
                this->addKeyFrame(pair.first + delta, pair.second, RationalTime(0));
        }
        notify();
    }

    int numKeyFrames() const override { return static_cast<int>(m_keyFrames.size()); }

    // The times come in increasing order in a new vector that is the caller's own; it is empty
    // when there are no keyframes.
    std::shared_ptr<std::vector<RationalTime>> keyframeTimes() const override {
        auto times = std::make_shared<std::vector<RationalTime>>();
        times->reserve(m_keyFrames.size());
        for (auto const& entry : m_keyFrames)
            times->push_back(entry.first);
        return times;
    }

    // Moves the same keyframe object, keeping its value, lead-in and interpolator. It throws when
    // nothing is at the source time or the target is occupied, which includes a move onto its own
    // time.
    void moveKeyFrame(RationalTime from, RationalTime to) override {
        if (!this->hasKeyFrameAtTime(from))
            throw KeyFrameException(from);
        if (this->hasKeyFrameAtTime(to))
            throw KeyFrameException(to);
        const std::shared_ptr<KeyFrame<T>> moved = m_keyFrames.find(from)->second;

        // The keyframe being moved does not limit its own move.
        RationalTime n = this->nextKeyFrameTime(to);
        if (n == from)
            n = this->nextKeyFrameTime(from);
        // The following time is looked up before use, as it need not hold a keyframe. If the next
        // keyframe is at 20 with a lead-in of 5, a move to 15 passes and one to 16 throws.
        if (this->hasKeyFrameAtTime(n)) {
            const std::shared_ptr<KeyFrame<T> const> next = keyframeAtTimeConst(n);
            if (to > n - next->leadInLength())
                throw KeyFrameException(to);
        }
        RationalTime p = this->previousKeyFrameTime(to);
        if (p == from)
            p = this->previousKeyFrameTime(from);
        // The moved keyframe's own lead-in must not reach back past its new predecessor. With a
        // predecessor at 0 and a lead-in of 4, a move to 4 passes and one to 3 throws.
        if (p > to - moved->leadInLength())
            throw KeyFrameException(to);

        // The checks are finished, so a refused move has changed nothing. A map key cannot be
        // altered in place, hence the erase and insert; setTime in between keeps the keyframe's
        // own time equal to its key.
        m_keyFrames.erase(from);
        moved->setTime(to);
        m_keyFrames.emplace(to, moved);
        m_searchIndex.invalidate();
        notify();
    }

    // The keyframe checks of Parameter, each read from the map under one lock: every keyframe a
    // document holds is added through them.
    bool doesTimeIntersectAKeyFrameOrItsLeadInLength(RationalTime t) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return intersectsKeyFrameOrLeadIn(t);
    }
    bool canChangeKeyFrameLeadInLengthAtTime(RationalTime t, RationalTime leadInLength) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        // A lead-in may touch the previous keyframe but not pass it: with that one at 4 and t at
        // 10, a length of 6 is accepted and 7 refused. Whether t holds a keyframe is not checked
        // here.
        return keyframeMapUtil().previousKeyFrameTime(m_keyFrames, t) <= leadInStart(t, leadInLength);
    }
    bool canAddKeyFrameAtTime(RationalTime t, RationalTime leadInLength) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return !intersectsKeyFrameOrLeadIn(t) &&
               keyframeMapUtil().previousKeyFrameTime(m_keyFrames, t) <= leadInStart(t, leadInLength);
    }

    RationalTime previousKeyFrameTime(RationalTime t) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return keyframeMapUtil().previousKeyFrameTime(m_keyFrames, t);
    }

    RationalTime nextKeyFrameTime(RationalTime t) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return keyframeMapUtil().nextKeyFrameTime(m_keyFrames, t);
    }

    void setupSharedClone(std::shared_ptr<ParameterInterface> clone) const override { (void)clone; }

    bool valuesDifferAtTimes(RationalTime a, RationalTime b) const override {
        const T first = this->valueAtTime(a);
        const T second = this->valueAtTime(b);
        return !InterpolationTraits<T>::equal(first, second);
    }

    void setScalable(Scalable const* scalable) override { m_scalable = scalable; }

    // --- typed face ---
    void addKeyFrame(RationalTime t, const T& value, RationalTime leadInLength) override {
        // The check also refuses a time that already has a keyframe, so the emplace below always
        // finds its key free.
        if (!this->canAddKeyFrameAtTime(t, leadInLength))
            throw KeyFrameException(t);
        m_keyFrames.emplace(t, std::make_shared<KeyFrame<T>>(m_lockHolder, t, value, leadInLength));
        m_searchIndex.invalidate();
        notify();
    }

    // The keyframe every parameter gets when it is made, without a lead-in: into a parameter that
    // holds none it goes without the checks, which cannot refuse it there (a project opens with tens
    // of thousands of new parameters); into any other as addKeyFrame takes it. Only for an object
    // made as this very class, whose addKeyFrame is this one.
    void addInitialKeyFrame(RationalTime t, const T& value) {
        if (!m_keyFrames.empty()) {
            ParameterImpl::addKeyFrame(t, value, RationalTime(0));
            return;
        }
        m_keyFrames.emplace(t, std::make_shared<KeyFrame<T>>(m_lockHolder, t, value, RationalTime(0)));
        m_searchIndex.invalidate();
        notify();
    }

    // Stores the caller's keyframe itself, with its own lock holder.
    void addKeyFrame(std::shared_ptr<KeyFrame<T>> keyframe) override {
        // Read before the pointer is moved into the map. The keyframe must not be null, and it
        // remains shared with a caller that keeps a pointer to it.
        const RationalTime t = keyframe->time();
        if (!this->canAddKeyFrameAtTime(t, keyframe->leadInLength()))
            throw KeyFrameException(t);
        m_keyFrames.emplace(t, std::move(keyframe));
        m_searchIndex.invalidate();
        notify();
    }

    // Overwrites the value inside the stored keyframe and returns the former one. Time and lead-in
    // stay as they are, so neither the spacing check nor an index invalidation is needed.
    T changeKeyFrame(RationalTime t, const T& value) override {
        auto it = m_keyFrames.find(t);
        if (it == m_keyFrames.end())
            throw KeyFrameException(t);
        T old = it->second->value();
        it->second->setValue(value);
        notify();
        return old;
    }

    std::shared_ptr<KeyFrame<T>> changeKeyFrame(RationalTime t,
                                                std::shared_ptr<KeyFrame<T>> keyframe) override {
        auto it = m_keyFrames.find(t);
        if (it == m_keyFrames.end())
            throw KeyFrameException(t);
        // The replacement is judged by its lead-in at t. The time it arrives with is ignored and
        // overwritten below, so that it matches the map key.
        if (!this->canChangeKeyFrameLeadInLengthAtTime(t, keyframe->leadInLength()))
            throw KeyFrameException(t);
        std::shared_ptr<KeyFrame<T>> old = it->second;
        keyframe->setTime(t);
        it->second = std::move(keyframe);
        notify();
        return old;
    }

    // Returns the removed keyframe, which the local pointer keeps alive across the erase. The last
    // one may be removed too, after which valueAtTime throws until another is added.
    std::shared_ptr<KeyFrame<T>> removeKeyFrame(RationalTime t) override {
        auto it = m_keyFrames.find(t);
        if (it == m_keyFrames.end())
            throw KeyFrameException(t);
        std::shared_ptr<KeyFrame<T>> old = it->second;
        m_keyFrames.erase(it);
        m_searchIndex.invalidate();
        notify();
        return old;
    }

    RationalTime changeKeyFrameLeadInLength(RationalTime t, RationalTime leadInLength) override {
        auto it = m_keyFrames.find(t);
        if (it == m_keyFrames.end())
            throw KeyFrameException(t);
        if (!this->canChangeKeyFrameLeadInLengthAtTime(t, leadInLength))
            throw KeyFrameException(t);
        const RationalTime old = it->second->leadInLength();
        it->second->setLeadInLength(leadInLength);
        notify();
        return old;
    }

    T valueAtTime(RationalTime t) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        if (m_keyFrames.empty())
            throw KeyFrameException(RationalTime(0));
        // Before the first and after the last keyframe the value is held: with 10 at time 2 and 30
        // at time 6, time 1 gives 10 and time 9 gives 30. Past these tests there are at least two
        // keyframes and t lies strictly between the outer ones.
        if (m_keyFrames.size() == 1)
            return *m_keyFrames.begin()->second;
        if (t <= m_keyFrames.begin()->first)
            return *m_keyFrames.begin()->second;
        if (t >= m_keyFrames.rbegin()->first)
            return *m_keyFrames.rbegin()->second;

        typename KeyFrameSearchIndex<KeyFrameMap>::Bracket around;
        // When the index gives no answer the map is searched. Because t is strictly inside,
        // lower_bound cannot return the end or the first entry, so stepping back one is valid. The
        // bracket holds plain pointers, which the read lock has to cover.
        if (!m_searchIndex.bracket(m_keyFrames, t, around)) {
            auto const nextIt = m_keyFrames.lower_bound(t);
            around.nextTime = nextIt->first;
            around.next = nextIt->second.get();
            around.previous = std::prev(nextIt)->second.get();
        }
        KeyFrame<T> const& next = *around.next;
        if (around.nextTime == t)
            return next;
        KeyFrame<T> const& prev = *around.previous;

        // Within less than one tick of the owner's time before a keyframe, the
        // keyframe's own value is shown.
        if (m_scalable) {
            // With 30 ticks per unit and a keyframe at 2, a time 1/60 before it is half a tick
            // away and takes the keyframe's value; exactly 1/30 before it is one full tick, so it
            // is interpolated.
            const SafeRational ownerTicks = (around.nextTime - t).asRational() * m_scalable->rationalScalar();
            if (ownerTicks < SafeRational(1))
                return next;
        }
        // The later keyframe governs the segment that ends at it, with both its interpolator and
        // its lead-in. Without an interpolator there, the parameter's own at t is used.
        std::shared_ptr<Interpolater<T>> interpolater = next.interpolater();
        if (!interpolater)
            interpolater = this->interpolaterAtTime(t);
        return interpolater->interpolate(prev.value(), next.value(), prev.time(), next.time(), t.asDouble(),
                                         next.leadInLength());
    }

    std::shared_ptr<KeyFrame<T> const> keyframeAtTime(RationalTime t) const override {
        return keyframeAtTimeConst(t);
    }

    // The stored object itself: changing it bypasses the edit rules and notification.
    std::shared_ptr<KeyFrame<T>> keyframeAtTime(RationalTime t) override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        auto it = m_keyFrames.find(t);
        if (it == m_keyFrames.end())
            throw KeyFrameException(t);
        return it->second;
    }

    bool hasKeyFrameAtTime(RationalTime t) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return m_keyFrames.find(t) != m_keyFrames.end();
    }

    bool hasKeyFrameInRange(Range<RationalTime> r) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        const RationalTime last = r.end();
        // Starts at the first keyframe not before the range and stops once past its end, so a
        // keyframe exactly on either end counts. A range of negative length finds nothing.
        for (auto it = m_keyFrames.lower_bound(r.start()); it != m_keyFrames.end() && !(last < it->first);
             ++it) {
            if (r.containsIncludingEndPoints(it->first))
                return true;
        }
        return false;
    }

    RationalTime firstKeyFrameTime() const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return keyframeMapUtil().firstKeyFrameTime(m_keyFrames);
    }

    // --- identity and notification ---
    std::string ident() const override { return m_name.value(); }
    std::shared_ptr<Attribute<std::string>> identAttribute() override {
        return m_name.attribute(m_lockHolder);
    }
    std::shared_ptr<Attribute<std::string> const> identAttribute() const override {
        return m_name.attribute(m_lockHolder);
    }

    void attach(Observer* observer) const override { m_subject.attach(observer); }
    void attachWithoutNotifyDelay(Observer* observer) const override {
        m_subject.attachWithoutNotifyDelay(observer);
    }
    void detach(Observer* observer) const override { m_subject.detach(observer); }
    void notify() const override { m_subject.notify(); }

    // --- non-virtual ---
    KeyFrameMap const& keyFrameMap() const { return m_keyFrames; }
    // Holds nothing, so every parameter of a kind shares one.
    static KeyFrameMapUtil<T> const& keyframeMapUtil() {
        static KeyFrameMapUtil<T> const util;
        return util;
    }

    // Makes the same choice as valueAtTime for the segment ending at the given keyframe, which
    // must not be null.
    std::shared_ptr<Interpolater<T>> interpolaterForValueAtTime(RationalTime t,
                                                                std::shared_ptr<KeyFrame<T>> next) const {
        if (std::shared_ptr<Interpolater<T>> own = next->interpolater())
            return own;
        return this->interpolaterAtTime(t);
    }

protected:
    void setIdentAttributeLockHolder(std::weak_ptr<const ThreadSafe> lockHolder) {
        m_name.setLockHolder(std::move(lockHolder));
    }

private:
    // Lead-ins reach backwards only, so only the following keyframe's lead-in can cover t; a time
    // exactly at the start of that lead-in does not intersect. The caller holds the read lock.
    bool intersectsKeyFrameOrLeadIn(RationalTime t) const {
        if (m_keyFrames.find(t) != m_keyFrames.end())
            return true;
        // The time returned need not hold a keyframe, so it is looked up again. A next keyframe at
        // 10 with a lead-in of 4 covers 7 but not 6.
        RationalTime const n = keyframeMapUtil().nextKeyFrameTime(m_keyFrames, t);
        auto const next = m_keyFrames.find(n);
        return next != m_keyFrames.end() && t > leadInStart(n, next->second->leadInLength());
    }

    // Where a lead-in ending at t starts; most keyframes have none, and then no arithmetic is done.
    static RationalTime leadInStart(RationalTime t, RationalTime leadInLength) {
        return leadInLength == RationalTime(0) ? t : t - leadInLength;
    }

    // Gives non-const methods such as moveKeyFrame a read-only keyframe; calling keyframeAtTime
    // there would select the overload that returns the modifiable one.
    std::shared_ptr<KeyFrame<T> const> keyframeAtTimeConst(RationalTime t) const {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        auto it = m_keyFrames.find(t);
        if (it == m_keyFrames.end())
            throw KeyFrameException(t);
        return it->second;
    }

    // Each key must equal its keyframe's own time, which is why setTime accompanies a move or
    // replacement.
    KeyFrameMap m_keyFrames;
    // Derived from the map, so a change to the set of times has to invalidate it.
    KeyFrameSearchIndex<KeyFrameMap> m_searchIndex;
    DeferredNameAttribute m_name;
    // Weak, so a parameter does not keep its project alive.
    std::weak_ptr<const ThreadSafe> m_lockHolder;
    // Mutable because generateMetaDataMap is const; null until that is called or a copy brings one
    // along.
    mutable std::unique_ptr<typename SubProject::MetaDataMap> m_metaData;
    Subject m_subject;
    Scalable const* m_scalable;
};

} // namespace VtMediaLib
