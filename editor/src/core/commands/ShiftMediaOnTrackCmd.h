// Makes room on a track for dragged clips about to land on a range: the clips in the way are pushed
// to one side, packed against the range, and whatever they would then cover is pushed further first;
// on the other tracks the dragged clips will occupy, the clips over the range move as one block by
// the same amount. Each moved clip enters the drag's shifted-clip map with the start it had before,
// so that RestoreShiftedMediaCmd can bring it back. The subclasses choose the side. The map belongs
// to the drop controller and is filled during the first execution only; undo and redo replay the
// recorded steps. Main thread, inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "editor/core/commands/ListCursor.h"
#include "editor/core/commands/MediaLinkRecord.h"
#include "medialib/datatypes/Range.h"

#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace VtMediaLib {
class Media;
class Mixer;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

// Each shifted clip with its start before the drag first shifted it.
using ShiftedMediaMap = std::map<std::shared_ptr<VtMediaLib::Media const>, long long>;

class ShiftMediaOnTrackCmd : public EditorMultiCommand {
public:
    using MediaList = std::list<std::shared_ptr<VtMediaLib::Media const>>;
    using MediaSet = std::set<std::shared_ptr<VtMediaLib::Media const>>;

    ShiftMediaOnTrackCmd* clone() const override = 0;

    // The range the shifted clips of `range`, `length` ticks long in all, will occupy.
    virtual VtMediaLib::Range<long long> nextRange(VtMediaLib::Range<long long> const& range,
                                                   long long length) const = 0;
    // The order the clips move in: the one farthest from the free side first.
    virtual std::unique_ptr<ListCursor<std::shared_ptr<VtMediaLib::Media const>>>
    createListCursor(std::shared_ptr<MediaList const> const& list) const = 0;
    // The move of one clip of the list (in start order) when all are packed against the range.
    virtual long long calculateMoveAmount(VtMediaLib::Range<long long> const& range,
                                          std::shared_ptr<VtMediaLib::Media const> const& clip,
                                          std::shared_ptr<MediaList const> const& list) const = 0;

protected:
    ShiftMediaOnTrackCmd(VtMediaLib::Range<long long> const& range, int trackIndex,
                         std::set<int> const& tracks, std::shared_ptr<VtMediaLib::Mixer const> mixer,
                         ShiftedMediaMap& shiftedMedia);
    ShiftMediaOnTrackCmd(ShiftMediaOnTrackCmd const& other) = default;

    // Links are taken apart only for the clips that move, and made again at the end: the model's move
    // carries linked clips along, and each clip here moves by its own amount.
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

    // `excluded` is this call's own copy: clips shifted by the calls above are never shifted again.
    void shiftMediaOnTrack(VtMediaLib::Range<long long> const& range, int trackIndex,
                           std::set<int> const& tracks, std::shared_ptr<VtMediaLib::Mixer const> const& mixer,
                           MediaSet excluded, MediaLinkRecord& links);

    // Second form of the subclasses' create: the track's index, and that index alone as the set.
    static int indexOf(std::shared_ptr<VtMediaLib::Mixer const> const& mixer,
                       std::shared_ptr<VtMediaLib::Track const> const& track);

private:
    // A shift that would push the clip before the timeline's start fails as a collision does.
    void shiftClip(std::shared_ptr<VtMediaLib::Media const> const& clip, long long amount,
                   MediaLinkRecord& links);

    VtMediaLib::Range<long long> m_range;
    int m_trackIndex;
    std::set<int> m_tracks;
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    ShiftedMediaMap& m_shiftedMedia;
};

// What the two sides share besides the algorithm: their making in both forms, and their copy.
template <class Side> class ShiftMediaOnTrackSide : public ShiftMediaOnTrackCmd {
public:
    ShiftMediaOnTrackSide(VtMediaLib::Range<long long> const& range, int trackIndex,
                          std::set<int> const& tracks, std::shared_ptr<VtMediaLib::Mixer const> mixer,
                          ShiftedMediaMap& shiftedMedia)
        : ShiftMediaOnTrackCmd(range, trackIndex, tracks, std::move(mixer), shiftedMedia) {}

    // `tracks` holds the indexes of every track the dragged clips will occupy, `trackIndex` among them.
    static std::shared_ptr<Side> create(VtMediaLib::Range<long long> const& range, int trackIndex,
                                        std::set<int> const& tracks,
                                        std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                        ShiftedMediaMap& shiftedMedia) {
        return std::make_shared<Side>(range, trackIndex, tracks, std::move(mixer), shiftedMedia);
    }
    // One track of the mixer alone.
    static std::shared_ptr<Side> create(VtMediaLib::Range<long long> const& range,
                                        std::shared_ptr<VtMediaLib::Track const> const& track,
                                        std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                        ShiftedMediaMap& shiftedMedia) {
        int const index = indexOf(mixer, track);
        return create(range, index, {index}, std::move(mixer), shiftedMedia);
    }

    ShiftMediaOnTrackCmd* clone() const override { return new Side(static_cast<Side const&>(*this)); }
};

} // namespace VtEditor
