// The store of an owner's edge modifications: per side, a map from group name
// to the group's length (kept in the owner's parameter time) and its list of
// modifications. Owned by one clip or effect, made by its constructors and never
// copied; takes no lock and sends no notifications (its owner does both).
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/edgemods/EdgeModifiable.h"

#include <map>
#include <memory>
#include <utility>

namespace VtMediaLib {

class Temporal;
class Parametric;
class ParameterInterface;

class DefaultEdgeModifiable : public EdgeModifiable {
public:
    // `owner` measures the owner's duration and `converter` turns lengths into
    // and out of parameter time for `parameter`; neither is owned.
    static std::unique_ptr<DefaultEdgeModifiable> create(Temporal const* owner, Parametric const* converter,
                                                         std::shared_ptr<ParameterInterface const> parameter);

    DefaultEdgeModifiable(DefaultEdgeModifiable const&) = delete;
    DefaultEdgeModifiable& operator=(DefaultEdgeModifiable const&) = delete;
    ~DefaultEdgeModifiable() override;

    // Stored unchanged, whatever the value.
    void setLeftEdgeModificationLength(std::string const& group, SafeRational length) override;
    void setRightEdgeModificationLength(std::string const& group, SafeRational length) override;
    // The two sides of one group never add up to more than the owner's duration:
    // the longer gives way; when both exceed half, both answer half (whole ticks).
    SafeRational leftEdgeModificationLength(std::string const& group) const override;
    SafeRational rightEdgeModificationLength(std::string const& group) const override;
    std::list<EdgeModification> leftEdgeModifications(std::string const& group) const override;
    std::list<EdgeModification> rightEdgeModifications(std::string const& group) const override;
    // VtMediaLibException for a modification without parameter, or for a
    // parameter that already has one in that group and side.
    void addLeftEdgeModification(std::string const& group, EdgeModification const& modification) override;
    void addRightEdgeModification(std::string const& group, EdgeModification const& modification) override;
    // VtMediaLibException when the group has no modification of that parameter on that side.
    EdgeModification removeLeftEdgeModification(std::string const& group,
                                                std::shared_ptr<Parameter<double> const> parameter) override;
    EdgeModification removeRightEdgeModification(std::string const& group,
                                                 std::shared_ptr<Parameter<double> const> parameter) override;
    // The left names in order, then the right names not listed yet.
    std::shared_ptr<std::list<std::string>> edgeModGroupNames() const override;

private:
    using Group = std::pair<RationalTime, std::list<EdgeModification>>;
    using Groups = std::map<std::string, Group>;

    DefaultEdgeModifiable(Temporal const* owner, Parametric const* converter,
                          std::shared_ptr<ParameterInterface const> parameter);

    void setLength(Groups& side, std::string const& group, SafeRational length);
    SafeRational storedLength(Groups const& side, std::string const& group) const;
    SafeRational effectiveLength(Groups const& own, Groups const& other, std::string const& group) const;
    static std::list<EdgeModification> modifications(Groups const& side, std::string const& group);
    static void add(Groups& side, std::string const& group, EdgeModification const& modification);
    static EdgeModification remove(Groups& side, std::string const& group, Parameter<double> const* parameter,
                                   char const* missingMessage);

    Temporal const* m_owner;
    Groups m_left;
    Groups m_right;
    Parametric const* m_converter;
    std::shared_ptr<ParameterInterface const> m_parameter;
};

} // namespace VtMediaLib
