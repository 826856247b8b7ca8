#include "actionlib/ExpressionValues.h"

#include "actionlib/ExpressionNode.h"
#include "vtlog/Log.h"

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
        VtLog::debug(bound, ":", Constant::format(value));
    for (auto const& entry : m_lazy)
        VtLog::debug(entry.first, ":func");
    throw std::runtime_error("unknown symbol:'" + name + "'");
}

} // namespace ZuMediaLib
