/*
 * Evaluates, copies and writes back expression trees. Evaluation recurses from the root, passing
 * the symbol values down by const reference; "let1" is the one node that hands its body a changed
 * set. Function nodes reach their inputs through a checked accessor, so evaluating or writing an
 * incomplete tree throws std::runtime_error once a missing input is reached. User functions carry
 * their own body and its measured extent.
 */
#include "actionlib/ExpressionNode.h"

#include "actionlib/ExpressionValues.h"

#include <algorithm>
#include <locale>
#include <sstream>
#include <utility>

namespace ZuMediaLib {

namespace {

struct Extent {
    int depth;
    long size;
};

// Depth and node count of a tree; a user function call counts its body, which it carries.
Extent measure(ExpressionNode const& node) {
    // A call reports no children, so the loop below would miss its body; the totals stored at its
    // construction are used instead.
    if (auto const* call = dynamic_cast<DefunFunc const*>(&node))
        return {call->depth(), call->size()};
    // A leaf counts 1 and 1. In (+ 1 (sin x)) the inner call has depth 2 and size 2, so the whole
    // has depth 3 and size 4. Empty input slots are skipped.
    Extent extent{1, 1};
    for (int i = 0; i < node.numChildren(); ++i) {
        if (ExpressionNode const* input = node.child(i)) {
            const Extent inner = measure(*input);
            extent.depth = std::max(extent.depth, inner.depth + 1);
            extent.size += inner.size;
        }
    }
    return extent;
}

} // namespace

// --- Constant

std::unique_ptr<Constant> Constant::create(double value) {
    return std::make_unique<Constant>(value);
}

Constant::Constant(double value) : m_value(value), m_text(format(value)) {}

std::string Constant::format(double value) {
    std::ostringstream out;
    // The classic locale keeps "." as the decimal point and leaves out digit grouping, so the
    // parser can read the text back. 1234567 becomes 1.23457e+06, while eval still uses the
    // unrounded value.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

double Constant::eval(ExpressionValues const&) const {
    return m_value;
}

std::unique_ptr<ExpressionNode> Constant::clone() const {
    return std::make_unique<Constant>(*this);
}

// --- Variable

std::unique_ptr<Variable> Variable::create(std::string name) {
    return std::make_unique<Variable>(std::move(name));
}

Variable::Variable(std::string name) : m_name(std::move(name)) {}

double Variable::eval(ExpressionValues const& values) const {
    return values.value(m_name);
}

std::unique_ptr<ExpressionNode> Variable::clone() const {
    return std::make_unique<Variable>(*this);
}

// --- Func

ExpressionNode const* Func::child(int index) const {
    // The sign is checked before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= arity())
        return nullptr;
    return input(static_cast<unsigned long>(index));
}

// The static_cast relies on clone() of every Func subclass returning a Func; a new subclass must
// keep to that. release() passes ownership to the new pointer, so the copy still has one owner.
std::unique_ptr<Func> Func::cloneFunc() const {
    return std::unique_ptr<Func>(static_cast<Func*>(clone().release()));
}

// --- If

std::unique_ptr<If> If::create() {
    return std::make_unique<If>();
}

// Only the chosen branch is evaluated, so an error in the other one, such as a missing operand,
// does not surface here.
double If::eval(ExpressionValues const& values) const {
    // A NaN condition is not equal to 0, so it takes the first branch.
    if (at(0).eval(values) != 0.0)
        return at(1).eval(values);
    return at(2).eval(values);
}

std::unique_ptr<ExpressionNode> If::clone() const {
    return std::make_unique<If>(*this);
}

std::string If::toCode() const {
    return "(" + operand() + " " + inputCode(0) + " " + inputCode(1) + " " + inputCode(2) + ")";
}

// --- Let

std::unique_ptr<Let> Let::create() {
    return std::make_unique<Let>();
}

// Input 0 is used as text and never evaluated. Input 1 is evaluated with the outer values, before
// the name is bound: with x = 3, (let1 y (+ x 1) (* y y)) binds y to 4 and gives 16. The binding
// goes into a local object, so the caller's values are left alone.
double Let::eval(ExpressionValues const& values) const {
    double const bound = at(1).eval(values);
    ExpressionValues inner(values);
    inner.add(at(0).stringValue(), bound);
    return at(2).eval(inner);
}

std::unique_ptr<ExpressionNode> Let::clone() const {
    return std::make_unique<Let>(*this);
}

std::string Let::toCode() const {
    return "(" + operand() + " " + inputCode(0) + " " + inputCode(1) + " " + inputCode(2) + ")";
}

// --- TwoOpFunc

std::unique_ptr<TwoOpFunc> TwoOpFunc::create(std::string name, Function function) {
    return std::make_unique<TwoOpFunc>(std::move(name), std::move(function));
}

TwoOpFunc::TwoOpFunc(std::string name, Function function)
    : m_function(std::move(function)), m_name(std::move(name)) {}

// The two locals fix the order, left operand first; as call arguments they could be evaluated in
// either order.
double TwoOpFunc::eval(ExpressionValues const& values) const {
    double const a = at(0).eval(values);
    double const b = at(1).eval(values);
    return m_function(a, b);
}

std::unique_ptr<ExpressionNode> TwoOpFunc::clone() const {
    return std::make_unique<TwoOpFunc>(*this);
}

std::string TwoOpFunc::toCode() const {
    return "(" + m_name + " " + inputCode(0) + " " + inputCode(1) + ")";
}

// --- OneOpFunc

std::unique_ptr<OneOpFunc> OneOpFunc::create(std::string name, Function function) {
    return std::make_unique<OneOpFunc>(std::move(name), std::move(function));
}

OneOpFunc::OneOpFunc(std::string name, Function function)
    : m_function(std::move(function)), m_name(std::move(name)) {}

double OneOpFunc::eval(ExpressionValues const& values) const {
    return m_function(at(0).eval(values));
}

std::unique_ptr<ExpressionNode> OneOpFunc::clone() const {
    return std::make_unique<OneOpFunc>(*this);
}

std::string OneOpFunc::toCode() const {
    return "(" + m_name + " " + inputCode(0) + ")";
}

// --- DefunFunc

std::unique_ptr<DefunFunc> DefunFunc::create(std::string name, std::unique_ptr<ExpressionNode> body) {
    return std::make_unique<DefunFunc>(std::move(name), std::move(body));
}

DefunFunc::DefunFunc(std::string name, std::unique_ptr<ExpressionNode> body)
    : m_name(std::move(name)), m_body(std::move(body)) {
    // The extra 1 is the call node itself: a body of depth 3 and size 4 gives 4 and 5. Without a
    // body both stay at 1.
    if (m_body) {
        const Extent extent = measure(*m_body);
        m_depth = extent.depth + 1;
        m_size = extent.size + 1;
    }
}

// Written out because the body's unique_ptr cannot be copied. Each copy owns a clone of the body,
// so redefining the function in the library leaves calls parsed earlier unchanged. The extent is
// carried over, as the clone has the same shape.
DefunFunc::DefunFunc(DefunFunc const& other)
    : Func(other), m_name(other.m_name), m_body(other.m_body ? other.m_body->clone() : nullptr),
      m_depth(other.m_depth), m_size(other.m_size) {}

// The body gets the caller's values unchanged: with the body (* x 3), a call made where x is 2
// gives 6.
double DefunFunc::eval(ExpressionValues const& values) const {
    if (!m_body)
        throw std::runtime_error("function " + m_name + " has no body");
    return m_body->eval(values);
}

std::unique_ptr<ExpressionNode> DefunFunc::clone() const {
    return std::make_unique<DefunFunc>(*this);
}

} // namespace ZuMediaLib
