#include "actionlib/Transform.h"

#include "actionlib/ExpressionNode.h"
#include "actionlib/ExpressionParser.h"

#include <string>

namespace ZuMediaLib {

namespace {

// The value as the expression language writes its constants (a stream's default formatting: six
// significant digits). The expression is parsed from this text, so the value it evaluates to is the
// one its written form reads back as, in the document and after reopening.
std::string number(double v) {
    return Constant::format(v);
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
