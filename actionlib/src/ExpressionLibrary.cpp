/*
 * Builds the table of builtin functions and the single process-wide library that starts with them.
 * The entries are prototypes without inputs: the parser clones one for each call and fills in the
 * clone.
 */
#include "actionlib/ExpressionLibrary.h"

#include "actionlib/ExpressionNode.h"

#include <cmath>

namespace ZuMediaLib {

ExpressionLibrary* ExpressionLibrary::s_library = nullptr;

ExpressionLibrary::ExpressionLibrary() : m_functions(builtins()) {}

ExpressionLibrary& ExpressionLibrary::get() {
    // Kept to the end of the process: descriptions parsed at any time may call its functions.
    static std::once_flag made;
    std::call_once(made, [] { s_library = new ExpressionLibrary(); });
    return *s_library;
}

ExpressionLibrary::FunctionMap ExpressionLibrary::builtins() {
    FunctionMap map;
    auto two = [&map](std::string const& name, TwoOpFunc::Function function) {
        map[name] = TwoOpFunc::create(name, std::move(function));
    };
    auto one = [&map](std::string const& name, OneOpFunc::Function function) {
        map[name] = OneOpFunc::create(name, std::move(function));
    };
    two("+", [](double a, double b) { return a + b; });
    two("-", [](double a, double b) { return a - b; });
    two("*", [](double a, double b) { return a * b; });
    two("/", [](double a, double b) { return a / b; });
    two("<=", [](double a, double b) { return a <= b ? 1.0 : 0.0; });
    two(">=", [](double a, double b) { return a >= b ? 1.0 : 0.0; });
    two("=", [](double a, double b) { return a == b ? 1.0 : 0.0; });
    // std::fmod keeps the sign of the first operand, so (mod -7 3) gives -1, not 2.
    two("mod", [](double a, double b) { return std::fmod(a, b); });
    // When either operand is NaN the comparison is false and the first operand is returned, here
    // and in "max".
    two("min", [](double a, double b) { return b < a ? b : a; });
    two("max", [](double a, double b) { return b > a ? b : a; });
    one("sin", [](double a) { return std::sin(a); });
    one("cos", [](double a) { return std::cos(a); });
    one("ceiling", [](double a) { return std::ceil(a); });
    one("floor", [](double a) { return std::floor(a); });
    // These two have classes of their own because the lambdas above receive finished numbers: "if"
    // evaluates just the chosen branch, and "let1" needs its first input's name.
    map["if"] = If::create();
    map["let1"] = Let::create();
    return map;
}

} // namespace ZuMediaLib
