// The asset bin as the editor core sees it: the panel of the project window from which media,
// annotations, transitions, animations and effects are taken. The main window makes it through the
// widget factory and asks it to show a category by name ("media", "annotations", "transitions",
// "actions", "videoFX", "audioFX", "cursorFX"). Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

#include <string>

namespace VtEditor {

class AssetBinWidget : public virtual Widget {
public:
    virtual void showMedia() = 0;
    // A name the bin does not know changes nothing.
    virtual void showCategory(std::string const& categoryName) = 0;
    // The number of annotations in the user's annotation library.
    virtual int annotationItemCount() = 0;
    ~AssetBinWidget() override = default;
};

} // namespace VtEditor
