/*
 * Checks that a clipboard keeps a plain list of clippings, duplicates included, and that neither
 * its contents nor metadata reach its XML. Each test builds its own lock owner and board. Where
 * metadata is refused, the tests also check the message, the release of the lock and that the
 * board still works afterwards.
 */
#include "medialib/clipbin/ClipBoard.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "support/TestLockOwner.h"

#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
    // Adding the same clipping again makes a second entry, so the size is 3. One removal then
    // takes out both entries of it and leaves 1.
    board.addClipping(a);
    EXPECT_EQ(3u, board.size());

    board.removeClipping(a);
    EXPECT_EQ(1u, board.size());
    // Removing a clipping that is no longer there, or never was, changes nothing and raises no
    // error.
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
    // The board holds a clipping at this point, yet the element is written empty.
    EXPECT_EQ("<ClipBoard id=\"1\"  />\n", out.str());
    // Even an explicit request to generate the map leaves the board without one, which is the
    // state the refusals in the next test depend on.
    board.generateMetaDataMap();
    EXPECT_EQ(nullptr, board.metaDataPtr());
}

// The clipboard keeps no metadata: every metadata operation is refused with an exception, the lock is
// released, and the clipboard goes on working and still writes no MetaData element.
TEST(ClipBoardTest, RefusesMetadataOperationsWithoutAMap) {
    auto const lock = VtTest::TestLockOwner::create();
    ClipBoard board(lock);
    // The lambdas hold the board by reference, so they must run while it is in scope. Plain and
    // templated forms are listed separately because each has to refuse on its own.
    std::vector<std::pair<char const*, std::function<void()>>> const operations = {
        {"addMetaData", [&] { board.addMetaData("name", "value"); }},
        {"addMetaData<int>", [&] { board.addMetaData<int>("count", 5); }},
        {"metaDataValue", [&] { board.metaDataValue("name"); }},
        {"metaDataAttribute<bool>", [&] { board.metaDataAttribute<bool>("flag"); }},
        {"metaData", [&] { board.metaData(); }},
        {"removeMetaData", [&] { board.removeMetaData("name"); }},
    };
    for (auto const& [name, operation] : operations) {
        // The trace lasts for one pass of the loop and adds the operation's name to failures,
        // which would otherwise look alike.
        SCOPED_TRACE(name);
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (VtMediaLibException const& e) {
            // The message is searched and not compared whole, so text around the expected phrase
            // does no harm.
            EXPECT_NE(std::string::npos,
                      std::string(e.what()).find("Subproject doesn't have a meta data map"))
                << e.what();
        }
        EXPECT_EQ(0, lock->readHolds());
    }

    // Adding and writing after the refusals shows that none of them left a map or a lock behind
    // that would change later behaviour.
    board.addClipping(std::make_shared<Clipping>("a"));
    EXPECT_EQ(1u, board.size());
    std::ostringstream out;
    board.toXML(out);
    EXPECT_EQ("<ClipBoard id=\"1\"  />\n", out.str());
}

} // namespace
} // namespace VtMediaLib
