// Feeds arbitrary bytes to Parser::parseProject as a project document. A parse may fail only with the
// errors a document can cause: the model's exceptions (ParserException, IOException, ...) and the
// failed conversions of boost; anything else, and every memory error, is a finding.
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parser/Parser.h"

#include <boost/lexical_cast.hpp>
#include <boost/rational.hpp>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

using namespace VtMediaLib;

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    std::istringstream stream(std::string(reinterpret_cast<char const*>(data), size));
    Parser parser(nullptr, nullptr);
    try {
        parser.parseProject(stream);
    } catch (VtMediaLibException const&) {
    } catch (boost::bad_lexical_cast const&) {
    } catch (boost::bad_rational const&) {
    }
    return 0;
}
