// The clip's read-only extra data that names its action bin under one key.
#include "actionlib/ActionBinDataProvider.h"

#include "actionlib/ActionBin.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ZuMediaLib;

// The key is compared with its case, and a write is turned down by returning false, not by
// throwing.
TEST(ActionBinDataProviderTest, AnswersItsOneKeyExactlyAndIsReadOnly) {
    auto const bin = ActionBin::create();
    ActionBinDataProvider provider("visual-actionbin", bin);
    EXPECT_EQ(provider.keys(), std::list<std::string>{"visual-actionbin"});
    EXPECT_TRUE(provider.acceptsKey("visual-actionbin"));
    EXPECT_FALSE(provider.acceptsKey("Visual-ActionBin"));
    EXPECT_EQ(provider.valueForKey("visual-actionbin"), bin);
    EXPECT_EQ(provider.valueForKey("Visual-ActionBin"), nullptr);
    // Offers a different bin, so that the next check can tell a refused write from a stored one.
    EXPECT_FALSE(provider.setValueForKey("visual-actionbin", ActionBin::create()));
    EXPECT_EQ(provider.valueForKey("visual-actionbin"), bin);
    // The caller owns the raw pointer clone returns; the copy answers with the same bin, not a
    // duplicate of it.
    std::unique_ptr<ActionBinDataProvider> copy(provider.clone());
    EXPECT_EQ(copy->valueForKey("visual-actionbin"), bin);
}
