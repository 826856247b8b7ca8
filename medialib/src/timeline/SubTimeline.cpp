/*
 * Writes the nested blocks of an element body, leaving the names and contents inside them to the
 * subclasses' own writers.
 */
#include "medialib/timeline/SubTimeline.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"

namespace VtMediaLib {

int SubTimeline::numAttributes() const {
    return 1;
}

void SubTimeline::xmlOfJustParameters(XMLOptions& options, int indent) const {
    // Leaving here keeps an empty Parameters element out of the document.
    if (numParameters() <= 0)
        return;
    std::ostream& out = options.outStream();
    writeXMLIndent(out, indent);
    out << "<Parameters>\n";
    xmlOfParameters(options, indent + 1);
    writeXMLIndent(out, indent);
    out << "</Parameters>\n";
}

void SubTimeline::xmlOfParametersEffectsAttributes(XMLOptions& options, int indent) const {
    xmlOfJustParameters(options, indent);
    std::ostream& out = options.outStream();
    if (numEffects() > 0) {
        writeXMLIndent(out, indent);
        out << "<Effects>\n";
        Effectable const& effects = *this;
        for (int k = 0; k < numEffects(); ++k)
            effects.effectAtIndex(k)->toXML(options, indent + 1, std::string());
        writeXMLIndent(out, indent);
        out << "</Effects>\n";
    }
    // The count is virtual: a subclass that returns 0 drops the block, and its xmlOfAttributes is
    // then not called.
    if (numAttributes() > 0) {
        writeXMLIndent(out, indent);
        out << "<Attributes>\n";
        xmlOfAttributes(options, indent + 1);
        writeXMLIndent(out, indent);
        out << "</Attributes>\n";
    }
    // The metadata comes last and at the body's own indent, beside the blocks and not inside one.
    metaDataXML(options, indent);
}

} // namespace VtMediaLib
