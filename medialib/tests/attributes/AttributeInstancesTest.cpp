// Attributes of every plain value type the model keeps: the text of the value,
// the "Attribute" element, and setting, copying and observing them.
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/Language.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/XMLOptions.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

using namespace VtMediaLib;

namespace {

// Declared without a body, so a type listed in AttributeTypes that lacks its own specialisation
// stops the build instead of running without samples.
template <class T> struct AttributeSamples;

// first/second differ; text is what both the string value and the document show.
template <> struct AttributeSamples<bool> {
    static bool first() { return false; }
    static bool second() { return true; }
    static std::string secondText() { return "1"; }
    static std::string secondDocument() { return "1"; }
};
template <> struct AttributeSamples<int> {
    static int first() { return 14; }
    static int second() { return -7; }
    static std::string secondText() { return "-7"; }
    static std::string secondDocument() { return "-7"; }
};
template <> struct AttributeSamples<unsigned int> {
    static unsigned int first() { return 44100; }
    // The largest 32-bit unsigned value; sent through a signed int on its way to text it would
    // come out as -1.
    static unsigned int second() { return 4294967295u; }
    static std::string secondText() { return "4294967295"; }
    static std::string secondDocument() { return "4294967295"; }
};
template <> struct AttributeSamples<float> {
    static float first() { return 1920; }
    static float second() { return 0.1f; }
    // Nine significant digits are enough to restore any float exactly. The float nearest to 0.1 is
    // about 0.10000000149, hence this text.
    static std::string secondText() { return "0.100000001"; }
    static std::string secondDocument() { return "0.100000001"; }
};
template <> struct AttributeSamples<double> {
    static double first() { return 1; }
    static double second() { return 1e-20; }
    // Seventeen significant digits restore any double exactly, so the double nearest to 1e-20
    // shows here and not the decimal as typed.
    static std::string secondText() { return "9.9999999999999995e-21"; }
    static std::string secondDocument() { return "9.9999999999999995e-21"; }
};
template <> struct AttributeSamples<std::string> {
    static std::string first() { return "clip"; }
    static std::string second() { return "a<b"; }
    static std::string secondText() { return "a<b"; }
    // The one sample whose two texts differ: the string value stays raw, while the document must
    // escape the < to remain well-formed XML.
    static std::string secondDocument() { return "a&lt;b"; }
};
template <> struct AttributeSamples<Color> {
    static Color first() { return Color(0, 0, 0, 255); }
    // The first three components differ, so a swap among them would change the text.
    static Color second() { return Color(255, 128, 0, 255); }
    static std::string secondText() { return "(255,128,0,255)"; }
    static std::string secondDocument() { return "(255,128,0,255)"; }
};
template <> struct AttributeSamples<Language> {
    static Language first() { return Language("en"); }
    // Both parts are given here, which covers the hyphen that joins them; first() has a language
    // part alone.
    static Language second() { return Language("pt", "BR"); }
    static std::string secondText() { return "pt-BR"; }
    static std::string secondDocument() { return "pt-BR"; }
};

class CountingObserver : public Observer {
public:
    void observerUpdate() override { ++count; }
    int count = 0;
};

template <class T> class AttributeInstancesTest : public ::testing::Test {
protected:
    using S = AttributeSamples<T>;
    std::shared_ptr<VtTest::TestLockOwner> project = std::make_shared<VtTest::TestLockOwner>();
    // Declared after project because members are initialised in that order and the constructor is
    // handed the project. The fixture's shared pointer keeps the lock owner alive while the
    // attribute is used.
    std::shared_ptr<Attribute<T>> attribute = std::make_shared<Attribute<T>>(S::first(), project);
};

using AttributeTypes = ::testing::Types<bool, int, unsigned int, float, double, std::string, Color, Language>;
TYPED_TEST_SUITE(AttributeInstancesTest, AttributeTypes);

// The fixture's base depends on the type parameter, so its members are reached through this-> and
// S has to be named again in each test body.
TYPED_TEST(AttributeInstancesTest, TextAndElement) {
    using S = typename TestFixture::S;
    this->attribute->setValue(S::second());
    EXPECT_EQ(S::secondText(), this->attribute->stringValue());

    std::ostringstream out;
    XMLOptions options(out);
    this->attribute->toXML(options, 2, "name=\"setting\"");
    // A fresh XMLOptions numbers from 1, the indent of 2 becomes two spaces, and the extra text
    // follows the value item.
    EXPECT_EQ("  <Attribute id=\"1\" value=\"" + S::secondDocument() + "\" name=\"setting\"/>\n", out.str());
    EXPECT_EQ(std::string(), this->attribute->description());
}

TYPED_TEST(AttributeInstancesTest, SettingReturnsThePreviousValueAndAlwaysNotifies) {
    using S = typename TestFixture::S;
    CountingObserver observer;
    this->attribute->attachWithoutNotifyDelay(&observer);
    EXPECT_EQ(S::first(), this->attribute->setValue(S::second()));
    // The value is already second() here, yet the call still returns it as the previous value and
    // still notifies, which makes the count 2.
    EXPECT_EQ(S::second(), this->attribute->setValue(S::second()));
    EXPECT_EQ(2, observer.count);
    EXPECT_EQ(S::second(), this->attribute->value());

    auto other = std::make_shared<VtTest::TestLockOwner>();
    // Exchanging the lock owner counts as a change too, so the observer goes from 2 to 3.
    this->attribute->setProjectMutex(other);
    EXPECT_EQ(3, observer.count);
    EXPECT_EQ(other, this->attribute->projectMutex().lock());
    // The attribute belongs to the fixture and outlives this local observer, so the observer must
    // be detached before it goes out of scope.
    this->attribute->detach(&observer);
}

TYPED_TEST(AttributeInstancesTest, ClonesAreSeparateAndUnobserved) {
    using S = typename TestFixture::S;
    CountingObserver observer;
    this->attribute->attachWithoutNotifyDelay(&observer);
    this->attribute->addMetaData("note", "kept");
    // clone() returns a bare pointer that the caller owns; the shared pointer takes it over at
    // once.
    std::shared_ptr<Attribute<TypeParam>> copy(this->attribute->clone());
    EXPECT_EQ(S::first(), copy->value());
    EXPECT_EQ(this->project, copy->projectMutex().lock());
    ASSERT_NE(nullptr, copy->metaDataPtr());
    EXPECT_NE(this->attribute->metaDataPtr(), copy->metaDataPtr());
    EXPECT_EQ("kept", copy->metaDataPtr()->at("note")->stringValue());

    copy->setValue(S::second());
    // Zero covers several steps: adding metadata after the observer was attached, cloning, and
    // changing the copy all leave the original's observer untold.
    EXPECT_EQ(0, observer.count);
    EXPECT_EQ(S::first(), this->attribute->value());

    std::unique_ptr<AttributeInterface> untyped(this->attribute->untypedClone());
    EXPECT_EQ(this->attribute->stringValue(), untyped->stringValue());
    this->attribute->detach(&observer);
}

} // namespace
