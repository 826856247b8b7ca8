/*
 * Keeps one map per side and routes the left and right calls into shared helpers that take the
 * side as an argument. A length is converted into parameter time on its way in and back on its way
 * out, and the getter then limits it against the opposite side and the owner's current duration.
 * Because that limit is worked out at each read and the stored value is left alone, the answer
 * changes when the owner's duration does. Entries come into being by setting a length or adding a
 * modification, and no method here erases them.
 */
#include "medialib/edgemods/DefaultEdgeModifiable.h"

#include "medialib/datatypes/Temporal.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/Parametric.h"

#include <algorithm>

namespace VtMediaLib {

std::unique_ptr<DefaultEdgeModifiable>
DefaultEdgeModifiable::create(Temporal const* owner, Parametric const* converter,
                              std::shared_ptr<ParameterInterface const> parameter) {
    // The constructor is private, so std::make_unique cannot reach it and the object is made with
    // new.
    return std::unique_ptr<DefaultEdgeModifiable>(
        new DefaultEdgeModifiable(owner, converter, std::move(parameter)));
}

// Later calls use both raw pointers without a null check, so owner and converter have to outlive
// this store.
DefaultEdgeModifiable::DefaultEdgeModifiable(Temporal const* owner, Parametric const* converter,
                                             std::shared_ptr<ParameterInterface const> parameter)
    : m_owner(owner), m_converter(converter), m_parameter(std::move(parameter)) {}

DefaultEdgeModifiable::~DefaultEdgeModifiable() = default;

void DefaultEdgeModifiable::setLeftEdgeModificationLength(std::string const& group, SafeRational length) {
    setLength(m_left, group, length);
}

void DefaultEdgeModifiable::setRightEdgeModificationLength(std::string const& group, SafeRational length) {
    setLength(m_right, group, length);
}

SafeRational DefaultEdgeModifiable::leftEdgeModificationLength(std::string const& group) const {
    return effectiveLength(m_left, m_right, group);
}

SafeRational DefaultEdgeModifiable::rightEdgeModificationLength(std::string const& group) const {
    return effectiveLength(m_right, m_left, group);
}

std::list<EdgeModification> DefaultEdgeModifiable::leftEdgeModifications(std::string const& group) const {
    return modifications(m_left, group);
}

std::list<EdgeModification> DefaultEdgeModifiable::rightEdgeModifications(std::string const& group) const {
    return modifications(m_right, group);
}

void DefaultEdgeModifiable::addLeftEdgeModification(std::string const& group,
                                                    EdgeModification const& modification) {
    add(m_left, group, modification);
}

void DefaultEdgeModifiable::addRightEdgeModification(std::string const& group,
                                                     EdgeModification const& modification) {
    add(m_right, group, modification);
}

EdgeModification
DefaultEdgeModifiable::removeLeftEdgeModification(std::string const& group,
                                                  std::shared_ptr<Parameter<double> const> parameter) {
    return remove(m_left, group, parameter.get(), "trying to remove nonexistent left edge mod");
}

EdgeModification
DefaultEdgeModifiable::removeRightEdgeModification(std::string const& group,
                                                   std::shared_ptr<Parameter<double> const> parameter) {
    return remove(m_right, group, parameter.get(), "trying to remove nonexistent right edge mod");
}

std::shared_ptr<std::list<std::string>> DefaultEdgeModifiable::edgeModGroupNames() const {
    auto names = std::make_shared<std::list<std::string>>();
    for (auto const& entry : m_left)
        names->push_back(entry.first);
    for (auto const& entry : m_right) {
        // Skips names already taken from the left: left groups a and c with right groups b and c
        // give a, c, b.
        if (m_left.find(entry.first) == m_left.end())
            names->push_back(entry.first);
    }
    return names;
}

void DefaultEdgeModifiable::setLength(Groups& side, std::string const& group, SafeRational length) {
    // Converted before the entry is made, so a failing conversion leaves nothing behind.
    RationalTime const stored = m_converter->convertLengthToParameterTime(m_parameter, length);
    // Only the length is replaced; modifications already in the group stay, and a new group starts
    // with an empty list.
    side[group].first = stored;
}

SafeRational DefaultEdgeModifiable::storedLength(Groups const& side, std::string const& group) const {
    // Looked up with find, so asking about an unknown group gives length 0 and adds no name to
    // edgeModGroupNames.
    auto const found = side.find(group);
    if (found == side.end())
        return SafeRational(0);
    return m_converter->convertLengthFromParameterTime(m_parameter, found->second.first);
}

SafeRational DefaultEdgeModifiable::effectiveLength(Groups const& own, Groups const& other,
                                                    std::string const& group) const {
    SafeRational const ownLength = storedLength(own, group);
    SafeRational const otherLength = storedLength(other, group);
    long long const duration = m_owner->duration();
    SafeRational const limit(duration);

    if (ownLength + otherLength <= limit)
        return ownLength;
    // When even the shorter side is over half, each side gets the integer half: 70 and 60 on a
    // duration of 100 give 50 and 50, and on 101 also 50 and 50, with one tick left between them.
    if (SafeRational(2) * std::min(ownLength, otherLength) > limit)
        return SafeRational(duration / 2);
    // Exactly one side is over half here, as two equal lengths that overrun were caught above.
    // With 80 and 40 on a duration of 100 the longer side gets 60 and the shorter keeps 40.
    if (ownLength > otherLength)
        return limit - otherLength;
    return ownLength;
}

std::list<EdgeModification> DefaultEdgeModifiable::modifications(Groups const& side,
                                                                 std::string const& group) {
    auto const found = side.find(group);
    if (found == side.end())
        return {};
    return found->second.second;
}

void DefaultEdgeModifiable::add(Groups& side, std::string const& group,
                                EdgeModification const& modification) {
    // The entry exists from the first attempt on, as it does for a length;
    // a refused modification leaves its lists and lengths untouched.
    std::list<EdgeModification>& list = side[group].second;
    Parameter<double> const* parameter = modification.parameter().get();
    if (parameter == nullptr)
        throw VtMediaLibException("trying to add an edge mod with a null parameter ");
    for (auto const& existing : list) {
        // Parameters are told apart by address, so two different ones with the same name can both
        // be in the list.
        if (existing.parameter().get() == parameter)
            throw VtMediaLibException("trying to add an edge mod for a parameter already with a mod");
    }
    list.push_back(modification);
}

EdgeModification DefaultEdgeModifiable::remove(Groups& side, std::string const& group,
                                               Parameter<double> const* parameter,
                                               char const* missingMessage) {
    auto const found = side.find(group);
    if (found != side.end()) {
        auto& list = found->second.second;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->parameter().get() == parameter) {
                // Copied out before erase destroys the list element. The group entry stays even
                // when its list runs empty, so its length is still there if the modification is
                // added back.
                EdgeModification removed = *it;
                list.erase(it);
                return removed;
            }
        }
    }
    throw VtMediaLibException(missingMessage);
}

} // namespace VtMediaLib
