/*
 * Holds the single definition of the version text, constructed during static initialisation.
 */
#include "medialib/datatypes/Version.h"

namespace VtMediaLib {

std::string const Version::s_stringVal = "2.0";

} // namespace VtMediaLib
