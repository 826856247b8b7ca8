#include "actionlib/Transform.h"

#include "actionlib/ExpressionNode.h"
#include "actionlib/ExpressionParser.h"

#include <charconv>
#include <string>

namespace ZuMediaLib {

namespace {

// The shortest text that reads back as the same double: a transform's value (two thirds, say) must
// reach the expression whole, not rounded to six digits.
std::string number(double v) {
    char text[32];
    auto const written = std::to_chars(text, text + sizeof text, v);
    return std::string(text, written.ptr);
}

} // namespace

double SetTransform::transform(double, double b) const {
    return b;
}
std::unique_ptr<Transform> SetTransform::clone() const {
    return std::make_unique<SetTransform>(*this);
}
std::unique_ptr<ExpressionNode> SetTransform::createExpression(double v) const {
    return ExpressionParser::parse(number(v));
}

double ScaleTransform::transform(double a, double b) const {
    return a != 0.0 ? a * b : 0.01 * b;
}
std::unique_ptr<Transform> ScaleTransform::clone() const {
    return std::make_unique<ScaleTransform>(*this);
}
std::unique_ptr<ExpressionNode> ScaleTransform::createExpression(double v) const {
    const std::string text = number(v);
    return ExpressionParser::parse("(if x (* x " + text + ") (* 0.01 " + text + "))");
}

double PureScaleTransform::transform(double a, double b) const {
    return a * b;
}
std::unique_ptr<Transform> PureScaleTransform::clone() const {
    return std::make_unique<PureScaleTransform>(*this);
}
std::unique_ptr<ExpressionNode> PureScaleTransform::createExpression(double v) const {
    return ExpressionParser::parse("(* x " + number(v) + ")");
}

double TranslateTransform::transform(double a, double b) const {
    return a + b;
}
std::unique_ptr<Transform> TranslateTransform::clone() const {
    return std::make_unique<TranslateTransform>(*this);
}
std::unique_ptr<ExpressionNode> TranslateTransform::createExpression(double v) const {
    return ExpressionParser::parse("(+ x " + number(v) + ")");
}

double IdentityTransform::transform(double a, double) const {
    return a;
}
std::unique_ptr<Transform> IdentityTransform::clone() const {
    return std::make_unique<IdentityTransform>(*this);
}
std::unique_ptr<ExpressionNode> IdentityTransform::createExpression(double) const {
    return ExpressionParser::parse("x");
}

} // namespace ZuMediaLib
