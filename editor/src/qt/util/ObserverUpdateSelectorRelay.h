// A model observer that calls a function on each change of the subject it watches. It keeps the
// subject alive while it lives and detaches itself when it goes. Main thread only.
#pragma once

#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/Observer.h"

#include <functional>
#include <memory>

namespace VtEditor {

class ObserverUpdateSelectorRelay : public VtMediaLib::Observer {
public:
    ObserverUpdateSelectorRelay(std::shared_ptr<VtMediaLib::Observable const> subject,
                                std::function<void()> call);
    ~ObserverUpdateSelectorRelay() override;
    ObserverUpdateSelectorRelay(ObserverUpdateSelectorRelay const&) = delete;
    ObserverUpdateSelectorRelay& operator=(ObserverUpdateSelectorRelay const&) = delete;

    void observerUpdate() override;

private:
    std::shared_ptr<VtMediaLib::Observable const> m_subject;
    std::function<void()> m_call;
};

} // namespace VtEditor
