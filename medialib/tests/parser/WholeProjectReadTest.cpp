// A project with every clip kind a user has, over real files, read back whole; and the same document cut
// short at many places, each of which must end the read with an error (or read a whole document), never
// crash or leak.
#include "medialib/timeline/Media.h"
#include "parser/FileClipTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace VtMediaLib;

namespace {

std::string everyKindDocument(VtTest::RealKindsProject& kinds) {
    long long start = 0;
    for (auto const kind : VtTest::allClipKinds()) {
        kinds.place(kind, 0, start, 20);
        start += 30;
    }
    // A movie with its sound, linked as a user adds them.
    kinds.placeMovieWithSound(1, 10, 30);
    return VtTest::fullDocument(*kinds.project);
}

TEST(WholeProjectReadTest, EveryClipKindWritesTheSameBytesAfterReadingBack) {
    VtTest::RealKindsProject kinds;
    std::string const written = everyKindDocument(kinds);
    for (char const* element :
         {"<AMFile ", "<VMFile ", "<IMFile ", "<ScreenVMFile ", "<Callout ", "<Caption ", "<TextBox ",
          "<Group ", "<UnifiedMedia ", "<ImageTransition ", "<AudioTransition "})
        EXPECT_THAT(written, ::testing::HasSubstr(element));
    VtTest::DocumentReader reader;
    EXPECT_EQ(VtTest::fullDocument(*reader.read(written)), written);
}

TEST(WholeProjectReadTest, ADocumentCutShortEndsTheReadWithAnError) {
    VtTest::RealKindsProject kinds;
    std::string const written = everyKindDocument(kinds);
    VtTest::DocumentReader reader;
    // Cuts at element boundaries and inside tags, attribute values and names alike.
    std::size_t const step = written.size() / 60 + 1;
    for (std::size_t cut = 0; cut < written.size(); cut += step) {
        SCOPED_TRACE(cut);
        EXPECT_NE(reader.failure(written.substr(0, cut)), "no error");
    }
}

// The picture clip comes before its sound in the document, so its link names a later clip: links are
// made once the timeline is read. One side's list is enough; an id naming no clip links nothing.
TEST(WholeProjectReadTest, LinksAreRestoredOnceTheTimelineIsRead) {
    VtTest::RealKindsProject kinds;
    kinds.placeMovieWithSound(0, 10, 30);
    std::string const written = VtTest::fullDocument(*kinds.project);
    auto const soundList = written.find("<LinkedMedia>", written.find("<AMFile "));
    std::string oneSided = written;
    oneSided.erase(soundList, oneSided.find("</LinkedMedia>", soundList) + 14 - soundList);
    for (std::string const& text : {written, oneSided}) {
        VtTest::DocumentReader reader;
        reader.read(text);
        auto const picture = reader.clip<Media>(text, "<VMFile ");
        auto const sound = reader.clip<Media>(text, "<AMFile ");
        EXPECT_TRUE(picture->isLinkedWith(sound));
        EXPECT_TRUE(sound->isLinkedWith(picture));
    }
    VtTest::DocumentReader reader;
    std::string const nowhere =
        std::regex_replace(oneSided, std::regex("<MediaLink link=\"[0-9]+\""), "<MediaLink link=\"987654\"");
    reader.read(nowhere);
    EXPECT_FALSE(
        reader.clip<Media>(nowhere, "<VMFile ")->isLinkedWith(reader.clip<Media>(nowhere, "<AMFile ")));
}

} // namespace
