// Pastes a clipping's unified-mixer tracks into a timeline's unified mixer at a tick as one undo
// step: each clipping track goes to the index it was copied from if it has room there, else to the
// next track up that has, tracks being added on top when needed; links among the pasted clips are
// made again, also between clips of different tracks (a movie's picture and its sound). Held by
// shared pointer; main thread, inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"

#include <list>
#include <memory>

namespace VtMediaLib {
class CloneAddMediasCmd;
class Clipping;
class Media;
class Mixer;
class Timeline;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class PasteClippingCmd : public EditorMultiCommand {
public:
    using MediaList = std::list<std::shared_ptr<VtMediaLib::Media>>;

    // The timeline must have a unified mixer, as every editor timeline has. A clipping without one
    // is refused on execution with std::runtime_error "Pasting from clipping with no unified mixer".
    PasteClippingCmd(std::shared_ptr<VtMediaLib::Clipping const> clipping,
                     std::shared_ptr<VtMediaLib::Timeline const> timeline, long long pasteTime);
    static std::shared_ptr<PasteClippingCmd> create(std::shared_ptr<VtMediaLib::Clipping const> clipping,
                                                    std::shared_ptr<VtMediaLib::Timeline const> timeline,
                                                    long long pasteTime);

    // Every clip pasted, in the order of the clipping's tracks; empty before execution.
    std::shared_ptr<MediaList> clones() const { return m_clones; }

    PasteClippingCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    // Maps the track's clips onto target tracks from index `lowest` up; answers the lowest index
    // the next clipping track may use.
    int placeTrack(std::shared_ptr<VtMediaLib::Track const> const& track,
                   std::shared_ptr<VtMediaLib::Mixer const> const& target,
                   VtMediaLib::CloneAddMediasCmd& cloneAdd, int lowest);
    void linkAcrossTracks(std::list<std::shared_ptr<VtMediaLib::CloneAddMediasCmd>> const& cloneAdds);

    std::shared_ptr<VtMediaLib::Clipping const> m_clipping;
    std::shared_ptr<VtMediaLib::Timeline const> m_timeline;
    long long m_pasteTime;
    std::shared_ptr<MediaList> m_clones = std::make_shared<MediaList>();
};

} // namespace VtEditor
