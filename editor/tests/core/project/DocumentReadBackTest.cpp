/*
 * Streams texts through DocumentReadBack and checks two results: that the joined pieces are
 * exactly the bytes written, and that the answer is 0 for a project's document and 237 for other
 * or cut-off text. The order is to write to stream(), call finish(), then ask for pieces() and
 * answer(). The fixture's project supplies the real document, long enough to span several blocks.
 * The last test leaves out finish() to check that destruction alone ends the reading.
 */
#include "editor/core/project/DocumentReadBack.h"

#include "editor/core/project/ProjectDocumentFile.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "support/EditorProject.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using VtEditor::DocumentReadBack;

namespace {

// The views own no characters, so they are copied into one string; where one block ended and the
// next began no longer shows in the comparison.
std::string joined(std::vector<std::string_view> const& pieces) {
    std::string text;
    for (std::string_view const piece : pieces)
        text += piece;
    return text;
}

class DocumentReadBackTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(package());
        // The 300 clips below go in turn to indexes 0, 1 and 2, end to end: i = 4 lands on index 1
        // at 30 with length 30, and each index gets 100 clips.
        project.addUnifiedMixer(3);
        // Enough clips for the document to pass in many blocks.
        for (int i = 0; i < 300; ++i)
            project.placeOnUnified(VtTest::ClipKind::Video, i % 3, (i / 3) * 30, 30);
    }
    fs::path package() const { return m_scratch.path() / "Demo.vlproj"; }
    // Made without DocumentReadBack, so it serves as the independent text to compare with.
    std::string document() const {
        return VtEditor::ProjectDocumentFile::projectXML(*project.zu, package().string());
    }

    VtMediaLibTest::ScratchFolder m_scratch;
    VtEditorTest::EditorProject project;
};

TEST_F(DocumentReadBackTest, TheProjectWrittenThroughTheCheckIsItsDocumentAndReadsBack) {
    std::string const expected = document();
    // Guards the test itself: with a shorter document, few or no closes would meet a block's end.
    ASSERT_GT(expected.size(), 4 * DocumentReadBack::kBlockBytes);

    DocumentReadBack readBack(package().string());
    {
        // Given the same package path as document() uses, so both texts are written relative to
        // one folder.
        VtMediaLib::XMLOptions options(readBack.stream());
        options.setRelativePath(package().string());
        // Held while toXML walks the project and released at the closing brace, before finish() is
        // called.
        VtMediaLib::ReadWriteMutex::ScopedReadLock const lock(project.zu->mutex());
        project.zu->toXML(options, 0, std::string());
    }
    readBack.finish();
    // Every empty element's ">" turned into "/>", also where it met the end of a block.
    EXPECT_EQ(joined(readBack.pieces()), expected);
    EXPECT_EQ(readBack.answer(), 0);
}

TEST_F(DocumentReadBackTest, TextsAreReadAsTheyArriveAndOnlyAProjectReadsBack) {
    std::string const whole = document();
    struct Case {
        char const* what;
        std::string text;
        std::size_t pieceBytes;
        int answer;
    };
    Case const cases[] = {
        {"the project's document in one piece", whole, whole.size(), 0},
        {"the project's document a byte at a time", whole, 1, 0},
        {"the project's document in odd pieces", whole, 4093, 0},
        {"cut short in a later block", whole.substr(0, whole.size() / 2), 1000, 237},
        {"cut short in its head", whole.substr(0, 120), 7, 237},
        {"not a project", "<NotAProject/>\n", 3, 237},
        {"nothing", "", 1, 237},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.what);
        DocumentReadBack readBack(package().string());
        // The last piece is shortened to what is left: 120 bytes in pieces of 7 make 17 full
        // writes and one of a single byte.
        for (std::size_t at = 0; at < row.text.size(); at += row.pieceBytes)
            readBack.stream().write(row.text.data() + at,
                                    std::streamsize(std::min(row.pieceBytes, row.text.size() - at)));
        readBack.finish();
        // The pieces hold the whole text even where the answer is 237; a refused document is not
        // cut.
        EXPECT_EQ(joined(readBack.pieces()), row.text);
        EXPECT_EQ(readBack.answer(), row.answer);
    }
}

TEST_F(DocumentReadBackTest, AStepBackRewritesTheEndOfWhatWasWrittenAtEveryBlockEdge) {
    // An empty element's close written as the project writer does it: ">\n", a step back over it,
    // "/>\n" in its place.
    std::size_t const block = DocumentReadBack::kBlockBytes;
    // The offsets put the close on both sides of a block's edge. At block - 2 the ">\n" ends
    // exactly with the block and "/>\n" runs one byte past it; at block - 1 the step back itself
    // has to cross the edge.
    for (std::size_t const before :
         {std::size_t(0), block - 3, block - 2, block - 1, block, block + 1, 2 * block - 2, 3 * block + 5}) {
        SCOPED_TRACE(before);
        DocumentReadBack readBack(package().string());
        std::ostream& out = readBack.stream();
        out << std::string(before, 'x');
        std::streampos const beforeClose = out.tellp();
        // tellp must count all bytes written so far, not those in the current block, or the seekp
        // below would land in the wrong place.
        EXPECT_EQ(std::streamoff(beforeClose), std::streamoff(before));
        out.write(">\n", 2);
        out.seekp(beforeClose);
        // Three bytes replace two, so nothing of the earlier close is left behind.
        out.write("/>\n", 3);
        out << "<End/>";
        readBack.finish();
        EXPECT_EQ(joined(readBack.pieces()), std::string(before, 'x') + "/>\n<End/>");
        // A row of x and an End element are no project, though their bytes are kept.
        EXPECT_EQ(readBack.answer(), 237);
    }
}

TEST_F(DocumentReadBackTest, ACheckLeftUnfinishedStopsItsReading) {
    std::string const whole = document();
    // Each pass destroys its object with the reader at another point: nothing received, 100 bytes,
    // half the document. There is nothing to assert; the test passes by coming to its end.
    for (std::size_t const written : {std::size_t(0), std::size_t(100), whole.size() / 2}) {
        SCOPED_TRACE(written);
        // The reader waits for more that never comes; going away must end it, not wait for ever.
        DocumentReadBack readBack(package().string());
        readBack.stream().write(whole.data(), std::streamsize(written));
    }
}

} // namespace
