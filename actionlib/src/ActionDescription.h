// What an action does, independent of any clip: its kind and, per animated parameter, the target
// expression, the modifier that turns it into the two end values and an optional interpolator code.
// Plain values: copied into actions, commands and the editor's catalogue, and written into the
// project document as text.
#pragma once

#include "actionlib/Modifier.h"

#include <iosfwd>
#include <memory>
#include <set>
#include <string>

namespace ZuMediaLib {

class ExpressionNode;
class Transform;

class ActionDescription {
public:
    enum ActionType : int { Center = 1 };

    class RangeDescription {
    public:
        // The expression made by the transform from the number; not refreshable.
        RangeDescription(std::string parameterName, Modifier const& modifier, Transform const& transform,
                         double v);
        // The same with an OrigToModified modifier and the given interpolator code.
        RangeDescription(std::string parameterName, std::string interpolation, Transform const& transform,
                         double v);
        // The expression parsed from the text; refreshable. A text that gives no expression (empty,
        // or only a definition) is refused with ZuException: the range would have no target.
        RangeDescription(std::string parameterName, Modifier const& modifier,
                         std::string const& expressionText);
        RangeDescription(RangeDescription const& other);
        RangeDescription& operator=(RangeDescription const& other);
        ~RangeDescription();

        std::string const& parameterName() const { return m_parameterName; }
        std::shared_ptr<ExpressionNode> const& expression() const { return m_expression; }
        // Range creation runs the description's own modifier (a fade-in keeps its direction in it).
        Modifier& modifier() const { return *m_modifier; }
        std::string const& interpolation() const { return m_interpolation; }
        void setInterpolation(std::string interpolation) { m_interpolation = std::move(interpolation); }
        bool isRefreshable() const { return m_refreshable; }

        bool operator<(RangeDescription const& other) const;
        bool operator==(RangeDescription const& other) const;

    private:
        std::string m_parameterName;
        std::shared_ptr<ExpressionNode> m_expression;
        std::unique_ptr<Modifier> m_modifier;
        std::string m_interpolation;
        bool m_refreshable = false;
    };

    using RangeDescriptions = std::set<RangeDescription>;
    using const_iterator = RangeDescriptions::const_iterator;

    ActionDescription() = default;
    explicit ActionDescription(ActionType type) : m_type(type) {}

    ActionType actionType() const { return m_type; }
    RangeDescriptions const& rangeDescriptions() const { return m_ranges; }
    const_iterator begin() const { return m_ranges.begin(); }
    const_iterator end() const { return m_ranges.end(); }

    // Keeps a copy unless an equal one (in the set's order) is present.
    void addParameterRange(RangeDescription const& range) { m_ranges.insert(range); }
    // The refreshable mark of the last range description of that parameter; false when none.
    bool isRefreshableForParameterWithName(std::string const& name) const;

    bool operator<(ActionDescription const& other) const;
    bool operator==(ActionDescription const& other) const;

    friend std::istream& operator>>(std::istream& in, ActionDescription& description);

private:
    ActionType m_type = Center;
    RangeDescriptions m_ranges;
};

std::ostream& operator<<(std::ostream& out, ActionDescription::RangeDescription const& range);
std::ostream& operator<<(std::ostream& out, ActionDescription const& description);
// Reads the text the writer gives. An unknown modifier word is refused with ZuException; the
// description keeps the range descriptions read before it.
std::istream& operator>>(std::istream& in, ActionDescription& description);

} // namespace ZuMediaLib
