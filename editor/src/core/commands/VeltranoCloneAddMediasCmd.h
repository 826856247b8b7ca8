// The editor's clone-and-add step: copies clips from elsewhere onto chosen tracks at one time,
// re-creates among the copies the links their clips had, and gives a copied recording's movie its
// slide titles as table-of-contents entries. Held by shared pointer; main thread, inside the
// project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "medialib/commands/CloneAddMediasCmd.h"

#include <list>
#include <memory>

namespace VtMediaLib {
class CloneAddLinkMediasCmd;
class Media;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class VeltranoCloneAddMediasCmd : public EditorMultiCommand {
public:
    explicit VeltranoCloneAddMediasCmd(long long time);
    // The copy has a copy of the inner clone-add, not the same one.
    VeltranoCloneAddMediasCmd(VeltranoCloneAddMediasCmd const& other);
    static std::shared_ptr<VeltranoCloneAddMediasCmd> create(long long time);

    // The clip (which need not be the project's) is to be copied onto the track; one that overlaps a
    // clip already mapped to the same track is refused with CollisionException.
    void addMapping(std::shared_ptr<VtMediaLib::Track const> const& track,
                    std::shared_ptr<VtMediaLib::Media const> const& media);

    // After execution, also after undo.
    std::shared_ptr<std::list<std::shared_ptr<VtMediaLib::Media>>> clones() const;
    VtMediaLib::CloneAddMediasCmd::CloneMap const& cloneMap() const;
    std::shared_ptr<VtMediaLib::Track const>
    mappedTrack(std::shared_ptr<VtMediaLib::Media const> const& media) const;
    long long time() const;

    // The empty text, as the model's clone-adds have.
    std::string description() const override;
    VeltranoCloneAddMediasCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::CloneAddLinkMediasCmd> m_cloneAdd;
};

} // namespace VtEditor
