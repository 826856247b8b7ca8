// The project the marker and caption benchmarks share: 10,000 real clips on the unified mixer
// (three picture tracks and two sound tracks, 2,000 clips of 30 ticks each, end to end), 1,000
// markers on the first picture track's clips and 5,000 captions on the first sound track's clips.
// The markers and captions are set straight on the parameters: the set-up is not what is measured.
#pragma once

#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/MediaFaces.h"
#include "support/EditorProject.h"

namespace VtBench {

constexpr int kMarkedTracks = 5;
constexpr int kMarkedClipsPerTrack = 2000;
constexpr long long kMarkedClipTicks = 30;

inline VtEditorTest::EditorProject& placeMarkedClips(VtEditorTest::EditorProject& project) {
    using namespace VtMediaLib;
    project.addUnifiedMixer(kMarkedTracks);
    int markers = 0;
    int captions = 0;
    for (int track = 0; track < kMarkedTracks; ++track) {
        for (int i = 0; i < kMarkedClipsPerTrack; ++i) {
            auto const clip =
                project.placeOnUnified(track < 3 ? VtTest::ClipKind::Image : VtTest::ClipKind::Audio, track,
                                       i * kMarkedClipTicks, kMarkedClipTicks);
            if (track == 0 && markers < 1000 && i % 2 == 0) {
                auto const toc = dynamic_cast<MediaFaces&>(*clip).toc();
                toc->addKeyFrame(clip->toParameterTime(toc, SafeRational(10)), "Marker", RationalTime(0));
                ++markers;
            }
            if (track == 3 && captions < 5000) {
                auto const parameter = dynamic_cast<CaptionableMedia&>(*clip).captions();
                for (long long t : {0, 6, 12})
                    if (captions < 5000) {
                        parameter->addKeyFrame(clip->toParameterTime(parameter, SafeRational(t)),
                                               CaptionData("caption", CaptionData::Lower), RationalTime(0));
                        ++captions;
                    }
            }
        }
    }
    return project;
}

} // namespace VtBench
