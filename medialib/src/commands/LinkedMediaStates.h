// Snapshots of a clip and of the clips linked with it, taken through the CommandHandler before an
// edit whose primitive also edits the linked clips (trims, stretches), so that undo can give every
// one of them back its range and speed. A value held by the command that took it; used on the
// executing thread.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace VtMediaLib {

class CommandHandler;
class Media;
class MediaState;

class LinkedMediaStates {
public:
    // With `withLinked` false only the clip itself is saved (a clip on no track is edited alone).
    void save(CommandHandler* handler, std::shared_ptr<Media const> const& media, bool withLinked);
    // The clip first, then its linked clips in link order.
    void restore(CommandHandler* handler) const;

private:
    std::vector<std::pair<std::shared_ptr<Media const>, std::shared_ptr<MediaState>>> m_states;
};

} // namespace VtMediaLib
