// A project with every clip kind a user has, over real files, read back whole; and the same document cut
// short at many places, each of which must end the read with an error (or read a whole document), never
// crash or leak.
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

} // namespace
