/*
 * Orders, compares, writes and reads action descriptions. The operator< of a range description
 * decides both the order of the range set and what counts as a duplicate in it, and operator==
 * looks at the same fields, so the two agree. The text form is a type word followed by a list of
 * groups, each holding a parameter name, a modifier word, an interpolator word and an expression.
 * Reading rebuilds each range through the constructor that parses text.
 */
#include "actionlib/ActionDescription.h"

#include "actionlib/ExpressionNode.h"
#include "actionlib/ExpressionParser.h"
#include "actionlib/Transform.h"
#include "actionlib/ZuException.h"

#include <istream>
#include <limits>
#include <ostream>

namespace ZuMediaLib {

namespace {

// Structural order of two expressions: number of children, own text, then children in turn.
int compareExpressions(ExpressionNode const* a, ExpressionNode const* b) {
    // A missing expression sorts before a present one: null against a node gives 0 - 1 = -1, and
    // two nulls give 0.
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    // Settling the child counts first lets the loop below index both nodes with one bound.
    if (a->numChildren() != b->numChildren())
        return a->numChildren() < b->numChildren() ? -1 : 1;
    int const text = a->stringValue().compare(b->stringValue());
    if (text != 0)
        return text < 0 ? -1 : 1;
    for (int i = 0; i < a->numChildren(); ++i) {
        int const inner = compareExpressions(a->child(i), b->child(i));
        if (inner != 0)
            return inner;
    }
    return 0;
}

std::string codeText(std::int32_t code) {
    // Made unsigned so that the shifts bring in zero bits for a negative code. The highest byte
    // becomes the first character: 0x6f326d63 gives "o2mc".
    auto const bits = static_cast<std::uint32_t>(code);
    return {static_cast<char>(bits >> 24), static_cast<char>((bits >> 16) & 0xff),
            static_cast<char>((bits >> 8) & 0xff), static_cast<char>(bits & 0xff)};
}

std::unique_ptr<Modifier> modifierForWord(std::string const& word) {
    if (word == "o2m")
        return std::make_unique<OrigToModified>();
    // The word carries no ceiling, so one that is read back has 1.5.
    if (word == "o2mc")
        return std::make_unique<OrigToModifiedWithCeiling>(1.5);
    if (word == "m2o")
        return std::make_unique<ModifiedToOrig>();
    if (word == "fim")
        return std::make_unique<FadeInModifier>();
    if (word == "rm")
        return std::make_unique<RestoreModifier>();
    throw ZuException("unknown modifier \"" + word + "\" in action description");
}

// The expression of a range group: a parenthesised expression with everything nested in it, or the
// characters up to the group's ")".
std::string readExpressionText(std::istream& in) {
    std::string text;
    if (in.peek() == '(') {
        // Counts the open parentheses: for "(a+(b))" the depth goes 1, 2, 1, 0 and reading stops
        // there, leaving the ")" of the group itself in the stream. Unbalanced text is read to the
        // end of the stream.
        int open = 0;
        char c;
        while (in.get(c)) {
            text += c;
            if (c == '(')
                ++open;
            else if (c == ')' && --open == 0)
                break;
        }
        return text;
    }
    // The ")" is only peeked at, never taken; the caller skips past it.
    while (in && in.peek() != std::char_traits<char>::eof() && in.peek() != ')')
        text += static_cast<char>(in.get());
    return text;
}

// As a count for ignore() this means no limit: it skips until the delimiter or the end of the
// stream.
constexpr auto kAll = std::numeric_limits<std::streamsize>::max();

} // namespace

// --- RangeDescription

ActionDescription::RangeDescription::RangeDescription(std::string parameterName, Modifier const& modifier,
                                                      Transform const& transform, double v)
    : m_parameterName(std::move(parameterName)), m_expression(transform.createExpression(v)),
      m_modifier(modifier.clone()) {}

ActionDescription::RangeDescription::RangeDescription(std::string parameterName, std::string interpolation,
                                                      Transform const& transform, double v)
    : m_parameterName(std::move(parameterName)), m_expression(transform.createExpression(v)),
      m_modifier(std::make_unique<OrigToModified>()), m_interpolation(std::move(interpolation)) {}

ActionDescription::RangeDescription::RangeDescription(std::string parameterName, Modifier const& modifier,
                                                      std::string const& expressionText)
    : m_parameterName(std::move(parameterName)), m_expression(ExpressionParser::parse(expressionText)),
      m_modifier(modifier.clone()), m_refreshable(true) {
    // The message uses the member because the argument has already been moved from.
    if (!m_expression)
        throw ZuException("no target expression for parameter " + m_parameterName + " in \"" +
                          expressionText + "\"");
}

// Copies share the expression tree but clone the modifier: modifier() hands it out for change, and
// a change made through one copy must not show in another.
ActionDescription::RangeDescription::RangeDescription(RangeDescription const& other)
    : m_parameterName(other.m_parameterName), m_expression(other.m_expression),
      m_modifier(other.m_modifier->clone()), m_interpolation(other.m_interpolation),
      m_refreshable(other.m_refreshable) {}

ActionDescription::RangeDescription&
ActionDescription::RangeDescription::operator=(RangeDescription const& other) {
    if (this != &other) {
        m_parameterName = other.m_parameterName;
        m_expression = other.m_expression;
        m_modifier = other.m_modifier->clone();
        m_interpolation = other.m_interpolation;
        m_refreshable = other.m_refreshable;
    }
    return *this;
}

ActionDescription::RangeDescription::~RangeDescription() = default;

// The refreshable mark takes no part, and a modifier counts only by its ident. Two ranges that
// differ in nothing else are therefore duplicates, and the set keeps the one inserted first.
bool ActionDescription::RangeDescription::operator<(RangeDescription const& other) const {
    if (m_parameterName != other.m_parameterName)
        return m_parameterName < other.m_parameterName;
    int const expressions = compareExpressions(m_expression.get(), other.m_expression.get());
    if (expressions != 0)
        return expressions < 0;
    if (m_modifier->ident() != other.m_modifier->ident())
        return m_modifier->ident() < other.m_modifier->ident();
    return m_interpolation < other.m_interpolation;
}

bool ActionDescription::RangeDescription::operator==(RangeDescription const& other) const {
    return m_parameterName == other.m_parameterName &&
           compareExpressions(m_expression.get(), other.m_expression.get()) == 0 &&
           m_modifier->ident() == other.m_modifier->ident() && m_interpolation == other.m_interpolation;
}

// --- ActionDescription

bool ActionDescription::isRefreshableForParameterWithName(std::string const& name) const {
    bool refreshable = false;
    // The set can hold several ranges for one parameter, for example with different expressions,
    // so the loop does not stop at the first match.
    for (RangeDescription const& range : m_ranges)
        if (range.parameterName() == name)
            refreshable = range.isRefreshable();
    return refreshable;
}

bool ActionDescription::operator<(ActionDescription const& other) const {
    if (m_type != other.m_type)
        return m_type < other.m_type;
    // Fewer ranges sort first; with equal sizes the loop can advance both iterators together and
    // test only one end.
    if (m_ranges.size() != other.m_ranges.size())
        return m_ranges.size() < other.m_ranges.size();
    for (auto a = m_ranges.begin(), b = other.m_ranges.begin(); a != m_ranges.end(); ++a, ++b) {
        if (*a < *b)
            return true;
        if (*b < *a)
            return false;
    }
    return false;
}

bool ActionDescription::operator==(ActionDescription const& other) const {
    if (m_type != other.m_type || m_ranges.size() != other.m_ranges.size())
        return false;
    // Both sets follow the same order, so comparing them position by position is enough.
    for (auto a = m_ranges.begin(), b = other.m_ranges.begin(); a != m_ranges.end(); ++a, ++b)
        if (!(*a == *b))
            return false;
    return true;
}

// An empty interpolation is written as "none" because the reader splits on white space: with
// nothing there, it would take the start of the expression for the interpolator.
std::ostream& operator<<(std::ostream& out, ActionDescription::RangeDescription const& range) {
    out << "(" << range.parameterName() << " " << codeText(range.modifier().ident()) << " "
        << (range.interpolation().empty() ? std::string("none") : range.interpolation()) << " "
        << (range.expression() ? range.expression()->toCode() : std::string()) << ")";
    return out;
}

// A description without ranges gives "(center ())".
std::ostream& operator<<(std::ostream& out, ActionDescription const& description) {
    out << "(" << (description.actionType() == ActionDescription::Center ? "center" : "") << " (";
    for (auto const& range : description)
        out << range << " ";
    return out << "))";
}

std::istream& operator>>(std::istream& in, ActionDescription& description) {
    in.ignore(kAll, '(');
    std::string typeWord;
    in >> typeWord;
    // Center is the only kind of action: any type word reads as center.
    description.m_type = ActionDescription::Center;
    // Cleared before any range is read, so the old ranges are gone even if a later group throws.
    description.m_ranges.clear();
    in.ignore(kAll, '(');
    in >> std::ws;
    // The loop ends at the ")" that closes the list, leaving the last two parentheses unread; the
    // next description read from the stream skips them while looking for its "(".
    while (in && in.peek() == '(') {
        in.get();
        std::string name, modifierWord, interpolationWord;
        in >> name >> modifierWord >> interpolationWord >> std::ws;
        const std::string expression = readExpressionText(in);
        const std::unique_ptr<Modifier> modifier = modifierForWord(modifierWord);
        // This constructor marks the range refreshable, whatever it was when written. It throws if
        // the text gives no expression, and the ranges inserted so far stay.
        ActionDescription::RangeDescription range(name, *modifier, expression);
        if (interpolationWord != "none")
            range.setInterpolation(interpolationWord);
        // Takes the ")" of the group, which readExpressionText leaves behind; without this the
        // loop would stop after one range.
        in.ignore(kAll, ')');
        description.m_ranges.insert(range);
        in >> std::ws;
    }
    return in;
}

} // namespace ZuMediaLib
