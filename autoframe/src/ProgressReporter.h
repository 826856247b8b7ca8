// How a long engine run reports how far it got and learns that the user gave up. Implemented by the
// caller and called on the thread that runs the engine; the engine does not own it.
#pragma once

namespace AutoframeNS {

class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;
    // From 0 to 100.
    virtual void currentProgress(double percent) = 0;
    // Asked between the steps of a run; true ends the run with AFERR_CANCELLED.
    virtual bool isCancelled() = 0;
};

} // namespace AutoframeNS
