// The untyped face of an animated parameter: name, keyframe times, moving
// keyframes, change notification, cloning and the project lock it uses. Held
// through std::shared_ptr by owners; reads lock the project's read lock.
#pragma once

#include "medialib/attributes/Cloneable.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/ThreadSafe.h"

#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {

class ParameterDispatcher;
class ConstParameterDispatcher;
class Scalable;

class ParameterInterface : public SubProject, public Cloneable, public Observable {
public:
    ~ParameterInterface() override = default;

    virtual std::string ident() const = 0;
    virtual Range<RationalTime> keyframeRange() const = 0;
    virtual void moveKeyframes(RationalTime delta) = 0;
    virtual int numKeyFrames() const = 0;
    virtual std::shared_ptr<std::vector<RationalTime>> keyframeTimes() const = 0;
    virtual void moveKeyFrame(RationalTime from, RationalTime to) = 0;
    virtual RationalTime previousKeyFrameTime(RationalTime t) const = 0;
    virtual RationalTime nextKeyFrameTime(RationalTime t) const = 0;
    virtual void receiveDispatcher(ParameterDispatcher* dispatcher) = 0;
    virtual void receiveDispatcher(ConstParameterDispatcher* dispatcher) const = 0;
    virtual void setupSharedClone(std::shared_ptr<ParameterInterface> clone) const = 0;
    virtual bool valuesDifferAtTimes(RationalTime a, RationalTime b) const = 0;
    virtual void switchThreadsafe(std::weak_ptr<const ThreadSafe> lockHolder) = 0;
    virtual void setScalable(Scalable const* scalable) = 0;
    ParameterInterface* clone() const override = 0;
};

} // namespace VtMediaLib
