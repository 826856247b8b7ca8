// Turns a model notification into a function call: attached to the observable while it lives. It
// does not own the observable, which must outlive it. Main thread only.
#pragma once

#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/Observer.h"

#include <functional>

namespace VtEditor {

class UpdateResponder : public VtMediaLib::Observer {
public:
    UpdateResponder(VtMediaLib::Observable const* observable, std::function<void()> function);
    ~UpdateResponder() override;
    UpdateResponder(UpdateResponder const&) = delete;
    UpdateResponder& operator=(UpdateResponder const&) = delete;

    void observerUpdate() override;

private:
    VtMediaLib::Observable const* m_observable;
    std::function<void()> m_function;
};

} // namespace VtEditor
