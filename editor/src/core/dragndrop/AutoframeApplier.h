// Automatic zoom and pan for a whole clip: the outside engine computes the plan on a new thread while
// the main thread waits in a cancellable progress window; conflicts with the clip's animations are
// resolved by the user (remove them, skip the plan's rectangles, or cancel); the plan is committed as
// action commands on the main thread. The one entry of every caller (timeline and canvas drops, the
// window's command, the clip's menu). A failed or cancelled run leaves the project as it was. Static
// operations, main thread only.
#pragma once

#include "editor/core/datatypes/Size.h"

#include <memory>
#include <string>

namespace AutoframeNS {
class AutoframeException;
}

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class AbstractEditorObjectFactory;
class AbstractWidgetFactory;
class Executor;

class AutoframeApplier {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    // Lets go of a drag's mouse capture first. `combine` merges the run's first command into the
    // command before it. True when the plan was committed.
    static bool applyAutoframe(AbstractEditorObjectFactory const& factory,
                               std::shared_ptr<ZuMediaLib::ZuProject> const& project, MediaPtr const& clip,
                               long long transitionDurationTicks, Size const& canvasSize, bool combine);
    static bool applyAutoframe(AbstractWidgetFactory& widgets, Executor& executor,
                               std::shared_ptr<ZuMediaLib::ZuProject> const& project, MediaPtr const& clip,
                               long long transitionDurationTicks, Size const& canvasSize, bool combine);

    static constexpr char const* progressStatus = "Applying Autoframe";
    // What the error dialog says for an engine error.
    static std::string engineErrorText(AutoframeNS::AutoframeException const& error);
};

} // namespace VtEditor
