// Receives change notifications from the Observables it is attached to; it learns only that a
// subject changed and reads it again. Not owned by its subjects: it must detach (or be detached)
// before it goes away. Told on the thread that notifies.
#pragma once

namespace VtMediaLib {

class Observer {
public:
    // Detaches this observer from every subject whose notification is being held back, so that no
    // delayed delivery can reach it after it is gone.
    virtual ~Observer();

    virtual void observerUpdate() = 0;

protected:
    Observer() = default;
    Observer(Observer const&) = default;
    Observer& operator=(Observer const&) = default;
};

} // namespace VtMediaLib
