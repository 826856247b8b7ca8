// The rule that gives the two keyframe values of an animated stretch of a parameter from the
// parameter's value at the stretch's start and a target expression, in which "x" is that value.
// Small value classes: each parameter range and range description owns its own clone.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/parameters/Parameter.h"

#include <cstdint>
#include <memory>

namespace ZuMediaLib {

class ExpressionNode;
class ExpressionValues;

// A four-character code, the first character in the highest byte.
constexpr std::int32_t fourCharCode(char a, char b, char c, char d) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 24) |
                                     (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 16) |
                                     (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 8) |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(d)));
}

class Modifier {
public:
    using ParameterPtr = std::shared_ptr<VtMediaLib::Parameter<double> const>;

    virtual ~Modifier() = default;

    virtual double calcLeftValue(ExpressionValues const& values, ParameterPtr parameter,
                                 VtMediaLib::RationalTime t, ExpressionNode* expression) = 0;
    virtual double calcRightValue(ExpressionValues const& values, ParameterPtr parameter,
                                  VtMediaLib::RationalTime t, ExpressionNode* expression) = 0;
    virtual std::unique_ptr<Modifier> clone() const = 0;
    virtual std::int32_t ident() const = 0;
    virtual bool forwardModifier() const = 0;

protected:
    Modifier() = default;
    Modifier(Modifier const&) = default;
    Modifier& operator=(Modifier const&) = default;

    // The parameter's value at t.
    static double currentValue(ParameterPtr const& parameter, VtMediaLib::RationalTime t);
    // The expression evaluated with "x" bound to the current value in a copy of the values; NaN gives 0.
    static double target(ExpressionValues const& values, double current, ExpressionNode* expression);
};

// From where the parameter stands to the target.
class OrigToModified : public Modifier {
public:
    double calcLeftValue(ExpressionValues const& values, ParameterPtr parameter, VtMediaLib::RationalTime t,
                         ExpressionNode* expression) override;
    double calcRightValue(ExpressionValues const& values, ParameterPtr parameter, VtMediaLib::RationalTime t,
                          ExpressionNode* expression) override;
    std::unique_ptr<Modifier> clone() const override;
    std::int32_t ident() const override { return fourCharCode('o', '2', 'm', ' '); }
    bool forwardModifier() const override { return true; }
};

// As OrigToModified, with the target capped at the ceiling.
class OrigToModifiedWithCeiling : public Modifier {
public:
    explicit OrigToModifiedWithCeiling(double ceiling) : m_ceiling(ceiling) {}

    double calcLeftValue(ExpressionValues const& values, ParameterPtr parameter, VtMediaLib::RationalTime t,
                         ExpressionNode* expression) override;
    double calcRightValue(ExpressionValues const& values, ParameterPtr parameter, VtMediaLib::RationalTime t,
                          ExpressionNode* expression) override;
    std::unique_ptr<Modifier> clone() const override;
    std::int32_t ident() const override { return fourCharCode('o', '2', 'm', 'c'); }
    bool forwardModifier() const override { return true; }

    double ceiling() const { return m_ceiling; }

private:
    double m_ceiling;
};

// Jumps to the target and animates back to where the parameter stands.
class ModifiedToOrig : public Modifier {
public:
    double calcLeftValue(ExpressionValues const& values, ParameterPtr parameter, VtMediaLib::RationalTime t,
                         ExpressionNode* expression) override;
    double calcRightValue(ExpressionValues const& values, ParameterPtr parameter, VtMediaLib::RationalTime t,
                          ExpressionNode* expression) override;
    std::unique_ptr<Modifier> clone() const override;
    std::int32_t ident() const override { return fourCharCode('m', '2', 'o', ' '); }
    bool forwardModifier() const override { return false; }
};

// Starts from 0 when the parameter stands at its full value 1, otherwise from where it stands (and
// then counts as forward); never goes above 1.
class FadeInModifier : public Modifier {
public:
    double calcLeftValue(ExpressionValues const& values, ParameterPtr parameter, VtMediaLib::RationalTime t,
                         ExpressionNode* expression) override;
    double calcRightValue(ExpressionValues const& values, ParameterPtr parameter, VtMediaLib::RationalTime t,
                          ExpressionNode* expression) override;
    std::unique_ptr<Modifier> clone() const override;
    std::int32_t ident() const override { return fourCharCode('f', 'i', 'm', ' '); }
    bool forwardModifier() const override { return m_forward; }

private:
    bool m_forward = false;
};

// Animates the parameter back to its value at the start of its own time line.
class RestoreModifier : public Modifier {
public:
    double calcLeftValue(ExpressionValues const& values, ParameterPtr parameter, VtMediaLib::RationalTime t,
                         ExpressionNode* expression) override;
    double calcRightValue(ExpressionValues const& values, ParameterPtr parameter, VtMediaLib::RationalTime t,
                          ExpressionNode* expression) override;
    std::unique_ptr<Modifier> clone() const override;
    std::int32_t ident() const override { return fourCharCode('r', 'm', ' ', ' '); }
    bool forwardModifier() const override { return true; }
};

} // namespace ZuMediaLib
