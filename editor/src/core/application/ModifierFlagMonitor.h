// The process-wide state of the keyboard's modifier keys, in core modifier flags. The application
// shell reports every change; the window and the preview canvas observe it. One per process, made by
// the editor-object factory; main thread only, no lock. Observers are told at once, never delayed.
#pragma once

#include "medialib/datatypes/Observable.h"

#include <vector>

namespace VtEditor {

class ModifierFlagMonitor : public VtMediaLib::Observable {
public:
    ModifierFlagMonitor() = default;
    ~ModifierFlagMonitor() override = default;

    // Both append the observer; there is no delayed delivery.
    void attach(VtMediaLib::Observer* observer) const override;
    void attachWithoutNotifyDelay(VtMediaLib::Observer* observer) const override;
    // Removes the first entry of the observer; nothing when it is absent.
    void detach(VtMediaLib::Observer* observer) const override;
    void notify() const override;

    // Stores the flags, then notifies.
    void modifierFlagsChanged(long flags);
    long modifierFlags() const { return m_flags; }

private:
    mutable std::vector<VtMediaLib::Observer*> m_observers;
    long m_flags = 0;
};

} // namespace VtEditor
