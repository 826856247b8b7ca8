/*
 * Walks the tree depth first through the node's const readers, which hand out copies of the child
 * and parameter lists. Each node yields three blocks, text parameters, number parameters and
 * children, and the last one calls execute again for each child.
 */
#include "medialib/vector/ToskelExporter.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/vector/VectorNode.h"

#include <string>

namespace VtMediaLib {

namespace {

void line(std::ostream& out, int indent, std::string const& text) {
    writeXMLIndent(out, indent);
    out << text << std::endl;
}

template <class List> void writeParameters(List const& parameters, int indent, std::ostream& out) {
    for (auto const& parameter : parameters) {
        // Every parameter is a document of its own: its ids start at 1.
        XMLOptions options(out);
        parameter->toXML(options, indent, "name=\"" + xmlEscape(parameter->ident()) + "\" ");
    }
}

} // namespace

ToskelExporter* ToskelExporter::create() {
    return new ToskelExporter();
}

// All three blocks appear even when empty. Started at indent 0, a node has its own tags at 0, the
// block tags at 1, and its parameters and child nodes at 2, so grandchildren start at 4.
void ToskelExporter::execute(VectorNode const* node, int indent, std::ostream& out) {
    std::string const kind = node->kind();
    line(out, indent, "<" + kind + ">");
    line(out, indent + 1, "<stringparams>");
    writeParameters(node->stringParams(), indent + 2, out);
    line(out, indent + 1, "</stringparams>");
    line(out, indent + 1, "<doubleparams>");
    writeParameters(node->doubleParams(), indent + 2, out);
    line(out, indent + 1, "</doubleparams>");
    line(out, indent + 1, "<children>");
    for (refcount_ptr<VectorNode const> const& child : node->children())
        execute(child.get(), indent + 2, out);
    line(out, indent + 1, "</children>");
    line(out, indent, "</" + kind + ">");
}

} // namespace VtMediaLib
