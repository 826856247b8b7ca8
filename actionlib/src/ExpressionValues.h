// The symbol values one evaluation reads: plain values and lazy ones, computed on their first
// lookup and then kept as plain values. Lookups are constant operations that memoise. One object
// serves one computation on the editing thread.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace ZuMediaLib {

class ExpressionValues {
public:
    using Lazy = std::function<double()>;

    void add(std::string const& name, double value);
    void add(std::string const& name, Lazy lazy);

    // The symbol's value; std::runtime_error "unknown symbol:'name'" when it is bound neither way.
    double value(std::string const& name) const;

private:
    mutable std::map<std::string, Lazy> m_lazy;
    mutable std::map<std::string, double> m_values;
};

} // namespace ZuMediaLib
