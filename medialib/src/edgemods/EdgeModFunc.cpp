/*
 * Supplies the defaults shared by edge functions: ident() as element name, an empty body, and a
 * context that is ignored.
 */
#include "medialib/edgemods/EdgeModFunc.h"

#include "medialib/datatypes/XMLOptions.h"

namespace VtMediaLib {

void EdgeModFunc::xmlName(XMLOptions& options) const {
    options.outStream() << ident();
}

void EdgeModFunc::xmlBody(XMLOptions& /*options*/, int /*indent*/) const {}

void EdgeModFunc::setAuxInfo(AuxEdgeModInfo const& /*info*/) {}

} // namespace VtMediaLib
