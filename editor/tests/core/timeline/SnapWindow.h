// The timeline the snapping tests drag on: a real project with the mixer of joined clips of three
// tracks, the playhead and the marker rail's flag, and a caller's own snap positions. One test thread.
#pragma once

#include "editor/core/application/Veltrano.h"
#include "editor/core/timeline/SnapLocationProvider.h"
#include "editor/core/timeline/TimelineSnapper.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/project/CommandHandler.h"
#include "support/EditorProject.h"

#include <memory>
#include <set>
#include <vector>

namespace VtEditorTest {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

struct Positions : VtEditor::SnapLocationProvider {
    explicit Positions(std::vector<long long> at) : ticks(std::move(at)) {}
    int numberOfSnapLocations() const override { return static_cast<int>(ticks.size()); }
    long long snapLocation(int index) const override { return ticks.at(static_cast<std::size_t>(index)); }
    std::vector<long long> ticks;
};

// A project window's timeline: the mixer of joined clips with three tracks, the playhead and the
// marker rail's flag.
struct SnapWindow {
    SnapWindow() {
        p.kinds.edit([&](VtMediaLib::CommandHandler& h) {
            auto const mixer = h.newMixer(VtEditor::Veltrano::unifiedMixerName());
            for (int i = 0; i < 3; ++i)
                tracks.push_back(h.newTrack(mixer, -1));
        });
        playhead->setPlayheadTime(5000);
    }

    MediaPtr place(VtTest::ClipKind kind, int track, long long start, long long duration) {
        auto const clip = p.kinds.detached(kind, duration);
        p.kinds.edit([&](VtMediaLib::CommandHandler& h) {
            h.addMedia(tracks.at(static_cast<std::size_t>(track)), clip, start);
        });
        return clip;
    }

    std::set<long long> points(VtEditor::SelectedObjectSet const& excluded = {}, bool ignorePlayhead = true,
                               VtEditor::TimelineSnapper::Providers const& providers = {}) {
        snapper.refreshSnapPoints(excluded, ignorePlayhead, providers);
        return snapper.snapPoints();
    }

    EditorProject p;
    std::vector<std::shared_ptr<VtMediaLib::Track const>> tracks;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead =
        std::make_shared<VtRenderLib::SharedPlayheadData>();
    std::shared_ptr<VtEditor::SharedValue<bool>> markerRail =
        std::make_shared<VtEditor::SharedValue<bool>>(false);
    VtEditor::TimelineSnapper snapper{p.zu, playhead, markerRail};
};

} // namespace VtEditorTest
