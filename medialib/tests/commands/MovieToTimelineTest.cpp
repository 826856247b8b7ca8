// A movie written by the test with FFmpeg is loaded as a source and its clips are laid onto the
// timeline, each an undoable edit of a real project: undo gives back the whole document and the bin
// before, redo the ones after, with the very same source object.
#include "WholeProjectFixture.h"
#include "medialib/commands/AddSourceCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"

#include <memory>

using namespace VtMediaLib;
using VtWholeProjectTest::MediaFolder;
using VtWholeProjectTest::WholeProjectFixture;

namespace {

struct MovieProject : WholeProjectFixture {
    MovieProject() {
        edit([&](CommandHandler& h) {
            h.newVisualMixer(640, 480);
            pictures = h.newVisualTrack(-1);
            h.newAudioMixer(44100, 16, 2);
            sounds = h.newAudioTrack(-1);
        });
    }

    template <class T, class M>
    static std::shared_ptr<T const> firstTrack(std::shared_ptr<M const> const& mixer) {
        return mixer && mixer->numTracks() > 0 ? std::dynamic_pointer_cast<T const>(mixer->trackAtIndex(0))
                                               : nullptr;
    }

    MediaFolder folder;
    std::shared_ptr<VisualTrack> pictures;
    std::shared_ptr<AudioTrack> sounds;
};

TEST(MovieToTimeline, LoadingAMovieAndAddingItAreEachOneUndoableEdit) {
    MovieProject p;
    std::string const path = p.folder.movie("take.mov", 30, 1, true);

    auto const load = LoadSourceCmd::create(path);
    VtTest::roundTrip(p, load);
    auto const source = load->source();
    ASSERT_TRUE(source);
    EXPECT_EQ(p.bin(), (std::vector<std::shared_ptr<Source const>>{source}));

    auto const sourceTimeline = source->timeline();
    auto const video = MovieProject::firstTrack<AbstractVisualTrack>(sourceTimeline->visualMixer());
    auto const sound = MovieProject::firstTrack<AudioTrack>(sourceTimeline->audioMixer());
    ASSERT_TRUE(video);
    ASSERT_TRUE(sound);

    auto const add = AddSourceCmd::create(source, 90, Range<long long>(0, 0));
    add->addTrackMap<AbstractVisualTrack>(video, p.pictures);
    add->addTrackMap<AudioTrack>(sound, p.sounds);
    VtTest::roundTrip(p, add);

    auto const picture = p.pictures->allMedias();
    auto const audio = p.sounds->allMedias();
    ASSERT_EQ(picture.size(), 1u);
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(picture.front()->trackRange().start(), 90);
    EXPECT_EQ(audio.front()->trackRange().start(), 90);
    // One second of pictures at the project's 30 ticks a second.
    EXPECT_EQ(picture.front()->trackRange().duration(), 30);
    EXPECT_TRUE(picture.front()->isLinkedWith(audio.front()));

    // Taking both edits back leaves the project as it was made, with an empty bin.
    p.project->undo();
    p.project->undo();
    EXPECT_TRUE(p.pictures->allMedias().empty());
    EXPECT_TRUE(p.bin().empty());
}

} // namespace
