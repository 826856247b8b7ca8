// Feeds arbitrary text to the expression parser (a fresh function library per input, then an
// evaluation with "x" bound and a write-back) and to the action description reader. An exception of
// the action layer or the expression language's own refusal (a std::runtime_error itself) is a
// refusal; anything else is a finding.
// Built by a clang build tree (CC=clang CXX=clang++); run from a copy of the seeds:
//   cp -r actionlib/fuzz/corpus /tmp/corpus && expression_fuzzer -max_total_time=120 /tmp/corpus
#include "FuzzSupport.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/ExpressionLibrary.h"
#include "actionlib/ExpressionNode.h"
#include "actionlib/ExpressionParser.h"
#include "actionlib/ExpressionValues.h"
#include "actionlib/ZuException.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    const std::string text(reinterpret_cast<char const*>(data), size);
    try {
        auto library = ZuMediaLib::ExpressionLibrary::builtins();
        auto tree = ZuMediaLib::ExpressionParser::parse(text, library);
        if (tree) {
            ZuMediaLib::ExpressionValues values;
            values.add("x", 1.5);
            (void)tree->eval(values);
            (void)tree->clone()->toCode();
        }
    } catch (std::runtime_error const& refusal) {
        VtFuzz::rethrowUnlessPlain(refusal);
    }
    try {
        ZuMediaLib::ActionDescription description;
        std::istringstream in(text);
        in >> description;
        std::ostringstream out;
        out << description;
    } catch (ZuMediaLib::ZuException const&) {
    } catch (std::runtime_error const& refusal) {
        VtFuzz::rethrowUnlessPlain(refusal);
    }
    return 0;
}
