// The value transformers, forward and back, as the panels' controls use them.
#include "editor/qt/properties/Transformers/ValueTransformers.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtEditor;

namespace {

// The looked-up transformer is dereferenced unchecked, so the name must be a registered one; an
// unknown name yields null.
QVariant forward(char const* name, QVariant const& value) {
    return ValueTransformer::valueTransformerForName(name)->transformedValue(value);
}

QVariant back(char const* name, QVariant const& value) {
    return ValueTransformer::valueTransformerForName(name)->reverseTransformedValue(value);
}

} // namespace

TEST(ValueTransformersTest, Numbers) {
    struct Case {
        char const* name;
        double in;
        double forward;
    };
    double const pi = 3.141592653589793;
    // These compare exactly, so the first expected value is narrowed to float to match a
    // single-precision result. The offset transformer computes 90 minus the degrees, so 0 gives
    // 90; the shifted scale takes 1 off first, so 1.5 gives 50.
    for (Case const& c :
         {Case{"RadiansToDegreesTransformer", 0.5, static_cast<float>(-28.64789)},
          Case{"OffsetRadiansToDegreesTransformer", 0, 90}, Case{"ScaleByOneHundredTransformer", 0.5, 50},
          Case{"VtTimeTransformer", 45, 1.5}, Case{"ScaleAndShiftByOneHundredTransformer", 1.5, 50}})
        EXPECT_EQ(forward(c.name, c.in).toDouble(), c.forward) << c.name << " " << c.in;
    // pi/2 read in single precision lands a few millionths of a degree off 0.
    EXPECT_NEAR(forward("OffsetRadiansToDegreesTransformer", pi / 2).toDouble(), 0, 1e-5);
    // The sign flips in this direction too: 90 degrees becomes -pi/2.
    EXPECT_EQ(back("RadiansToDegreesTransformer", 90.0).toDouble(), -1.5707963267948966);
    EXPECT_EQ(back("OffsetRadiansToDegreesTransformer", 90.0).toDouble(), 0);
    EXPECT_EQ(back("OffsetRadiansToDegreesTransformer", 0.0).toDouble(), pi / 2);
    // The quotient comes back rounded to float and widened again, so a plain 0.333 would not
    // compare equal.
    EXPECT_EQ(back("ScaleByOneHundredTransformer", 33.3).toDouble(),
              static_cast<double>(static_cast<float>(0.333)));
    EXPECT_EQ(back("VtTimeTransformer", 2.5).toDouble(), 75);
    // An invalid variant stays invalid rather than turning into 0.
    EXPECT_FALSE(forward("ScaleByOneHundredTransformer", QVariant()).isValid());
}

TEST(ValueTransformersTest, Words) {
    EXPECT_EQ(forward("VerticalAlignmentTransformer", QString("middle")).toInt(), 2);
    // Not the inverse of the line above: "middle" gives 2, while 7 gives "center".
    EXPECT_EQ(back("VerticalAlignmentTransformer", 7).toString(), "center");
    EXPECT_EQ(forward("FrameTypeTransformer", QString("Toaster")).toInt(), 3);
    // Index 3 does not lead back to "Toaster", so a round trip can change the word.
    EXPECT_EQ(back("FrameTypeTransformer", 3).toString(), "MacBookPro_2010");
    EXPECT_EQ(forward("StrokeStyleTransformer", QString("dashdot")).toInt(), 3);
    EXPECT_EQ(forward("ArrowAnchorStyleTransformer", QString("diamond")).toInt(), 3);
    EXPECT_EQ(back("FillStyleToHasGradientTransformer", 1).toString(), "gradient");
    EXPECT_EQ(ValueTransformer::valueTransformerForName("NoSuchTransformer"), nullptr);
}

TEST(ValueTransformersTest, TextIsNoNumber) {
    try {
        // The result is dropped because only the throw matters; an exception not derived from
        // std::logic_error would escape the handler and fail the test.
        forward("ScaleByOneHundredTransformer", QString("abc"));
        FAIL() << "text passed as a number";
    } catch (std::logic_error const& error) {
        EXPECT_STREQ(error.what(), "Value (QString) does not respond to -doubleValue.");
    }
}
