// The interpolating parameter: between keyframes its value follows the later
// keyframe's own interpolator, else its interpolator parameter (a private step
// parameter of interpolators, linear at first). It owns that parameter and is
// its Parametric owner. Held through std::shared_ptr; locking as for every parameter.
//
// The interpolator parameter is made when it is first asked for (paramInterpolater, interpolaterParam,
// parameterVector, a document form that writes it): until then the parameter interpolates linearly
// everywhere, as a new interpolator parameter does. A project opens with tens of thousands of
// parameters, and hardly any ever gets an interpolator of its own.
#pragma once

#include "medialib/datatypes/MTVector.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/parameters/ConstParameterDispatcher.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/LinearInterpolater.h"
#include "medialib/parameters/ParameterDispatcher.h"
#include "medialib/parameters/ParameterImpl.h"
#include "medialib/parameters/Parametric.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>

namespace VtMediaLib {

template <class T> class InterpolatingParam : public ParameterImpl<T>, public Parametric {
public:
    using InterpolaterPtr = std::shared_ptr<Interpolater<T>>;
    using InterpolaterParameter = LeftParameter<InterpolaterPtr>;

    InterpolatingParam(std::weak_ptr<const ThreadSafe> lockHolder, std::string const& name,
                       Scalable const* scalable)
        : ParameterImpl<T>(lockHolder, name, scalable), Parametric() {}

    // Source and copy never share their interpolator parameter: one the source has made is copied,
    // else the copy makes its own when asked. It lives under the parameter's own lock, which the
    // caller holds (as clone() takes it).
    InterpolatingParam(InterpolatingParam const& other)
        : XMLIdentified(), Scalable(), ParameterImpl<T>(other), Parametric() {
        if (other.m_interpolatersMade.load(std::memory_order_acquire)) {
            m_interpolaterParam = makeSharedCopy(*other.m_interpolaterParam);
            m_interpolatersMade.store(true, std::memory_order_release);
        }
    }

    ~InterpolatingParam() override { m_interpolaterParam.reset(); }

    // Diagnostic listing: one line per keyframe with its time and address.
    std::string description() const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        std::ostringstream text;
        for (auto const& entry : this->keyFrameMap())
            text << entry.first << ", " << static_cast<void const*>(entry.second.get()) << "\n";
        return text.str();
    }

    InterpolatingParam<T>* clone() const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return new InterpolatingParam<T>(*this);
    }

    void receiveDispatcher(ParameterDispatcher* dispatcher) override {
        std::shared_ptr<Parameter<T>> self = this->shared_from_this();
        dispatcher->receive(self);
    }

    void receiveDispatcher(ConstParameterDispatcher* dispatcher) const override {
        std::shared_ptr<Parameter<T> const> self = this->shared_from_this();
        dispatcher->receive(self);
    }

    void switchThreadsafe(std::weak_ptr<const ThreadSafe> lockHolder) override {
        this->setProjectMutex(lockHolder);
        this->setIdentAttributeLockHolder(lockHolder);
        if (m_interpolatersMade.load(std::memory_order_acquire))
            m_interpolaterParam->switchThreadsafe(lockHolder);
    }

    InterpolaterPtr interpolaterAtTime(RationalTime t) const override {
        if (!m_interpolatersMade.load(std::memory_order_acquire))
            return LinearInterpolater<T>::getInstance();
        return m_interpolaterParam->valueAtTime(t);
    }

    // Whether the interpolator parameter's keyframe at 0 holds this very interpolator; asks for no
    // interpolator parameter to be made.
    bool startsWithInterpolater(InterpolaterPtr const& interpolater) const {
        if (!m_interpolatersMade.load(std::memory_order_acquire))
            return interpolater == LinearInterpolater<T>::getInstance();
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return m_interpolaterParam->hasKeyFrameAtTime(RationalTime(0)) &&
               m_interpolaterParam->keyframeAtTime(RationalTime(0))->value() == interpolater;
    }

    std::shared_ptr<Parameter<InterpolaterPtr> const> interpolaterParam() const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return interpolaters();
    }

    std::shared_ptr<InterpolaterParameter> paramInterpolater() { return interpolaters(); }

    std::shared_ptr<const InterpolaterParameter> paramInterpolater() const {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return interpolaters();
    }

    // Sets the own interpolator of the keyframe at exactly t (empty clears it).
    // Not notified: callers run it inside a command.
    virtual void setKeyFrameInterpolater(RationalTime t, InterpolaterPtr interpolater) {
        std::shared_ptr<KeyFrame<T>> keyframe = this->keyframeAtTime(t);
        keyframe->setInterpolater(std::move(interpolater));
    }

    // One keyframe at 0 and an interpolator parameter with one keyframe at 0.
    bool isXMLCompressable() const {
        if (this->numKeyFrames() != 1)
            return false;
        if (this->firstKeyFrameTime() != RationalTime(0))
            return false;
        if (!m_interpolatersMade.load(std::memory_order_acquire))
            return true;
        if (m_interpolaterParam->numKeyFrames() != 1)
            return false;
        return m_interpolaterParam->firstKeyFrameTime() == RationalTime(0);
    }

    // --- owner of the interpolator parameter ---
    SafeRational rationalScalar() const override { return SafeRational(1); }
    int numParameters() const override { return 1; }

    std::unique_ptr<ParameterList> parameterVector() const override {
        auto list = std::make_unique<ParameterList>(this->projectMutex());
        list->push_back(paramInterpolater());
        return list;
    }

    RationalTime toParameterTime(ParameterPtr p, SafeRational t) const override {
        (void)p;
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return RationalTime(t);
    }

    SafeRational fromParameterTime(ParameterPtr p, RationalTime t) const override {
        (void)p;
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return t.asRational();
    }

    SafeRational fromGlobalToParametricTime(SafeRational t) const override {
        ReadWriteMutex::ScopedReadLock lock(this->mutex());
        return t;
    }

    SafeRational clippingFromGlobalToParametricTime(SafeRational t) const override {
        return fromGlobalToParametricTime(t);
    }

    // --- XML: the compressed form carries only the value and interpolator at 0 ---
    void xmlName(XMLOptions& options) const override { options.outStream() << "InterpolatingParam"; }

    void xmlAttributes(XMLOptions& options) const override {
        if (!isXMLCompressable())
            return;
        std::ostream& out = options.outStream();
        const InterpolaterPtr interpolater = interpolaterAtTime(RationalTime(0));
        out << "interp=\"" << xml_representation(interpolater) << "\" ";
        out << "value=\"" << xml_representation(this->valueAtTime(RationalTime(0))) << "\" ";
    }

    void xmlBody(XMLOptions& options, int indent) const override {
        if (isXMLCompressable())
            return;
        std::ostream& out = options.outStream();
        out << XMLable::genIndent(indent) << "<Parameters>\n";
        interpolaters()->toXML(options, indent + 1, "name=\"interpolater\"");
        out << XMLable::genIndent(indent) << "</Parameters>\n";
        this->keyframeMapUtil().keyframeXML(this->keyFrameMap(), options, indent);
    }

private:
    // The interpolator parameter, made at the first call: one keyframe at 0 holding the linear
    // interpolator. Readers on other threads that find it not made yet answer as it would.
    std::shared_ptr<InterpolaterParameter> const& interpolaters() const {
        std::call_once(m_makeInterpolaters, [this] {
            if (m_interpolatersMade.load(std::memory_order_acquire))
                return;
            auto made =
                std::make_shared<InterpolaterParameter>(this->projectMutex(), "interpolater", nullptr);
            made->addInitialKeyFrame(RationalTime(0), LinearInterpolater<T>::getInstance());
            m_interpolaterParam = std::move(made);
            m_interpolatersMade.store(true, std::memory_order_release);
        });
        return m_interpolaterParam;
    }

    mutable std::shared_ptr<InterpolaterParameter> m_interpolaterParam;
    mutable std::once_flag m_makeInterpolaters;
    mutable std::atomic<bool> m_interpolatersMade{false};
};

} // namespace VtMediaLib

// The instances the library compiles once, for every user of this header.
#include "medialib/parameters/ParameterInstances.h"
