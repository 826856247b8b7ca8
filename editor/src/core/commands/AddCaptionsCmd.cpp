/*
 * Lays a grid of blank captions over a clip by executing one keyframe step per grid point. Grid
 * points are ticks counted from zero at a fixed spacing taken from the project's rate. One loop
 * walks forward from zero to the length found for the clip, and a second walks backward until the
 * caption parameter's own time would turn negative.
 */
#include "editor/core/commands/AddCaptionsCmd.h"

#include "editor/core/captions/CaptionTimes.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"

namespace VtEditor {

using namespace VtMediaLib;

AddCaptionsCmd::AddCaptionsCmd(std::shared_ptr<CaptionableMedia const> clip)
    : EditorMultiCommand("AddCaptionsCmd"), m_clip(std::move(clip)) {}

std::shared_ptr<AddCaptionsCmd> AddCaptionsCmd::create(std::shared_ptr<CaptionableMedia const> clip) {
    return std::make_shared<AddCaptionsCmd>(std::move(clip));
}

AddCaptionsCmd* AddCaptionsCmd::clone() const {
    return new AddCaptionsCmd(*this);
}

void AddCaptionsCmd::executeCommands(CommandHandler const*) {
    if (!m_clip)
        return;
    // The clip calls back into the dispatcher, which then holds its source, if it has one. Without
    // a source the length stays the clip's duration on the track; with one it is the source's
    // duration stretched by the clip's scalar.
    SourceForMediaDispatcher dispatcher;
    m_clip->receiveDispatcher(&dispatcher);
    long long length = m_clip->trackRange().duration();
    if (auto const source = dispatcher.source())
        length =
            static_cast<long long>(static_cast<double>(source->timeRange().duration()) * m_clip->scalar());
    // Four seconds at the project's rate: 120 ticks at 30 ticks a second.
    long long const spacing =
        std::max(1LL, CaptionTimes::ticksForSeconds(4, CaptionTimes::editRateOf(*m_clip)));
    // The spacing above is at least 1, because a step of zero, possible at very slow rates, would
    // keep both loops from ending.
    auto const captions = m_clip->captions();
    CaptionData const blank(std::string(), CaptionData::Lower);
    auto add = [&](long long ticks) {
        execute(AddParameterKeyFrameCmd<LeftParameter<CaptionData>>::create(m_clip, captions,
                                                                            SafeRational(ticks), blank, 0));
    };
    // With a length of 300 and a spacing of 120, captions land at 0, 120 and 240.
    for (long long t = 0; t < length; t += spacing)
        add(t);
    // Starts one step below zero, since the forward loop has already handled zero, and converts
    // every candidate to parameter time before adding it.
    for (long long t = -spacing; m_clip->toParameterTime(captions, SafeRational(t)) >= RationalTime(0);
         t -= spacing)
        add(t);
}

} // namespace VtEditor
