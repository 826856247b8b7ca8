// Copies clips from elsewhere onto chosen tracks of the project as one undoable step, keeping their
// timing relative to each other: the copy of the earliest clip starts at the add time, every other
// copy at the same distance from it as its clip had from the earliest clip. The caller maps each
// clip to a target track, may install clone editors that adjust each copy before it is added, and
// executes the command; afterwards clones(), cloneMap() and mappedTrack() find the copies, also
// after undo. Never creates tracks. Held by shared pointer in a history; runs on the executing thread
// inside the project's write lock (clone editors too, on a copy not yet in the project).
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <list>
#include <map>
#include <memory>
#include <set>

namespace VtMediaLib {

class Media;
class Track;

class CloneAddMediasCmd : public MultiCommand {
public:
    // A hook run on every new copy before it is added, in the order the hooks were installed.
    class CloneEditor {
    public:
        virtual ~CloneEditor() = default;
        virtual void editClone(std::shared_ptr<Media> const& clone) = 0;
    };

    using MediaSet = std::set<std::shared_ptr<Media const>>;
    using Mappings = std::map<std::shared_ptr<Track const>, MediaSet>;
    using CloneMap = std::map<std::shared_ptr<Media const>, std::shared_ptr<Media>>;

    explicit CloneAddMediasCmd(long long time);
    // The same mappings, clone map and add time; no clone editors and no recorded steps.
    CloneAddMediasCmd(CloneAddMediasCmd const& other);

    static std::shared_ptr<CloneAddMediasCmd> create(long long time);

    std::string description() const override;
    CloneAddMediasCmd* clone() const override;

    // Registers `media` to be copied onto `track`. A clip whose track range overlaps one already
    // mapped to the same track is refused with CollisionException for it, and nothing is mapped.
    virtual void addMapping(std::shared_ptr<Track const> const& track,
                            std::shared_ptr<Media const> const& media);
    void addCloneEditor(std::shared_ptr<CloneEditor> editor);

    long long time() const { return m_time; }
    CloneMap const& cloneMap() const { return m_cloneMap; }
    // The first target track whose clips hold this very clip; empty if it was never mapped.
    std::shared_ptr<Track const> mappedTrack(std::shared_ptr<Media const> const& media) const;
    // Adds every target track to `tracks` (not cleared first).
    void mappedTracks(std::set<std::shared_ptr<Track const>>* tracks) const;
    // Every copy of the clone map, in map order.
    std::shared_ptr<std::list<std::shared_ptr<Media>>> clones() const;
    // The largest end of a mapped clip's track range minus the add time, at least 0; measured on the
    // mapped clips themselves.
    long long additionLength() const;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::shared_ptr<Media const> findFirstInMappings() const;

    Mappings m_mappings;
    CloneMap m_cloneMap;
    long long m_time = 0;
    std::list<std::shared_ptr<CloneEditor>> m_cloneEditors;
};

} // namespace VtMediaLib
