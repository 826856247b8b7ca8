// The asset bin's list of video actions read from "actions.plist", damaged as a fuzzed one had it (the
// shipped list is read through the asset descriptors' tests). A text holding U+0000 made libplist's
// copying getter abort the editor; it is read up to the character.
#include "editor/qt/assetBin/ActionList.h"

#include "actionlib/ActionDescription.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using VtEditor::ActionList;

namespace {

QByteArray bytesOf(std::string const& text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

TEST(ActionList, ATextHoldingNulIsReadUpToIt) {
    std::string const name("Zoom\0In", 7);
    // {"actions": [{"name": ..., "parameterRanges": [{"parameter": "scale0", "code": "(* x 1.5)",
    // "modifier": "origToModified"}]}]}
    std::string const xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>actions</key><array>"
        "<dict><key>name</key><string>" +
        name +
        "</string><key>parameterRanges</key><array><dict>"
        "<key>parameter</key><string>scale0</string><key>code</key><string>(* x 1.5)</string>"
        "<key>modifier</key><string>origToModified</string></dict></array></dict></array></dict></plist>\n";
    std::vector<ActionList::Entry> const entries = ActionList::read(bytesOf(xml));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Zoom");
    ASSERT_TRUE(entries[0].description);
    EXPECT_EQ(entries[0].description->rangeDescriptions().size(), 1u);
}

} // namespace
