// Visitor over typed parameters: one operation per value type, chosen by the
// parameter's receiveDispatcher. Implemented by readers of parameters (the
// project reader); used on the thread that dispatches.
#pragma once

#include "medialib/parameters/ParameterValueTypes.h"

#include <string>

namespace VtMediaLib {

class ParameterDispatcher {
public:
    virtual ~ParameterDispatcher() = default;

    // The order of these operations is fixed; keep it when adding value types.
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<AudioPosition>>>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<Color>>>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<Point>>>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<Rect<float>>>>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<double>>>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<float>>>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<int>>>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<TransformMatrix>>>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<AudioPosition>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<Color>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<Point>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<Rect<float>>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<TransformMatrix>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<double>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<float>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<int>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<IMFile>>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::string>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::list<Rect<float>>>> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<CaptionData>> p) = 0;
};

} // namespace VtMediaLib
