// An owning pointer that can be observed: the canvas controller holds its current state in one and
// notifies after replacing it, and the canvas renderers follow it. Copies share the pointee and the
// observers, so observers attached through any copy hear a notify() on any other. Main thread only.
#pragma once

#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/Subject.h"

#include <memory>

namespace VtEditor {

template <typename T> class ObservedPtr : public VtMediaLib::Observable, public std::shared_ptr<T> {
public:
    // Takes ownership of the object.
    explicit ObservedPtr(T* object = nullptr)
        : std::shared_ptr<T>(object), m_subject(std::make_shared<VtMediaLib::Subject>()) {}
    ObservedPtr(ObservedPtr const&) = default;
    ObservedPtr& operator=(ObservedPtr const&) = default;
    ~ObservedPtr() override = default;

    void attach(VtMediaLib::Observer* observer) const override { m_subject->attach(observer); }
    void attachWithoutNotifyDelay(VtMediaLib::Observer* observer) const override {
        m_subject->attachWithoutNotifyDelay(observer);
    }
    void detach(VtMediaLib::Observer* observer) const override { m_subject->detach(observer); }
    void notify() const override { m_subject->notify(); }

private:
    std::shared_ptr<VtMediaLib::Subject> m_subject;
};

} // namespace VtEditor
