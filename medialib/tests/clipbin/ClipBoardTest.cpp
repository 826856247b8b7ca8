#include "medialib/clipbin/ClipBoard.h"

#include "medialib/clipbin/Clipping.h"
#include "medialib/datatypes/XMLOptions.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace VtMediaLib {
namespace {

TEST(ClipBoardTest, KeepsClippingsAndRemovesEveryEntryOfOne) {
    auto const lock = VtTest::TestLockOwner::create();
    ClipBoard board(lock);
    EXPECT_EQ(0u, board.size());

    auto const a = std::make_shared<Clipping>("a");
    auto const b = std::make_shared<Clipping>("b");
    board.addClipping(a);
    board.addClipping(b);
    board.addClipping(a);
    EXPECT_EQ(3u, board.size());

    board.removeClipping(a);
    EXPECT_EQ(1u, board.size());
    board.removeClipping(a);
    board.removeClipping(std::make_shared<Clipping>("never added"));
    EXPECT_EQ(1u, board.size());
    EXPECT_EQ(0, lock->readHolds());
}

TEST(ClipBoardTest, WritesAnEmptyElementAndKeepsNoMetadata) {
    auto const lock = VtTest::TestLockOwner::create();
    ClipBoard board(lock);
    board.addClipping(std::make_shared<Clipping>("a"));
    std::ostringstream out;
    board.toXML(out);
    EXPECT_EQ("<ClipBoard id=\"1\"  />\n", out.str());
    board.generateMetaDataMap();
    EXPECT_EQ(nullptr, board.metaDataPtr());
}

} // namespace
} // namespace VtMediaLib
