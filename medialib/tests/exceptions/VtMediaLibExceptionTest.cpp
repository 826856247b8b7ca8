/*
 * Checks that a copied exception returns the same message text as its source, which still has its
 * own after the copy.
 */
#include "medialib/exceptions/VtMediaLibException.h"

#include <gtest/gtest.h>

using VtMediaLib::VtMediaLibException;

TEST(VtMediaLibException, CarriesItsMessageThroughCopies) {
    VtMediaLibException original("unable to add track to mixer we don't own");
    VtMediaLibException copy = original;
    EXPECT_STREQ(copy.what(), "unable to add track to mixer we don't own");
    EXPECT_STREQ(original.what(), copy.what());
}
