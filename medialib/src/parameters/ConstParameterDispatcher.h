// Read-only twin of ParameterDispatcher: one operation per value type, chosen by the
// parameter's receiveDispatcher. Implemented by readers of parameters (the
// project reader); used on the thread that dispatches.
#pragma once

#include "medialib/parameters/ParameterValueTypes.h"

#include <string>

namespace VtMediaLib {

class ConstParameterDispatcher {
public:
    virtual ~ConstParameterDispatcher() = default;

    // The order of these operations is fixed; keep it when adding value types.
    virtual void
    receive(std::shared_ptr<const Parameter<std::shared_ptr<Interpolater<AudioPosition>>>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<std::shared_ptr<Interpolater<Color>>>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<std::shared_ptr<Interpolater<Point>>>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<std::shared_ptr<Interpolater<Rect<float>>>>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<std::shared_ptr<Interpolater<double>>>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<std::shared_ptr<Interpolater<float>>>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<std::shared_ptr<Interpolater<int>>>> p) = 0;
    virtual void
    receive(std::shared_ptr<const Parameter<std::shared_ptr<Interpolater<TransformMatrix>>>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<AudioPosition>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<Color>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<Point>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<Rect<float>>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<TransformMatrix>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<double>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<float>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<int>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<std::shared_ptr<IMFile>>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<std::string>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<std::list<Rect<float>>>> p) = 0;
    virtual void receive(std::shared_ptr<const Parameter<CaptionData>> p) = 0;
};

} // namespace VtMediaLib
