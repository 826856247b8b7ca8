// Clones a clip for a cut and shares its edge modifications out: the clip keeps its start edge, the
// clone takes its end edge. Undo gives the clip its end edge back; redo splits again on the same clone.
// A step of the cut's compound command, which places the clone itself. Held by shared pointer in a
// history; runs on the executing thread, changing the project's clip only through the handler.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/datatypes/SafeRational.h"

#include <map>
#include <memory>
#include <string>

namespace VtMediaLib {

class EdgeModCommandHandler;
class Media;

class EdgeModCloneCmd : public Command {
public:
    explicit EdgeModCloneCmd(std::shared_ptr<Media const> media);

    static std::shared_ptr<EdgeModCloneCmd> create(std::shared_ptr<Media const> media);

    std::string description() const override;
    // Never copied: always an empty pointer.
    EdgeModCloneCmd* clone() const override;

    // A clip that carries no edge modifications is refused with a TypeException.
    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;
    bool reexecute(CommandHandler* handler) override;

    // The clone of the first execute, kept through undo and redo.
    std::shared_ptr<Media> mediaClone() const { return m_mediaClone; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    void setupClone() const;
    void removeLeftEdgeMods() const;
    void setupCloner(EdgeModCommandHandler* handler) const;
    void removeRightEdgeMods(EdgeModCommandHandler* handler) const;
    void resetCloner(EdgeModCommandHandler* handler, std::map<std::string, SafeRational> rightLengths) const;

    std::shared_ptr<Media const> m_media;
    std::shared_ptr<Media> m_mediaClone;
    std::map<std::string, SafeRational> m_rightLengths;
};

} // namespace VtMediaLib
