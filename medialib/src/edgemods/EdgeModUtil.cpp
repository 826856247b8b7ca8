/*
 * Runs a value through an owner's edge functions and writes those functions out as XML. Evaluation
 * passes one running result through the groups, so a later group works on what an earlier one
 * produced, and within a group an overlapping right edge works on the left edge's result. The
 * writer walks the same group names and nests the functions inside one element per side.
 */
#include "medialib/edgemods/EdgeModUtil.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/parameters/ParameterInterface.h"

#include <list>
#include <memory>
#include <ostream>

namespace VtMediaLib {

namespace {

double applyList(std::list<EdgeModification> const& list, ParameterInterface const* parameter,
                 SafeRational progress, double value) {
    for (auto const& modification : list) {
        // The cast brings both pointers to the same base type, so the comparison is by object
        // identity, not by name.
        if (static_cast<ParameterInterface const*>(modification.parameter().get()) == parameter)
            return modification.func().execute(progress, value);
    }
    return value;
}

void printSide(std::list<EdgeModification> const& list, char const* element, SafeRational length,
               std::string const& group, XMLOptions& options, int indent) {
    // A side that has only a length leaves no trace in the document.
    if (list.empty())
        return;
    std::ostream& out = options.outStream();
    writeXMLIndent(out, indent);
    // Written as a fraction, so a length that is not a whole number keeps its exact value.
    out << '<' << element << " length=\"" << length.numerator() << '/' << length.denominator()
        << "\" groupName=\"" << xmlEscape(group) << "\">\n";
    for (auto const& modification : list) {
        writeXMLIndent(out, indent + 1);
        out << "<EdgeMod parameter=\"" << modification.parameter()->xmlIdent(options) << "\">\n";
        modification.func().toXML(options, indent + 2, std::string());
        writeXMLIndent(out, indent + 1);
        out << "</EdgeMod>\n";
    }
    writeXMLIndent(out, indent);
    out << "</" << element << ">\n";
}

} // namespace

double EdgeModUtil::doubleParametricTransform(EdgeModifiable const* owner, Range<long long> const& range,
                                              std::shared_ptr<ParameterInterface const> const& parameter,
                                              double value, SafeRational time) {
    SafeRational const start(range.start());
    SafeRational const end(range.end());
    ParameterInterface const* target = parameter.get();

    double result = value;
    auto const names = owner->edgeModGroupNames();
    for (std::string const& group : *names) {
        std::list<EdgeModification> const right = owner->rightEdgeModifications(group);
        std::list<EdgeModification> const left = owner->leftEdgeModifications(group);

        SafeRational const leftLength = owner->leftEdgeModificationLength(group);
        // Half-open window: for a range from 0 and a length of 10, time 0 gives progress 0, time 9
        // gives 0.9 and time 10 is outside. A zero length makes the window empty, so the division
        // is not reached.
        if (start <= time && time < start + leftLength)
            result = applyList(left, target, (time - start) / leftLength, result);

        SafeRational const rightLength = owner->rightEdgeModificationLength(group);
        // Measured back from end - 1: with end 100 and length 10 the region starts at 89, where
        // time 89 is still outside, 90 gives progress 0.1 and 99 gives 1.
        SafeRational const rightStart = (end - SafeRational(1)) - rightLength;
        // The length test is needed because at length 0 the window still holds times after end -
        // 1, and the division would be by zero.
        if (rightStart < time && time <= end && rightLength > SafeRational(0))
            result = applyList(right, target, (time - rightStart) / rightLength, result);
    }
    return result;
}

void EdgeModUtil::printEdgeModsXML(EdgeModifiable const* owner, XMLOptions& options, int indent) {
    auto const names = owner->edgeModGroupNames();
    for (std::string const& group : *names) {
        // The owner hands out copies; the write keeps them, so that each
        // function written keeps a number of its own.
        auto left = std::make_shared<std::list<EdgeModification>>(owner->leftEdgeModifications(group));
        options.keepUntilEnd(left);
        printSide(*left, "LeftEdgeMods", owner->leftEdgeModificationLength(group), group, options, indent);
        auto right = std::make_shared<std::list<EdgeModification>>(owner->rightEdgeModifications(group));
        options.keepUntilEnd(right);
        printSide(*right, "RightEdgeMods", owner->rightEdgeModificationLength(group), group, options, indent);
    }
}

} // namespace VtMediaLib
