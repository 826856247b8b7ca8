// Told how far a parse has read, once per chunk of the document. Borrowed by the Parser; called on the
// parse's thread.
#pragma once

namespace VtMediaLib {

class ProgressHandler {
public:
    ProgressHandler() {}
    virtual ~ProgressHandler() = default;

    // The share of the document read so far, from 0 to 1; the last report of a parse is 1.
    virtual void handleProgress(double fraction) = 0;
};

} // namespace VtMediaLib
