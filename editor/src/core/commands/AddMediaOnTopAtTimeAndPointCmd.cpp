/*
 * Drops a clip on the canvas in two stages: a nested command places it on the mixer, then three
 * parameter changes set its x, y and z translation. The nested command is built in the
 * constructor, so both stages share the same clip and tick. The translation parameters come from a
 * sizer that the clip fills in through dispatch.
 */
#include "editor/core/commands/AddMediaOnTopAtTimeAndPointCmd.h"

#include "actionlib/ActionBin.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "editor/core/commands/AddMediaOnTopAtTimeCmd.h"
#include "editor/core/dispatchers/MediaSizer.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

using namespace VtMediaLib;

// Members are initialised in declaration order, and m_placement is declared last. That is why
// m_media copies the pointer and m_placement can afterwards take it by move; placing m_placement
// first in the class would leave m_media null.
AddMediaOnTopAtTimeAndPointCmd::AddMediaOnTopAtTimeAndPointCmd(
    std::shared_ptr<Media const> media, std::shared_ptr<Mixer const> mixer, long long time, Point point,
    std::shared_ptr<ZuMediaLib::ActionBin const> actionBin)
    : EditorZuMultiCommand("AddMediaOnTopAtTimeAndPointCmd"), m_media(media), m_time(time), m_point(point),
      m_actionBin(std::move(actionBin)),
      m_placement(AddMediaOnTopAtTimeCmd::create(std::move(media), std::move(mixer), time)) {}

std::shared_ptr<AddMediaOnTopAtTimeAndPointCmd>
AddMediaOnTopAtTimeAndPointCmd::create(std::shared_ptr<Media const> media, std::shared_ptr<Mixer const> mixer,
                                       long long time, Point point,
                                       std::shared_ptr<ZuMediaLib::ActionBin const> actionBin) {
    return std::make_shared<AddMediaOnTopAtTimeAndPointCmd>(std::move(media), std::move(mixer), time, point,
                                                            std::move(actionBin));
}

AddMediaOnTopAtTimeAndPointCmd* AddMediaOnTopAtTimeAndPointCmd::clone() const {
    // A member-wise copy: the clone points to the same m_placement command as the original.
    return new AddMediaOnTopAtTimeAndPointCmd(*this);
}

void AddMediaOnTopAtTimeAndPointCmd::executeCommands(CommandHandler const*) {
    // Placement comes first, so the clip already lies at m_time on its track when the translation
    // is set for that tick.
    execute(m_placement);
    MediaSizer sizer;
    m_media->receiveDispatcher(&sizer);
    // The order x, y, z must match the indexes of translationAt, since the loop pairs them by
    // position. The values are absolute: a drop at x = 120 sets 120, whatever the translation was
    // before.
    double const coordinates[] = {m_point.x(), m_point.y(), m_point.z()};
    for (int i = 0; i < 3; ++i)
        zuExecute(ZuMediaLib::ZuChangeParameterCmd::createWithAbsolute(ParametricHolder(m_media),
                                                                       sizer.translationAt(i), m_actionBin,
                                                                       SafeRational(m_time), coordinates[i]));
}

} // namespace VtEditor
