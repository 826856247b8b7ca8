// Gives a cloned movie clip whose recording carries slide titles, and whose table of contents is
// still empty, one table-of-contents entry per slide title. Installed as a clone editor on the
// editor's clone-and-add commands, it runs on each clone before the clone is added, so the entries
// come and go with the clone and form no undo step of their own. Stateless; runs inside the
// clone-and-add command's execution.
#pragma once

#include "medialib/commands/CloneAddMediasCmd.h"

#include <memory>

namespace VtEditor {

class TOCPropagator : public VtMediaLib::CloneAddMediasCmd::CloneEditor {
public:
    static std::unique_ptr<TOCPropagator> create();

    // A joined clip gets the entries on its picture, whose table of contents is its own; the clips
    // inside a group are not visited.
    void editClone(std::shared_ptr<VtMediaLib::Media> const& clone) override;
};

} // namespace VtEditor
