// The step parameter: its value at a time is that of the keyframe at or before
// it (the first keyframe's before that). Also serves as the interpolator
// parameter of every interpolating parameter. Held through std::shared_ptr;
// locking as for every parameter.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/parameters/ConstParameterDispatcher.h"
#include "medialib/parameters/LeftInterpolater.h"
#include "medialib/parameters/ParameterDispatcher.h"
#include "medialib/parameters/ParameterImpl.h"

#include <memory>
#include <string>

namespace VtMediaLib {

// Narrows the keyframe handling inherited from ParameterImpl to step behaviour: it reports the
// shared left interpolator for every time and turns away keyframes that carry their own. Edits
// that pass this check go on to the base unchanged. Dispatch hands the parameter to a visitor
// under its value type, which requires that a std::shared_ptr already owns it.
template <class T> class LeftParameter : public ParameterImpl<T> {
public:
    LeftParameter(std::weak_ptr<const ThreadSafe> lockHolder, std::string const& name,
                  Scalable const* scalable)
        : ParameterImpl<T>(std::move(lockHolder), name, scalable) {}

    LeftParameter(LeftParameter const& other) : ParameterImpl<T>(other) {}
    ~LeftParameter() override = default;

    std::string description() const override { return std::string(); }
    LeftParameter<T>* clone() const override {
        // Held until the copy is complete, so an edit under the write lock cannot change the
        // keyframes midway. The caller owns the raw pointer and must put it in a std::shared_ptr
        // before dispatching the copy.
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return new LeftParameter<T>(*this);
    }

    void receiveDispatcher(ParameterDispatcher* dispatcher) override {
        std::shared_ptr<Parameter<T>> self = this->shared_from_this();
        dispatcher->receive(self);
    }

    void receiveDispatcher(ConstParameterDispatcher* dispatcher) const override {
        std::shared_ptr<Parameter<T> const> self = this->shared_from_this();
        dispatcher->receive(self);
    }

    // The parameter and its identity attribute are each given the lock holder, so both must be
    // switched together.
    void switchThreadsafe(std::weak_ptr<const ThreadSafe> lockHolder) override {
        this->setProjectMutex(lockHolder);
        this->setIdentAttributeLockHolder(lockHolder);
    }

    std::shared_ptr<Interpolater<T>> interpolaterAtTime(RationalTime t) const override {
        (void)t;
        return LeftInterpolater<T>::getInstance();
    }

    // Empty, which ends the chain: an interpolating parameter's interpolator parameter is itself a
    // step parameter and has none of its own.
    std::shared_ptr<Parameter<std::shared_ptr<Interpolater<T>>> const> interpolaterParam() const override {
        return {};
    }

    // A step parameter's keyframes never carry an interpolator of their own.
    using ParameterImpl<T>::addKeyFrame;
    using ParameterImpl<T>::changeKeyFrame;

    void addKeyFrame(RationalTime t, const T& value, RationalTime leadInLength) override {
        ParameterImpl<T>::addKeyFrame(t, value, leadInLength);
    }

    void addKeyFrame(std::shared_ptr<KeyFrame<T>> keyframe) override {
        // Tested before the base is called, so a refused keyframe changes nothing. The pointer
        // must not be null.
        if (keyframe->interpolater())
            throw KeyFrameException(keyframe->time());
        ParameterImpl<T>::addKeyFrame(std::move(keyframe));
    }

    T changeKeyFrame(RationalTime t, const T& value) override {
        return ParameterImpl<T>::changeKeyFrame(t, value);
    }

    std::shared_ptr<KeyFrame<T>> changeKeyFrame(RationalTime t,
                                                std::shared_ptr<KeyFrame<T>> keyframe) override {
        // The exception carries the keyframe's own time, not t: replacing at 5 with a keyframe set
        // to 8 reports 8.
        if (keyframe->interpolater())
            throw KeyFrameException(keyframe->time());
        return ParameterImpl<T>::changeKeyFrame(t, std::move(keyframe));
    }

    void xmlName(XMLOptions& options) const override { options.outStream() << "Parameter"; }
    void xmlAttributes(XMLOptions& options) const override { (void)options; }
    // With no keyframes nothing is written, not even the wrapper element.
    void xmlBody(XMLOptions& options, int indent) const override {
        this->keyframeMapUtil().keyframeXML(this->keyFrameMap(), options, indent);
    }
};

} // namespace VtMediaLib
