/*
 * Adds a source's clips through a nested AddUnifiedMediasFromSourceCmd, then shifts those that
 * have a size to the drop point. The nested command must run first, because its list of added
 * clips drives the second stage and its fitting sets the translations that are read there. The
 * same list is exposed through the begin and end iterators.
 */
#include "editor/core/commands/AddUnifiedMediasFromSourceAtPointCmd.h"

#include "actionlib/ActionBin.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "editor/core/dispatchers/MediaSizer.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

using namespace VtMediaLib;

AddUnifiedMediasFromSourceAtPointCmd::AddUnifiedMediasFromSourceAtPointCmd(
    std::shared_ptr<Source const> source, long long time, std::shared_ptr<Mixer const> mixer,
    int startTrackIndex, long long stillLength, Size canvasSize, Point point,
    std::shared_ptr<ZuMediaLib::ActionBin const> actionBin)
    : EditorZuMultiCommand("AddUnifiedMediasFromSourceAtPointCmd"),
      m_add(AddUnifiedMediasFromSourceCmd::create(std::move(source), time, std::move(mixer), startTrackIndex,
                                                  stillLength, canvasSize)),
      m_time(time), m_point(point), m_actionBin(std::move(actionBin)) {}

AddUnifiedMediasFromSourceCmd::MediaList::const_iterator
AddUnifiedMediasFromSourceAtPointCmd::mediaBegin() const {
    // The iterators point into the nested command's own list, which is empty until that command
    // has executed.
    return m_add->addedMedia().begin();
}

AddUnifiedMediasFromSourceCmd::MediaList::const_iterator
AddUnifiedMediasFromSourceAtPointCmd::mediaEnd() const {
    return m_add->addedMedia().end();
}

AddUnifiedMediasFromSourceAtPointCmd* AddUnifiedMediasFromSourceAtPointCmd::clone() const {
    // The copy shares the nested command m_add, and with it the list of added clips.
    return new AddUnifiedMediasFromSourceAtPointCmd(*this);
}

void AddUnifiedMediasFromSourceAtPointCmd::executeCommands(CommandHandler const*) {
    execute(m_add);
    for (auto const& clip : m_add->addedMedia()) {
        // A new sizer for every clip, so nothing found for the previous clip carries over.
        MediaSizer sizer;
        clip->receiveDispatcher(&sizer);
        // A clip without a size, such as plain sound, has no place on the canvas and is left as it
        // was added.
        if (!sizer.hasSize)
            continue;
        // Relative to the point, each clip keeps the translation its fitting gave it.
        double const target[] = {m_point.x() + sizer.translationAt(0)->valueAtTime(RationalTime(0)),
                                 m_point.y() + sizer.translationAt(1)->valueAtTime(RationalTime(0)),
                                 m_point.z()};
        // The targets are computed before the first change, so moving x cannot affect what is read
        // for y. With the point at (100, 50) and a fitted translation of (-20, 10), the clip ends
        // at (80, 60); z is the point's own value.
        for (int i = 0; i < 3; ++i)
            zuExecute(ZuMediaLib::ZuChangeParameterCmd::createWithAbsolute(
                ParametricHolder(clip), sizer.translationAt(i), m_actionBin, SafeRational(m_time),
                target[i]));
    }
}

} // namespace VtEditor
