// Gathers chosen clips of one mixer into a new group clip: the clips leave their tracks for tracks of
// the group's own mixer, keeping their distances from the earliest of them, and the group takes their
// place on the lowest of their tracks (or on a track inserted there). Held by shared pointer in a
// history; runs on the executing thread inside the project's write lock, changing the model only
// through recorded steps.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <memory>
#include <vector>

namespace VtMediaLib {

class Group;
class Media;
class Mixer;

class GroupCmd : public MultiCommand {
public:
    explicit GroupCmd(std::shared_ptr<Mixer const> mixer);
    // The copy has the same mixer and clips, but no steps and no group: it has not been executed.
    GroupCmd(GroupCmd const& other);
    ~GroupCmd() override;

    static std::shared_ptr<GroupCmd> create(std::shared_ptr<Mixer const> mixer);

    // Appends a clip to group; the same clip twice throws std::runtime_error and changes nothing.
    void addMedia(std::shared_ptr<Media const> media);

    // The group made by the first execution; empty before it. Undo and redo keep the same object.
    std::shared_ptr<Group> group() const { return m_group; }
    // The clips in the order added; after execution in the order of their tracks in the mixer.
    std::vector<std::shared_ptr<Media const>> const& medias() const { return m_medias; }

    std::string description() const override;
    GroupCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    // Refuses with VtMediaLibException, before any change, a clip that lies on no track of the mixer
    // or that is linked with a clip not chosen with it.
    void executeCommands(CommandHandler const* handler) override;

private:
    std::vector<std::shared_ptr<Media const>> m_medias;
    std::shared_ptr<Mixer const> m_mixer;
    std::shared_ptr<Group> m_group;
};

} // namespace VtMediaLib
