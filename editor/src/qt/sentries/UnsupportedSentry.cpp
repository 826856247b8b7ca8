/*
 * Checks each video track of a movie for a decoder and refuses the movie at the first track
 * without one. Null stats and files the loader cannot open are let in before the probe is made.
 */
#include "editor/qt/sentries/UnsupportedSentry.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/QTStatsLoader.h"
#include "medialib/platform/MovieProbe.h"
#include "rendering/platform/MovieCodecComponents.h"

namespace VtEditor {

bool UnsupportedSentry::doesAllowEntry(VtMediaLib::MediaFileStats const* stats) const {
    if (!stats)
        return true;
    VtMediaLib::QTStatsLoader loader;
    if (!loader.canOpenFile(stats->filename()))
        return true;
    VtMediaLib::platform::MovieProbe const movie(stats->filename());
    for (VtMediaLib::platform::StreamFacts const& track : movie.streams()) {
        // An attached picture, such as cover art, is reported as video but is not the movie's
        // picture, so its format does not count.
        if (track.kind != VtMediaLib::platform::StreamFacts::Kind::Video || track.attachedPicture)
            continue;
        if (!track.hasDecoder && !VtRenderLib::MovieCodecComponents::hasDecoder(track.fourCharCode))
            return false;
    }
    return true;
}

} // namespace VtEditor
