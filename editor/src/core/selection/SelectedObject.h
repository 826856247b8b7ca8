// The element of the selection: one of nine kinds of selected thing. The position of the
// alternative is its kind; it is the first sort key of the selection and says which call of a
// visitor receives the entry. Entries hold their objects, so a selected object stays alive while
// selected, also after it has left the model. Values; main thread.
#pragma once

#include "editor/core/selection/SelectedKeyFrame.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/vector/VectorNode.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <variant>

namespace VtMediaLib {
class Callout;
class Effect;
class Media;
class Track;
} // namespace VtMediaLib

namespace ZuMediaLib {
class Action;
class EdgeTransition;
} // namespace ZuMediaLib

namespace VtEditor {

class ClipSpeedEffect;
class SelectedRegion;

// A callout with one of its vector nodes (or none).
using CalloutVectorNode = std::pair<std::shared_ptr<VtMediaLib::Callout const>,
                                    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const>>;

// The kind of an entry: the position of its alternative (SelectedObject::index()).
enum class SelectedObjectKind : std::size_t {
    Clip,
    Track,
    Region,
    Action,
    EdgeTransition,
    Effect,
    ClipSpeed,
    MarkerKeyFrame,
    CalloutVectorNode,
};

using SelectedObject =
    std::variant<std::shared_ptr<VtMediaLib::Media const>, std::shared_ptr<VtMediaLib::Track const>,
                 std::shared_ptr<SelectedRegion const>, std::shared_ptr<ZuMediaLib::Action const>,
                 std::shared_ptr<ZuMediaLib::EdgeTransition const>, std::shared_ptr<VtMediaLib::Effect const>,
                 std::shared_ptr<ClipSpeedEffect const>, SelectedKeyFrame<std::string>, CalloutVectorNode>;

// Kind first; within a kind the identity of the object (its ownership record), a marker keyframe by
// its keyframe alone, a callout's node entries after its entry without a node, and at most one node
// entry per callout (two with nodes are equal).
struct SelectedObjectLess {
    bool operator()(SelectedObject const& a, SelectedObject const& b) const;
};

using SelectedObjectSet = std::set<SelectedObject, SelectedObjectLess>;

// The same entries under the selection's order (a callout's node entries compare by callout).
bool sameSelection(SelectedObjectSet const& a, SelectedObjectSet const& b);

inline SelectedObjectKind kindOf(SelectedObject const& object) {
    return static_cast<SelectedObjectKind>(object.index());
}

inline bool sameKind(SelectedObject const& a, SelectedObject const& b) {
    return a.index() == b.index();
}

} // namespace VtEditor
