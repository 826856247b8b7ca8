#include "actionlib/ExpressionValues.h"

#include "actionlib/ExpressionNode.h"

#include <iostream>
#include <stdexcept>
#include <utility>

namespace ZuMediaLib {

void ExpressionValues::add(std::string const& name, double value) {
    m_values[name] = value;
}

void ExpressionValues::add(std::string const& name, Lazy lazy) {
    m_lazy[name] = std::move(lazy);
}

double ExpressionValues::value(std::string const& name) const {
    // A lazy binding not computed yet wins over a plain one of the same name.
    auto lazy = m_lazy.find(name);
    if (lazy != m_lazy.end()) {
        Lazy compute = std::move(lazy->second);
        m_lazy.erase(lazy);
        double const computed = compute();
        m_values[name] = computed;
        return computed;
    }
    auto plain = m_values.find(name);
    if (plain != m_values.end())
        return plain->second;

    // What was bound, for whoever wrote the expression.
    for (auto const& [bound, value] : m_values)
        std::cerr << bound << ":" << Constant::format(value) << "\n";
    for (auto const& entry : m_lazy)
        std::cerr << entry.first << ":func\n";
    throw std::runtime_error("unknown symbol:'" + name + "'");
}

} // namespace ZuMediaLib
