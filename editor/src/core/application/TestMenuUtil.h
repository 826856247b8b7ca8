// The developer test command with logic of its own: a fixed speech-bubble callout (blue, outlined in
// black, one move and seven curves) added at the start of the timeline on the topmost free track,
// as one undoable command. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace ZuMediaLib {
class ZuProject;
}
namespace VtMediaLib {
class VectorNode;
}

namespace VtEditor {

class TestMenuUtil {
public:
    static void addArrow(std::shared_ptr<ZuMediaLib::ZuProject> const& project);

private:
    static VtMediaLib::VectorNode* addCurveto(std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                              std::string const& kind, VtMediaLib::VectorNode* parent,
                                              double cp1x, double cp1y, double cp2x, double cp2y, double x,
                                              double y);
};

} // namespace VtEditor
