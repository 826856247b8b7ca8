// Reads a stand-alone vector drawing document (root "QorvelVectorNode", as VectorNode writes one on
// its own) into a new drawing that answers to the caller's lock owner. Holds nothing between calls;
// each parse runs on the caller's thread with a throw-away project and callout of its own.
#pragma once

#include "medialib/datatypes/refcount_ptr.h"

#include <istream>
#include <memory>

namespace VtMediaLib {

class ThreadSafe;
class VectorNode;

class VectorNodeParser {
public:
    static std::unique_ptr<VectorNodeParser> create();
    virtual ~VectorNodeParser();

    // The root of a new tree that nothing else shares, its nodes and parameters under `lockOwner`.
    // Fails as the project reader does; a document without a drawing throws ParserException.
    refcount_ptr<VectorNode> parse(std::istream& stream, std::weak_ptr<ThreadSafe const> lockOwner) const;
};

} // namespace VtMediaLib
