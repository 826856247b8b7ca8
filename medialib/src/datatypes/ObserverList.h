// The observers of one Subject in order of attachment, and one notification pass over them that
// tolerates observers attaching and detaching during the pass. Owned by its Subject; does not own
// the observers. Used by one thread at a time.
#pragma once

#include <vector>

namespace VtMediaLib {

class Observer;

class ObserverList {
public:
    ObserverList() = default;
    // Observers belong to the object they were attached to: copies start empty.
    ObserverList(ObserverList const&) {}
    ObserverList& operator=(ObserverList const&) { return *this; }
    ~ObserverList();

    // Appends, also during a pass (the newcomer is told in that same pass) and also when the
    // observer is already listed (it is then told once per entry).
    void attach(Observer* observer);
    // Outside a pass, removes every entry of the observer. During a pass the observer is only
    // marked: it is not told for the rest of the pass and leaves the list when the pass ends.
    void detach(Observer* observer);
    bool isAttached(Observer* observer) const;
    int size() const { return static_cast<int>(m_observers.size()); }
    bool empty() const { return m_observers.empty(); }

    // Tells every entry once, in order, including entries appended meanwhile. An exception from an
    // observer ends the pass; detaches made so far stay pending until the end of the next pass.
    // An observer may destroy the list's owner: the pass then ends at once and returns false.
    bool notify();

private:
    bool isPendingDetach(Observer* observer) const;
    void removeAll(Observer* observer);

    std::vector<Observer*> m_observers;
    std::vector<Observer*> m_pendingDetaches;
    // An observer may make the same subject notify again; nested passes count here and the pending
    // detaches are applied only when the outermost pass is done, so the outer walk stays valid.
    int m_passDepth = 0;
    // Set by the destructor, so a running pass can tell that the list is gone.
    bool* m_destroyedFlag = nullptr;
};

} // namespace VtMediaLib
