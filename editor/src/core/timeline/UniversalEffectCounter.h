// What the mixer controller and the effect drawers are handed of the clip controller to count the
// effects shown in the timeline: the clip controller is one. Main thread only.
#pragma once

namespace VtEditor {

class UniversalEffectCounter {
public:
    virtual ~UniversalEffectCounter() = default;
};

} // namespace VtEditor
