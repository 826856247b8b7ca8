// Watches one animated parameter (the drop shadow's blur and colour components): attached to it
// for its whole life, it notes keyframe changes from the main thread, and answers the render
// thread whether the value differs between the state time and another time. A new observer
// reports a change for any time.
#pragma once

#include "medialib/datatypes/Observer.h"
#include "medialib/parameters/Parameter.h"
#include "rendering/core/TemporalParameterObserver.h"

#include <atomic>
#include <memory>

namespace VtRenderLib {

template <class T> class GenericTemporalParameterObserver;

template <>
class GenericTemporalParameterObserver<double> : public TemporalParameterObserver,
                                                 public VtMediaLib::Observer {
public:
    explicit GenericTemporalParameterObserver(std::shared_ptr<VtMediaLib::Parameter<double> const> parameter);
    ~GenericTemporalParameterObserver() override;

    GenericTemporalParameterObserver(GenericTemporalParameterObserver const&) = delete;
    GenericTemporalParameterObserver& operator=(GenericTemporalParameterObserver const&) = delete;

    // A not-a-number on either side counts as a difference.
    bool parameterValueHasChanged(VtMediaLib::RationalTime t) const override;
    void resetState(VtMediaLib::RationalTime t) override;
    void observerUpdate() override;

private:
    std::shared_ptr<VtMediaLib::Parameter<double> const> m_parameter;
    VtMediaLib::RationalTime m_stateTime{0};
    // Written on the main thread, read on the render thread.
    std::atomic<bool> m_changed{true};
};

} // namespace VtRenderLib
