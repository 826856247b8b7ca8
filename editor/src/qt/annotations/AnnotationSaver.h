// Saves the look of selected callouts into the user's annotation library: a copy of each callout's
// drawing as it shows at the playhead, every parameter frozen to that one value at time 0, its text
// replaced by "Abc" in the text's first format, written as a new file of the library folder of the
// callout's type. The callouts in the project are not touched and no command is made. Stateless;
// main thread.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/refcount_ptr.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

namespace VtMediaLib {
class Callout;
class Media;
class VectorNode;
} // namespace VtMediaLib

namespace VtEditor {

class AnnotationSaver {
public:
    using NodePtr = VtMediaLib::refcount_ptr<VtMediaLib::VectorNode>;
    using ConstNodePtr = VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const>;

    // Saves every callout of the list, whether or not the playhead lies over it; other clips, and
    // callouts whose kind has no annotation type, are passed over.
    static void saveSelectedAnnotations(std::list<std::shared_ptr<VtMediaLib::Media const>> const& clips,
                                        std::int64_t playheadTime);

    // The library folder of the type, then the local date and time of saving and the type's
    // extension; a name already taken on disk or by an annotation of any type gets " 2", " 3", ...
    // before the extension.
    static std::string generatePathToWrite(std::string const& typeName);
    // Now, as "%Y-%m-%d_%H%M%S" in local time.
    static std::string dateTimeString();

    // Keeps only the first keyframe of every number and text parameter of the tree, moved to time 0;
    // a parameter without keyframes is left as it is.
    static void removeKeyframesforNode(NodePtr const& node);
    // The first "text" of the tree becomes "Abc" in the formatting of its first character.
    static void changeNodeTextToDefault(NodePtr const& node);
    // Gives every number parameter of the copy the value its own counterpart in the live drawing
    // shows at the callout's time `timeTicks`: the trees are walked side by side, so two nodes that
    // carry one name each keep their own value.
    static void copyValuesFromNode(ConstNodePtr const& live, std::int64_t timeTicks, NodePtr const& copy);
    // The value at the time of the named number parameter of the live tree (first found) on the first
    // keyframe of the copy's parameter of that name; nothing when either lacks it.
    static void copyDoubleParameterValue(std::string const& name, ConstNodePtr const& live,
                                         std::int64_t timeTicks, NodePtr const& copy);
    // Changes the first keyframe of the tree's first number parameter of that name.
    static void setValue(double value, std::string const& name, NodePtr const& node);
    // A drawing of the "Text" type gets the text box of a new text: radii 100 x 60.
    static void updateBoundingBoxIfText(NodePtr const& node);

    // The annotation type name of a drawing kind as "calloutindices.plist" gives it; empty for none.
    static std::string typeNameForKind(std::string const& kind);
    // The callout's own time at the timeline time, in whole ticks toward zero.
    static std::int64_t calloutTimeAt(VtMediaLib::Callout const& callout, std::int64_t playheadTime);
};

} // namespace VtEditor
