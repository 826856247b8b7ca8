// Dumps a vector node tree to a text stream as indented elements, one per node
// named after its kind, with its parameters in their project-document form.
// For people reading a drawing: nothing reads the dump back. Stateless; the
// caller holds the project's read lock while it runs.
#pragma once

#include <ostream>

namespace VtMediaLib {

class VectorNode;

class ToskelExporter {
public:
    // The caller owns the result.
    static ToskelExporter* create();
    virtual ~ToskelExporter() = default;

    // The node's own tags at `indent` blanks, its subtree below them; the
    // stream's state tells whether writing failed.
    virtual void execute(VectorNode const* node, int indent, std::ostream& out);
};

} // namespace VtMediaLib
