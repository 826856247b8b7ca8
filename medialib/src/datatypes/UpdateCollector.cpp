#include "medialib/datatypes/UpdateCollector.h"

#include "medialib/datatypes/Observable.h"

#include <mutex>
#include <set>

namespace VtMediaLib {

class UpdateCollector::UpdateCollectorImpl {
public:
    std::set<std::shared_ptr<const Observable>> observables;
    bool collecting = false;
};

UpdateCollector* UpdateCollector::s_instance = nullptr;

UpdateCollector::UpdateCollector() : m_impl(std::make_unique<UpdateCollectorImpl>()) {}

UpdateCollector::~UpdateCollector() = default;

UpdateCollector& UpdateCollector::instance() {
    // Deliberately never destroyed: model objects torn down while the process exits may still ask it.
    // A project read on a thread of its own may be the first to ask.
    static std::once_flag made;
    std::call_once(made, [] { s_instance = new UpdateCollector(); });
    return *s_instance;
}

void UpdateCollector::startCollecting() {
    m_impl->collecting = true;
}

void UpdateCollector::stopCollecting() {
    m_impl->collecting = false;
    for (auto const& observable : m_impl->observables)
        observable->notify();
    m_impl->observables.clear();
}

bool UpdateCollector::isCollecting() const {
    return m_impl->collecting;
}

void UpdateCollector::addObservable(std::shared_ptr<const Observable> observable) {
    m_impl->observables.insert(std::move(observable));
}

UpdateCollector::Collection::Collection() {
    UpdateCollector::instance().startCollecting();
}

UpdateCollector::Collection::~Collection() {
    UpdateCollector::instance().stopCollecting();
}

} // namespace VtMediaLib
