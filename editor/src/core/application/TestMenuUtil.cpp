/*
 * Builds a callout's vector drawing in memory and hands it to the project in one command. addArrow
 * makes the node tree from the root down, speech-bubble, path and data, then adds the outline's
 * segments to data in drawing order, the curves through addCurveto. The project takes part as the
 * lock argument of the node calls until the finished callout is executed into it.
 */
#include "editor/core/application/TestMenuUtil.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/AddMediaOnTopAtTimeCmd.h"
#include "medialib/datatypes/Range.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"

namespace VtEditor {

using VtMediaLib::refcount_ptr;
using VtMediaLib::VectorNode;

// Appends one cubic curve segment to parent: two control points, then the end point. The kind
// decides whether the six numbers are absolute or relative to the point where the previous segment
// ended.
VectorNode* TestMenuUtil::addCurveto(std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                     std::string const& kind, VectorNode* parent, double cp1x, double cp1y,
                                     double cp2x, double cp2y, double x, double y) {
    std::weak_ptr<VtMediaLib::ThreadSafe const> const lock(project);
    VectorNode* const node = VectorNode::create(lock, kind, parent);
    node->addValue<double>(lock, "cp1x", cp1x);
    node->addValue<double>(lock, "cp1y", cp1y);
    node->addValue<double>(lock, "cp2x", cp2x);
    node->addValue<double>(lock, "cp2y", cp2y);
    node->addValue<double>(lock, "x", x);
    node->addValue<double>(lock, "y", y);
    return node;
}

void TestMenuUtil::addArrow(std::shared_ptr<ZuMediaLib::ZuProject> const& project) {
    std::weak_ptr<VtMediaLib::ThreadSafe const> const lock(project);
    std::shared_ptr<VtMediaLib::Callout> const callout(
        VtMediaLib::Callout::create(VtMediaLib::Range<long long>(0, 30), lock));

    // The root is held by a refcount_ptr for the length of the function; the nodes below it are
    // made with a parent and used through plain pointers.
    refcount_ptr<VectorNode> const root(VectorNode::create(lock, "speech-bubble", nullptr));
    root->addValue<int>(lock, "width", 800);
    root->addValue<int>(lock, "height", 600);
    VectorNode* const path = VectorNode::create(lock, "path", root.get());
    // All pairs must have the same type for the braced list to compile, so the values are whole
    // numbers; a single 0.5 among them would break the deduction.
    for (auto const& [name, value] :
         {std::pair{"fill-red", 0}, std::pair{"fill-green", 0}, std::pair{"fill-blue", 1},
          std::pair{"fill-opacity", 1}, std::pair{"stroke-red", 0}, std::pair{"stroke-green", 0},
          std::pair{"stroke-blue", 0}, std::pair{"stroke-opacity", 1}, std::pair{"stroke-width", 10},
          std::pair{"stroke-miterlimit", 10}})
        path->addValue<int>(lock, name, value);
    VectorNode* const data = VectorNode::create(lock, "data", path);
    // The outline starts here, and the last curve ends on the same point, 664.134, 250.749, so the
    // shape closes without a closing node.
    VectorNode* const move = VectorNode::create(lock, "moveto-abs", data);
    move->addValue<double>(lock, "x", 664.134);
    move->addValue<double>(lock, "y", 250.749);
    // Relative to the start, this curve ends at 664.134 - 287.662 = 376.472 and 250.749 + 188.095
    // = 438.844. The next three run on from there and draw the tail, whose tip lies near 192.7,
    // 525.0.
    addCurveto(project, "curveto-rel", data, 0, 103.882, -128.791, 188.095, -287.662, 188.095);
    addCurveto(project, "curveto-rel", data, -24.184, 0, -47.671, -1.951, -70.113, -5.627);
    addCurveto(project, "curveto-rel", data, -6.883, -1.127, -106.977, 93.22, -113.653, 91.774);
    addCurveto(project, "curveto-rel", data, -10.114, -2.189, 73.331, -100.371, 63.749, -103.251);
    // An absolute end point, so it does not depend on the sums of the relative curves before it;
    // the relative curve that follows starts from 88.81, 250.749 and ends at 376.472, 62.654.
    addCurveto(project, "curveto-abs", data, 157.51, 392, 88.81, 326.62, 88.81, 250.749);
    addCurveto(project, "curveto-rel", data, 0, -103.882, 128.791, -188.095, 287.662, -188.095);
    addCurveto(project, "curveto-abs", data, 535.343, 62.654, 664.134, 146.867, 664.134, 250.749);
    // Not in the project yet: the drawing is set directly.
    callout->vectorNode()->setValue(refcount_ptr<VectorNode const>(root));

    project->execute(AddMediaOnTopAtTimeCmd::create(callout, Veltrano::unifiedMixer(project), 0));
}

} // namespace VtEditor
