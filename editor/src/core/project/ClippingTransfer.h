// Brings a clipping copied in one project into another: the clipping is written out in the project
// document's form and read back into the receiving project, so that every clip, effect, parameter and
// source of the result answers to the receiving project's lock, and a file the receiving project
// already holds keeps its one source there. Nothing of the result refers to the project it was copied
// in, which may be closed afterwards. Main thread, outside any command.
#pragma once

#include <memory>

namespace VtMediaLib {
class Clipping;
class Project;
} // namespace VtMediaLib

namespace VtEditor {

class ClippingTransfer {
public:
    ClippingTransfer() = delete;

    // A clipping of the project holding what the given one holds, at the same track indices. Each
    // rebuilt clip counts as a copy of its original for the original's clone hooks, so the
    // animations of the copied clips come along as they do with any copy. Failures to read the
    // written clipping back pass on as the document reader's exceptions.
    static std::shared_ptr<VtMediaLib::Clipping>
    rebuiltIn(VtMediaLib::Clipping& clipping, std::shared_ptr<VtMediaLib::Project> const& project);
};

} // namespace VtEditor
