// One project exported several times in one process gives the same sound every time, sample for
// sample: joined clips of one movie read its sound through one shared decoder on their track, taking
// turns at the threads' pace, and those turns may not change what is heard.
#include "MovieFacts.h"
#include "export/MCExporterSettings.h"
#include "export/POMainConceptExporter.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMixer.h"
#include "support/RealClipKinds.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace VtRenderLib;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

constexpr int kExports = 4;

std::vector<float> exportedSound(VtTest::RealKindsProject& project, std::string const& path) {
    auto settings = std::make_shared<MCExporterSettings>(64, 48);
    auto exporter = POMainConceptExporter::create(project.project, nullptr);
    EXPECT_TRUE(exporter->doExportWithSettings(path, "", settings));
    return VtExportTest::readMovie(path, false).sound;
}

// Where two sounds first differ and by how much at most; "" when they are alike.
std::string difference(std::vector<float> const& a, std::vector<float> const& b) {
    if (a.size() != b.size())
        return std::to_string(a.size()) + " against " + std::to_string(b.size()) + " samples";
    auto const [at, other] = std::mismatch(a.begin(), a.end(), b.begin());
    if (at == a.end())
        return "";
    float largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::fabs(a[i] - b[i]));
    return "from sample " + std::to_string(at - a.begin()) + " on, by up to " + std::to_string(largest);
}

} // namespace

TEST(RepeatedExportSoundTest, TwoJoinedClipsOfOneMovieSoundTheSameInEveryExport) {
    VtMediaLibTest::ScratchFolder folder;
    VtTest::RealKindsProject project;
    project.edit([](VtMediaLib::CommandHandler& h) {
        auto const timeline = h.timeline();
        h.setAttributeValue(timeline->attributeWidth(), 64.0f);
        h.setAttributeValue(timeline->attributeHeight(), 48.0f);
        h.setAttributeValue(timeline->visualMixer()->attributeWidth(), 64.0f);
        h.setAttributeValue(timeline->visualMixer()->attributeHeight(), 48.0f);
    });
    // The movie's first second, its last and its second, one after the other on one track.
    project.placeOn(TrackFamily::Generic, ClipKind::Unified, 0, 0, 30, 0);
    project.placeOn(TrackFamily::Generic, ClipKind::Unified, 0, 30, 30, 90);
    project.placeOn(TrackFamily::Generic, ClipKind::Unified, 0, 60, 30, 30);
    // Sound on the audio mixer too, where the exporter looks for whether the project has sound.
    project.place(ClipKind::Audio, 0, 0, 90, 0);

    std::vector<float> const first = exportedSound(project, folder.file("first.mp4"));
    ASSERT_FALSE(first.empty());
    for (int again = 1; again < kExports; ++again)
        EXPECT_EQ(difference(exportedSound(project, folder.file("again.mp4")), first), "")
            << "export " << again + 1;
}
