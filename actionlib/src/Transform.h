// Turns a plain number chosen in the editor (a factor, an offset, a value) into a target
// expression over "x", the parameter's current value; `transform` computes the same rule directly.
#pragma once

#include <memory>

namespace ZuMediaLib {

class ExpressionNode;

class Transform {
public:
    virtual ~Transform() = default;

    virtual double transform(double a, double b) const = 0;
    virtual std::unique_ptr<Transform> clone() const = 0;
    virtual std::unique_ptr<ExpressionNode> createExpression(double v) const = 0;

protected:
    Transform() = default;
    Transform(Transform const&) = default;
    Transform& operator=(Transform const&) = default;
};

// The number itself.
class SetTransform : public Transform {
public:
    double transform(double a, double b) const override;
    std::unique_ptr<Transform> clone() const override;
    std::unique_ptr<ExpressionNode> createExpression(double v) const override;
};

// x times the number, or 0.01 times it when x is 0.
class ScaleTransform : public Transform {
public:
    double transform(double a, double b) const override;
    std::unique_ptr<Transform> clone() const override;
    std::unique_ptr<ExpressionNode> createExpression(double v) const override;
};

// x times the number.
class PureScaleTransform : public Transform {
public:
    double transform(double a, double b) const override;
    std::unique_ptr<Transform> clone() const override;
    std::unique_ptr<ExpressionNode> createExpression(double v) const override;
};

// x plus the number.
class TranslateTransform : public Transform {
public:
    double transform(double a, double b) const override;
    std::unique_ptr<Transform> clone() const override;
    std::unique_ptr<ExpressionNode> createExpression(double v) const override;
};

// x unchanged.
class IdentityTransform : public Transform {
public:
    double transform(double a, double b) const override;
    std::unique_ptr<Transform> clone() const override;
    std::unique_ptr<ExpressionNode> createExpression(double v) const override;
};

} // namespace ZuMediaLib
