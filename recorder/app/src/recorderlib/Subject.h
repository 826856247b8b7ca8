// The root of the recorder library's settings and recorder classes: a subject that observers may
// attach to. Nothing in the recorder process notifies through it; the set only records who attached.
// Used on the thread that owns the subject.
#pragma once

#include <set>

namespace RecorderLib {

class Observer {
public:
    virtual ~Observer() = default;
};

class Subject {
public:
    virtual ~Subject() = default;
    virtual void attach(Observer* observer) = 0;
    virtual void detach(Observer* observer) = 0;
};

class SetSubject : public Subject {
public:
    SetSubject() = default;
    // A copy is a new subject: nobody has attached to it yet.
    SetSubject(SetSubject const&) : SetSubject() {}
    SetSubject& operator=(SetSubject const&) { return *this; }
    ~SetSubject() override = default;

    void attach(Observer* observer) override { m_observers.insert(observer); }
    void detach(Observer* observer) override { m_observers.erase(observer); }
    std::set<Observer*> const& observers() const { return m_observers; }

private:
    std::set<Observer*> m_observers;
};

} // namespace RecorderLib
