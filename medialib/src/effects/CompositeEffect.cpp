/*
 * Reduces the effect's XML to an element with one escaped name, replacing the base's range
 * attribute, parameter block and metadata; the components are left to subclasses.
 */
#include "medialib/effects/CompositeEffect.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"

namespace VtMediaLib {

CompositeEffect::CompositeEffect(std::string const& name, std::weak_ptr<const ThreadSafe> lockHolder)
    : Effect(name, std::move(lockHolder)) {}

CompositeEffect::CompositeEffect(CompositeEffect const& other) = default;

std::string CompositeEffect::description() const {
    return std::string();
}

int CompositeEffect::numParameters() const {
    return 0;
}

void CompositeEffect::xmlName(XMLOptions& options) const {
    options.outStream() << "CompositeEffect";
}

void CompositeEffect::xmlAttributes(XMLOptions& options) const {
    // Without the escaping, a quote in the name would end the attribute early.
    options.outStream() << "name=\"" << xmlEscape(name()) << '"';
}

void CompositeEffect::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
