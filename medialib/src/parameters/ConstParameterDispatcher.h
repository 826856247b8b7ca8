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
    receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<AudioPosition>>> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<Color>>> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<Point>>> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<Rect<float>>>> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<double>>> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<float>>> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<int>>> const> p) = 0;
    virtual void
    receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<TransformMatrix>>> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<AudioPosition> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<Color> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<Point> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<Rect<float>> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<TransformMatrix> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<double> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<float> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<int> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::shared_ptr<IMFile>> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::string> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<std::list<Rect<float>>> const> p) = 0;
    virtual void receive(std::shared_ptr<Parameter<CaptionData> const> p) = 0;
};

} // namespace VtMediaLib
