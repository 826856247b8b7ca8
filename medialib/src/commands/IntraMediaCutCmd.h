// Cuts a range of ticks out of the inside of one clip: the clip ends where the range begins and a clone
// of it begins where the range ends; its linked clips are cut alike and their pieces linked again.
// Effects straddling a new edge lose that side's edge modifications. Held by shared pointer in a
// history; runs on the executing thread, changing the model only through recorded steps.
#pragma once

#include "medialib/commands/ChangedMediasTeller.h"
#include "medialib/commands/MultiCommand.h"
#include "medialib/datatypes/Range.h"

#include <list>
#include <memory>

namespace VtMediaLib {

class Media;
class Track;

class IntraMediaCutCmd : public MultiCommand, public ChangedMediasTeller {
public:
    using MediaList = std::list<std::shared_ptr<Media const>>;

    IntraMediaCutCmd(std::shared_ptr<Track const> track, Range<long long> range);
    // The same track and range, but no clip, no created clips and no steps of its own.
    IntraMediaCutCmd(IntraMediaCutCmd const& other);

    static std::shared_ptr<IntraMediaCutCmd> create(std::shared_ptr<Track const> track,
                                                    Range<long long> range);

    std::string description() const override;
    IntraMediaCutCmd* clone() const override;

    // The cut clip, the clips linked with it and the clones: the cut changes nothing else.
    bool addChangedMedias(ChangedMediasTeller::MediaList& clips) const override;

    // The clones the first execution made: the cut clip's first, then its linked clips' in link order.
    std::shared_ptr<MediaList const> getCreatedMedias() const { return m_createdMedias; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

    // Finds the clip (kept even when a later test fails) and throws ValueException<Range<long long>>
    // when the range does not lie strictly inside one clip.
    void checkValidIntraMediaCut();

    Range<long long> const& range() const { return m_range; }

private:
    std::shared_ptr<Media> createTrimmedClone(std::shared_ptr<Media const> const& media, long long startTrim);
    void removeEffectLeftEdgeMods(Media const& clone);
    void removeEffectRightEdgeMods(Media const& media);

    std::shared_ptr<Track const> m_track;
    std::shared_ptr<Media const> m_media;
    Range<long long> m_range;
    std::shared_ptr<MediaList> m_createdMedias;
};

} // namespace VtMediaLib
