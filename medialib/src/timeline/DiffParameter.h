// The edit layer of one recorded stream of a screen recording: a parameter whose keyframes are
// those of the read-only recorded parameter with the user's edits laid over them, so that edits
// (and their undo) never touch the recording. Owned by the screen-recording clip through a shared
// pointer; reads take the project's read lock (reached through the recorded parameter), edits run
// under the project's write lock held by the command that makes them.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/ConstParameterDispatcher.h"
#include "medialib/parameters/InterpolationTraits.h"
#include "medialib/parameters/KeyFrameMapUtil.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/ParameterDispatcher.h"
#include "medialib/parameters/ParameterInstances.h"

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace VtMediaLib {

template <class T> class DiffParameter : public Parameter<T>, public Observer {
public:
    // An edit keyframe replaces or adds the keyframe at its time; an empty entry (a removal
    // marker) hides the recorded keyframe at that time.
    using KeyFrameMap = std::map<RationalTime, std::shared_ptr<KeyFrame<T>>>;

    DiffParameter(std::weak_ptr<const ThreadSafe> threadSafe, std::string const& name,
                  std::shared_ptr<Parameter<T> const> source)
        : m_srcParam(std::move(source)),
          m_nameAttribute(std::make_shared<Attribute<std::string>>(name, std::move(threadSafe))),
          m_keyFrameMapUtil(KeyFrameMapUtil<T>::create()), m_subject(std::make_unique<Subject>()) {
        if (!m_srcParam)
            throw VtMediaLibException("DiffParameter: no recorded parameter to lay edits over");
        m_srcParam->attach(this);
    }

    // Edits are copied deeply; the recorded parameter and the metadata attributes are shared; the
    // copy starts without observers.
    DiffParameter(DiffParameter const& other)
        : Parameter<T>(other), Observer(), m_srcParam(other.m_srcParam),
          m_nameAttribute(std::shared_ptr<Attribute<std::string>>(other.m_nameAttribute->clone())),
          m_keyFrameMapUtil(KeyFrameMapUtil<T>::create()), m_subject(std::make_unique<Subject>()) {
        m_cachedNumKeyFrames.store(other.m_cachedNumKeyFrames.load());
        m_numKeyFramesDirty.store(other.m_numKeyFramesDirty.load());
        for (auto const& [time, keyframe] : other.m_diffKeyFrames)
            m_diffKeyFrames.emplace(time,
                                    keyframe ? std::shared_ptr<KeyFrame<T>>(keyframe->clone()) : nullptr);
        if (other.m_metaData)
            m_metaData = std::make_unique<typename SubProject::MetaDataMap>(*other.m_metaData);
        m_srcParam->attach(this);
    }

    DiffParameter& operator=(DiffParameter const&) = delete;

    ~DiffParameter() override {
        m_metaData.reset();
        m_srcParam->detach(this);
    }

    // --- identity, lock, metadata ---
    std::string description() const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return std::string();
    }
    std::string ident() const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return identAttribute()->value();
    }
    std::shared_ptr<Attribute<std::string>> identAttribute() override { return m_nameAttribute; }
    std::shared_ptr<Attribute<std::string> const> identAttribute() const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return m_nameAttribute;
    }
    // Always the recording's project lock: the layer has none of its own.
    std::weak_ptr<const ThreadSafe> projectMutex() const override { return m_srcParam->projectMutex(); }
    void generateMetaDataMap() const override {
        m_metaData = std::make_unique<typename SubProject::MetaDataMap>();
    }
    typename SubProject::MetaDataMap* metaDataPtr() const override { return m_metaData.get(); }

    std::shared_ptr<Parameter<T> const> const& srcParam() const { return m_srcParam; }
    // Edit keyframes and removal markers alike.
    int numDiffKeyFrames() const {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return static_cast<int>(m_diffKeyFrames.size());
    }
    KeyFrameMap const& diffKeyFrames() const { return m_diffKeyFrames; }

    // --- operations a layer does not take part in ---
    void moveKeyframes(RationalTime delta) override { (void)delta; }
    void setScalable(Scalable const* scalable) override { (void)scalable; }
    void setupSharedClone(std::shared_ptr<ParameterInterface> clone) const override { (void)clone; }
    void switchThreadsafe(std::weak_ptr<const ThreadSafe> lockHolder) override {
        (void)lockHolder;
        throw VtMediaLibException("impossible switchThreadsafe call");
    }
    virtual void setKeyFrameInterpolater(RationalTime t, std::shared_ptr<Interpolater<T>> interpolater) {
        (void)t;
        (void)interpolater;
        throw VtMediaLibException("DiffParameter< A>::setKeyFrameInterpolater not implemented");
    }
    std::shared_ptr<Parameter<std::shared_ptr<Interpolater<T>>> const> interpolaterParam() const override {
        return m_srcParam->interpolaterParam();
    }

    DiffParameter<T>* clone() const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return new DiffParameter<T>(*this);
    }

    void receiveDispatcher(ParameterDispatcher* dispatcher) override {
        std::shared_ptr<Parameter<T>> self = this->shared_from_this();
        dispatcher->receive(self);
    }
    void receiveDispatcher(ConstParameterDispatcher* dispatcher) const override {
        std::shared_ptr<Parameter<T> const> self = this->shared_from_this();
        dispatcher->receive(self);
    }

    // --- observation: the recording's changes and the layer's own edits reach its observers ---
    void observerUpdate() override { notify(); }
    void attach(Observer* observer) const override { m_subject->attach(observer); }
    void attachWithoutNotifyDelay(Observer* observer) const override {
        m_subject->attachWithoutNotifyDelay(observer);
    }
    void detach(Observer* observer) const override { m_subject->detach(observer); }
    void notify() const override {
        m_numKeyFramesDirty.store(true);
        m_subject->notify();
    }

    // --- keyframe times (the effective keyframes: recording overlaid by the edits) ---
    int numKeyFrames() const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        if (!m_numKeyFramesDirty.load())
            return m_cachedNumKeyFrames.load();
        std::set<RationalTime> times;
        const std::shared_ptr<std::vector<RationalTime>> recorded = m_srcParam->keyframeTimes();
        times.insert(recorded->begin(), recorded->end());
        int markers = 0;
        for (auto const& [time, keyframe] : m_diffKeyFrames) {
            times.insert(time);
            if (!keyframe)
                ++markers;
        }
        int const count = static_cast<int>(times.size()) - markers;
        // The count is published before the flag is cleared, so no reader sees a stale count as fresh.
        m_cachedNumKeyFrames.store(count);
        m_numKeyFramesDirty.store(false);
        return count;
    }

    bool hasKeyFrameAtTime(RationalTime t) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        auto const found = m_diffKeyFrames.find(t);
        if (found != m_diffKeyFrames.end())
            return static_cast<bool>(found->second);
        return m_srcParam->hasKeyFrameAtTime(t);
    }

    RationalTime previousKeyFrameTime(RationalTime t) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        const RationalTime none = startOfTimeSentinel();
        RationalTime recorded = m_srcParam->previousKeyFrameTime(t);
        while (recorded != none && m_diffKeyFrames.count(recorded))
            recorded = m_srcParam->previousKeyFrameTime(recorded);
        RationalTime edited = none;
        for (auto it = m_diffKeyFrames.lower_bound(t); it != m_diffKeyFrames.begin();) {
            --it;
            if (it->second) {
                edited = it->first;
                break;
            }
        }
        return recorded < edited ? edited : recorded;
    }

    RationalTime nextKeyFrameTime(RationalTime t) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return nextEffective(m_srcParam->nextKeyFrameTime(t), m_diffKeyFrames.upper_bound(t));
    }

    RationalTime firstKeyFrameTime() const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return nextEffective(m_srcParam->firstKeyFrameTime(), m_diffKeyFrames.begin());
    }

    bool hasKeyFrameInRange(Range<RationalTime> r) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        if (hasKeyFrameAtTime(r.start()))
            return true;
        return !(r.end() < nextKeyFrameTime(r.start()));
    }

    std::shared_ptr<std::vector<RationalTime>> keyframeTimes() const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        auto times = std::make_shared<std::vector<RationalTime>>();
        const RationalTime end = endOfTimeSentinel();
        for (RationalTime t = firstKeyFrameTime(); t != end; t = nextKeyFrameTime(t))
            times->push_back(t);
        return times;
    }

    // Covers the whole recorded range, even where recorded keyframes at its ends were removed, and
    // widens to take in edits outside it.
    Range<RationalTime> keyframeRange() const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        Range<RationalTime> const recorded = m_srcParam->keyframeRange();
        if (m_diffKeyFrames.empty())
            return recorded;
        if (numKeyFrames() <= 0)
            throw KeyFrameException(RationalTime(0));
        const RationalTime end = endOfTimeSentinel();
        const RationalTime first = firstKeyFrameTime();
        RationalTime last = first;
        for (RationalTime t = nextKeyFrameTime(first); t != end; t = nextKeyFrameTime(t))
            last = t;
        const RationalTime start = first < recorded.start() ? first : recorded.start();
        const RationalTime stop = recorded.end() < last ? last : recorded.end();
        return Range<RationalTime>(start, stop - start);
    }

    // Edits are blended with the recording's own interpolator at that time.
    std::shared_ptr<Interpolater<T>> interpolaterAtTime(RationalTime t) const override {
        return m_srcParam->interpolaterAtTime(t);
    }

    bool valuesDifferAtTimes(RationalTime a, RationalTime b) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        const T first = this->valueAtTime(a);
        const T second = this->valueAtTime(b);
        return !InterpolationTraits<T>::equal(first, second);
    }

    // --- values ---
    // A fixed number of ordered-map searches: the cached count, one presence test, two neighbour
    // queries, two keyframe look-ups.
    T valueAtTime(RationalTime t) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        if (numKeyFrames() <= 0)
            throw KeyFrameException(RationalTime(0));
        if (hasKeyFrameAtTime(t))
            return keyframeAtTime(t)->value();
        const RationalTime previous = previousKeyFrameTime(t);
        const RationalTime next = nextKeyFrameTime(t);
        if (previous == startOfTimeSentinel())
            return keyframeAtTime(next)->value();
        if (next == endOfTimeSentinel())
            return keyframeAtTime(previous)->value();
        const std::shared_ptr<KeyFrame<T> const> a = keyframeAtTime(previous);
        const std::shared_ptr<KeyFrame<T> const> b = keyframeAtTime(next);
        const std::shared_ptr<Interpolater<T>> interpolater = interpolaterAtTime(t);
        return interpolater->interpolate(a->value(), b->value(), a->time(), b->time(), t.asDouble(),
                                         b->leadInLength());
    }

    std::shared_ptr<KeyFrame<T> const> keyframeAtTime(RationalTime t) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        auto const found = m_diffKeyFrames.find(t);
        if (found != m_diffKeyFrames.end()) {
            if (!found->second)
                throw KeyFrameException(t);
            return found->second;
        }
        if (!m_srcParam->hasKeyFrameAtTime(t))
            throw KeyFrameException(t);
        return m_srcParam->keyframeAtTime(t);
    }

    // Where no edit stands this is the recording's own keyframe: changing it directly bypasses the
    // layer. Edits go through the operations below.
    std::shared_ptr<KeyFrame<T>> keyframeAtTime(RationalTime t) override {
        return std::const_pointer_cast<KeyFrame<T>>(
            static_cast<DiffParameter<T> const*>(this)->keyframeAtTime(t));
    }

    // --- edits (under the caller's write lock); each returns what its inverse needs ---
    void addKeyFrame(RationalTime t, const T& value, RationalTime leadInLength) override {
        addKeyFrame(std::make_shared<KeyFrame<T>>(projectMutex(), t, value, leadInLength));
    }

    void addKeyFrame(std::shared_ptr<KeyFrame<T>> keyframe) override {
        const RationalTime t = keyframe->time();
        auto const found = m_diffKeyFrames.find(t);
        if (found != m_diffKeyFrames.end()) {
            if (found->second)
                throw KeyFrameException(t);
            // Adding the recorded value back undoes the removal: the recorded keyframe shows again
            // with its own lead-in and interpolator.
            if (InterpolationTraits<T>::equal(m_srcParam->keyframeAtTime(t)->value(), keyframe->value())) {
                m_diffKeyFrames.erase(found);
                notify();
                return;
            }
            found->second = std::move(keyframe);
            notify();
            return;
        }
        if (m_srcParam->hasKeyFrameAtTime(t))
            throw KeyFrameException(t);
        m_diffKeyFrames.emplace(t, std::move(keyframe));
        notify();
    }

    T changeKeyFrame(RationalTime t, const T& value) override {
        const std::shared_ptr<KeyFrame<T>> previous =
            changeKeyFrame(t, std::make_shared<KeyFrame<T>>(projectMutex(), t, value, RationalTime(0)));
        return previous->value();
    }

    std::shared_ptr<KeyFrame<T>> changeKeyFrame(RationalTime t,
                                                std::shared_ptr<KeyFrame<T>> keyframe) override {
        if (!this->hasKeyFrameAtTime(t))
            throw KeyFrameException(t);
        auto const found = m_diffKeyFrames.find(t);
        bool const edited = found != m_diffKeyFrames.end();
        std::shared_ptr<KeyFrame<T>> previous = edited ? found->second : valueCopyOfRecorded(t);
        if (edited && m_srcParam->hasKeyFrameAtTime(t) &&
            InterpolationTraits<T>::equal(m_srcParam->keyframeAtTime(t)->value(), keyframe->value())) {
            m_diffKeyFrames.erase(found);
        } else {
            keyframe->setTime(t);
            m_diffKeyFrames[t] = std::move(keyframe);
        }
        notify();
        return previous;
    }

    std::shared_ptr<KeyFrame<T>> removeKeyFrame(RationalTime t) override {
        if (!this->hasKeyFrameAtTime(t))
            throw KeyFrameException(t);
        std::shared_ptr<KeyFrame<T>> removed = takeOut(t);
        notify();
        return removed;
    }

    void moveKeyFrame(RationalTime from, RationalTime to) override {
        if (!this->hasKeyFrameAtTime(from))
            throw KeyFrameException(from);
        if (this->hasKeyFrameAtTime(to))
            throw KeyFrameException(to);
        std::shared_ptr<KeyFrame<T>> moved;
        auto const found = m_diffKeyFrames.find(from);
        if (found != m_diffKeyFrames.end()) {
            moved = takeOut(from);
        } else {
            moved = std::shared_ptr<KeyFrame<T>>(m_srcParam->keyframeAtTime(from)->clone());
            m_diffKeyFrames[from] = nullptr;
        }
        moved->setTime(to);
        m_diffKeyFrames[to] = std::move(moved);
        notify();
    }

    // Lead-ins of recorded streams are not edited.
    RationalTime changeKeyFrameLeadInLength(RationalTime t, RationalTime leadInLength) override {
        (void)t;
        (void)leadInLength;
        return RationalTime(0);
    }

    // --- project document ---
    void xmlName(XMLOptions& options) const override { options.outStream() << "DiffParameter"; }
    void xmlAttributes(XMLOptions& options) const override {
        options.outStream() << "srcParam=\"" << m_srcParam->xmlIdent(options) << "\" name=\""
                            << xmlEscape(ident()) << "\" ";
    }
    // Only the edit keyframes are written: the document has no form for a removal marker, so a
    // removal of a recorded keyframe does not survive saving.
    void xmlBody(XMLOptions& options, int indent) const override {
        KeyFrameMap edits;
        for (auto const& entry : m_diffKeyFrames)
            if (entry.second)
                edits.insert(entry);
        m_keyFrameMapUtil->keyframeXML(edits, options, indent);
    }

private:
    // The earlier of the first recorded keyframe from `recorded` on that no edit entry decides and the
    // first edit keyframe from `edit` on.
    RationalTime nextEffective(RationalTime recorded, typename KeyFrameMap::const_iterator edit) const {
        const RationalTime none = endOfTimeSentinel();
        while (recorded != none && m_diffKeyFrames.count(recorded))
            recorded = m_srcParam->nextKeyFrameTime(recorded);
        while (edit != m_diffKeyFrames.end() && !edit->second)
            ++edit;
        if (edit != m_diffKeyFrames.end() && edit->first < recorded)
            return edit->first;
        return recorded;
    }

    // The recorded keyframe's time and value only: lead-in 0, no interpolator of its own.
    std::shared_ptr<KeyFrame<T>> valueCopyOfRecorded(RationalTime t) const {
        return std::make_shared<KeyFrame<T>>(projectMutex(), t, m_srcParam->keyframeAtTime(t)->value(),
                                             RationalTime(0));
    }

    // Takes the effective keyframe at t out of the layer and returns it; t must hold one.
    std::shared_ptr<KeyFrame<T>> takeOut(RationalTime t) {
        auto const found = m_diffKeyFrames.find(t);
        if (found == m_diffKeyFrames.end()) {
            std::shared_ptr<KeyFrame<T>> copy = valueCopyOfRecorded(t);
            m_diffKeyFrames.emplace(t, nullptr);
            return copy;
        }
        std::shared_ptr<KeyFrame<T>> edit = std::move(found->second);
        if (m_srcParam->hasKeyFrameAtTime(t))
            found->second = nullptr;
        else
            m_diffKeyFrames.erase(found);
        return edit;
    }

    std::shared_ptr<Parameter<T> const> m_srcParam;
    mutable std::unique_ptr<typename SubProject::MetaDataMap> m_metaData;
    std::shared_ptr<Attribute<std::string>> m_nameAttribute;
    KeyFrameMap m_diffKeyFrames;
    std::unique_ptr<KeyFrameMapUtil<T>> m_keyFrameMapUtil;
    std::unique_ptr<Subject> m_subject;
    mutable std::atomic<bool> m_numKeyFramesDirty{true};
    mutable std::atomic<int> m_cachedNumKeyFrames{0};
};

// The value types of the recorded streams; compiled once in DiffParameterInstances.cpp.
extern template class DiffParameter<int>;
extern template class DiffParameter<double>;
extern template class DiffParameter<std::string>;
extern template class DiffParameter<Point>;
extern template class DiffParameter<Rect<float>>;
extern template class DiffParameter<std::list<Rect<float>>>;

} // namespace VtMediaLib
