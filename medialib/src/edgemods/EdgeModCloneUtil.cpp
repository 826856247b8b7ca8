/*
 * Reads each side's modifications from the source group by group, rebinds them to the target's
 * parameter of the same ident and adds them to the target. The two setup functions work alike, one
 * per side. An unmatched name is not handled here: the lookup gives an empty pointer, which
 * travels on into the target's add call.
 */
#include "medialib/edgemods/EdgeModCloneUtil.h"

#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "medialib/vector/VectorNodeParameterSearch.h"

namespace VtMediaLib {

namespace {

// Dereferences the parameter unchecked, so the modification must have one; a default-constructed
// one does not.
EdgeModification createEdgeMod(Parametric const* owner, EdgeModification const& modification) {
    std::string const name = modification.parameter()->ident();
    return EdgeModification(EdgeModCloneUtil::findDoubleParamWithName(owner, name), modification.func());
}

} // namespace

std::shared_ptr<Parameter<double> const> EdgeModCloneUtil::findDoubleParamWithName(Parametric const* owner,
                                                                                   std::string const& name) {
    auto const list = owner->parameterVector();
    for (auto const& parameter : *list) {
        if (parameter && parameter->ident() == name) {
            // A parameter of that name but of another type does not end the search.
            if (auto typed = std::dynamic_pointer_cast<Parameter<double> const>(parameter))
                return typed;
        }
    }
    // A callout's edge modifications may animate a parameter of its drawing, which is not among
    // the callout's own parameters.
    if (auto const* callout = dynamic_cast<Callout const*>(owner)) {
        if (refcount_ptr<VectorNode const> const drawing = callout->vectorNode()->value())
            return VectorNodeUtil::vectorNodeFindParameterIn<double>(drawing, name);
    }
    return {};
}

void EdgeModCloneUtil::setupLeftMods(EdgeModifiable* target, Parametric const* targetParameters,
                                     EdgeModifiable const* source) {
    auto const names = source->edgeModGroupNames();
    for (std::string const& group : *names) {
        for (auto const& modification : source->leftEdgeModifications(group))
            target->addLeftEdgeModification(group, createEdgeMod(targetParameters, modification));
        // The getter answers the limited length, so a stored 80 that currently counts as 60 is
        // handed on as 60. A group known only on the right also gets a left entry here, with
        // length 0.
        target->setLeftEdgeModificationLength(group, source->leftEdgeModificationLength(group));
    }
}

void EdgeModCloneUtil::setupRightMods(EdgeModifiable* target, Parametric const* targetParameters,
                                      EdgeModifiable const* source) {
    auto const names = source->edgeModGroupNames();
    for (std::string const& group : *names) {
        for (auto const& modification : source->rightEdgeModifications(group))
            target->addRightEdgeModification(group, createEdgeMod(targetParameters, modification));
        target->setRightEdgeModificationLength(group, source->rightEdgeModificationLength(group));
    }
}

} // namespace VtMediaLib
