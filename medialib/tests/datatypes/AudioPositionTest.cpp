/*
 * Checks that an audio position scales and adds component by component, and that its text form
 * reads back, a failed read leaving the target as it was.
 */
#include "medialib/datatypes/AudioPosition.h"

#include <gtest/gtest.h>
#include <sstream>

using VtMediaLib::AudioPosition;

TEST(AudioPosition, DefaultArithmeticAndText) {
    std::ostringstream out;
    out << AudioPosition();
    EXPECT_EQ(out.str(), "(0,0,1)");
    EXPECT_EQ(AudioPosition(1, 2, 3) * 0.5, AudioPosition(0.5f, 1, 1.5f));
    EXPECT_EQ(AudioPosition(1, 2, 3) + AudioPosition(1, 1, 1), AudioPosition(2, 3, 4));
    EXPECT_NE(AudioPosition(1, 2, 3), AudioPosition(1, 2, 4));
}

TEST(AudioPosition, ReadsItsTextForm) {
    std::istringstream in("(0.25,-2,1.5)");
    AudioPosition p;
    in >> p;
    EXPECT_EQ(p, AudioPosition(0.25f, -2, 1.5f));
    std::istringstream bad("(1,");
    bad >> p;
    EXPECT_TRUE(bad.fail());
    // The cut text did supply a first number, yet no component of p may change.
    EXPECT_EQ(p, AudioPosition(0.25f, -2, 1.5f));
}
