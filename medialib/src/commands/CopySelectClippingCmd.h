// Copies chosen clips into a new Clipping and puts it on the project's clip board; undo takes that
// clipping off again, redo copies afresh from the timeline as it then is. Held by shared pointer in a
// history (or by a cut command); runs on the executing thread.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {

class Clipping;
class Media;
class Timeline;

class CopySelectClippingCmd : public Command {
public:
    using MediaVector = std::vector<std::shared_ptr<Media const>>;

    CopySelectClippingCmd(std::shared_ptr<Timeline const> target, MediaVector medias, std::string name);
    // The same clips, timeline and name, sharing the same clipping.
    CopySelectClippingCmd(CopySelectClippingCmd const& other) = default;

    static std::shared_ptr<CopySelectClippingCmd> create(std::shared_ptr<Timeline const> target,
                                                         MediaVector medias, std::string name);

    // The clipping made by the last execution; empty before the first.
    std::shared_ptr<Clipping> clipping() const { return m_clipping; }
    std::shared_ptr<Timeline const> target() const { return m_target; }
    MediaVector medias() const { return m_medias; }

    std::string description() const override;
    CopySelectClippingCmd* clone() const override;

    // When none of the clips is copied: VtMediaLibException "trying to make a clipping with no
    // medias". Nothing changes when it throws.
    bool execute(CommandHandler* handler) override;
    // Takes the clipping off the clip board, so that undo and redo leave one clipping of the command
    // there, as for a range copy.
    bool unexecute(CommandHandler* handler) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Clipping> m_clipping;
    std::shared_ptr<Timeline const> m_target;
    MediaVector m_medias;
    std::string m_name;
};

} // namespace VtMediaLib
