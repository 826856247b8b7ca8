// Changes the speed scalar of one clip on its track (the clip keeps its start, its duration follows
// the scalar, its linked clips follow it); undo restores the snapshots taken before. Successive
// stretches of one clip merge into one. Held by shared pointer in a history; runs on the executing
// thread, changing the model only through the CommandHandler.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/commands/LinkedMediaStates.h"
#include "medialib/datatypes/SafeRational.h"

namespace VtMediaLib {

class Media;

class StretchCmd : public Command {
public:
    StretchCmd(std::shared_ptr<Media const> media, SafeRational scalar);
    StretchCmd(std::shared_ptr<Media const> media, double scalar);
    // A copy holds no clip, scalar or snapshot.
    StretchCmd(StretchCmd const& other);

    static std::shared_ptr<StretchCmd> create(std::shared_ptr<Media const> media, SafeRational scalar);
    static std::shared_ptr<StretchCmd> create(std::shared_ptr<Media const> media, double scalar);

    std::string description() const override;
    StretchCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;
    // A later stretch of the same clip on the same track takes over this one's snapshot and stands for both.
    std::shared_ptr<Command> combine(std::shared_ptr<Command> const& other) override;

    std::shared_ptr<Media const> const& media() const { return m_media; }
    double actualScalar() const { return m_actualScalar; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Media const> m_media;
    double m_requestedScalar = 0;
    bool m_rationalForm = false;
    double m_oldScalar = 0;
    double m_actualScalar = 0;
    SafeRational m_oldRationalScalar;
    SafeRational m_requestedRationalScalar;
    LinkedMediaStates m_savedStates;
};

} // namespace VtMediaLib
