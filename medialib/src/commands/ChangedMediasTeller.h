// What a command can tell of its edit beside being a command: the clips its execute, undo and redo
// change, so that whoever follows every clip of a project (the scripting announcer) looks again at
// those alone rather than at thousands. A command whose edit stays within clips it knows derives from
// it too; asked on the editing thread once the command has run.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>
#include <vector>

namespace VtMediaLib {

class Media;

class ChangedMediasTeller {
public:
    using MediaList = std::vector<std::shared_ptr<Media const>>;

    virtual ~ChangedMediasTeller() = default;

    // Adds every clip the edit changes, whether the clip stays, comes or goes, and answers true:
    // nothing else in the project changes with it. False when this command cannot tell after all.
    virtual bool addChangedMedias(MediaList& clips) const = 0;

    // The same for any command: false for one that tells nothing, with which anything in the project
    // may have changed.
    static bool addChangedMediasOf(Command const& command, MediaList& clips) {
        auto const* teller = dynamic_cast<ChangedMediasTeller const*>(&command);
        return teller && teller->addChangedMedias(clips);
    }

    // Whether the command tells that its edit changes nothing in the project, no clip and nothing
    // else: the empty step that opens a gesture, a selection saved for undo, a removal that found
    // nothing to remove.
    static bool changesNothing(Command const& command) {
        MediaList clips;
        return addChangedMediasOf(command, clips) && clips.empty();
    }

protected:
    ChangedMediasTeller() = default;
    ChangedMediasTeller(ChangedMediasTeller const&) = default;
    ChangedMediasTeller& operator=(ChangedMediasTeller const&) = default;
};

} // namespace VtMediaLib
