// An observer on behalf of an owner: attached to one subject for its whole life, it calls a member
// function of the owner with the subject at each notification. The owner keeps it and outlives it.
// Made, told and destroyed on the thread that changes the model.
#pragma once

#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/Observer.h"

#include <memory>
#include <type_traits>

namespace VtRenderLib {

template <class Owner, class SubjectT> class SubObserver : public VtMediaLib::Observer {
public:
    using Callback = void (Owner::*)(std::shared_ptr<SubjectT> const&);

    SubObserver(Owner* owner, Callback callback, std::shared_ptr<SubjectT> subject)
        : m_owner(owner), m_callback(callback), m_subject(std::move(subject)) {
        observable()->attach(this);
    }
    ~SubObserver() override { observable()->detach(this); }
    SubObserver(SubObserver const&) = delete;
    SubObserver& operator=(SubObserver const&) = delete;

    void observerUpdate() override { (m_owner->*m_callback)(m_subject); }
    std::shared_ptr<SubjectT> const& subject() const { return m_subject; }

private:
    VtMediaLib::Observable const* observable() const {
        // Clips are observable through their implementation, not through their interface.
        if constexpr (std::is_convertible_v<SubjectT*, VtMediaLib::Observable const*>)
            return m_subject.get();
        else
            return &dynamic_cast<VtMediaLib::Observable const&>(*m_subject);
    }

    Owner* m_owner;
    Callback m_callback;
    std::shared_ptr<SubjectT> m_subject;
};

} // namespace VtRenderLib
