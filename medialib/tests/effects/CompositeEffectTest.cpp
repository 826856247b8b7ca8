/*
 * Checks what a CompositeEffect writes as XML and what its copy keeps. A minimal subclass makes
 * the class concrete, the first test compares the exact output, and a parameterized suite sends
 * awkward names through writing and parsing to see that they come back unchanged.
 */
#include "medialib/effects/CompositeEffect.h"

#include "medialib/datatypes/XMLOptions.h"
#include "support/TestLockOwner.h"
#include "support/XmlReadBack.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace VtMediaLib;

// The overrides return the least their types allow and leave toXML() and description() alone, so
// the results under test come from the base class.
class Stack : public CompositeEffect {
public:
    using CompositeEffect::CompositeEffect;
    // The covariant return type lets a test hold the copy as a Stack; the raw pointer belongs to
    // the caller.
    Stack* clone() const override { return new Stack(*this); }
    std::list<ParameterInterface const*> parameters() const override { return {}; }
    std::unique_ptr<ParameterList> parameterVector() const override {
        return std::make_unique<ParameterList>(projectMutex());
    }
    SafeRational rationalScalar() const override { return 1; }
    int numComponents() const override { return 0; }
    std::shared_ptr<const Effect> componentAtIndex(int) const override { return nullptr; }
};

TEST(CompositeEffectTest, WritesAnEmptyElementWithItsNameAndNeverTheRange) {
    auto lock = VtTest::TestLockOwner::create();
    Stack stack("Stacked", lock);
    stack.setParameterRange(Range<RationalTime>(0, 90));
    // Neither this entry nor the range set above may appear in the XML, which holds the id and the
    // name alone.
    stack.addMetaData("note", "kept");
    EXPECT_EQ(stack.numParameters(), 0);
    EXPECT_EQ(stack.description(), "");

    std::ostringstream out;
    XMLOptions options(out);
    stack.toXML(options, 2, "");
    EXPECT_EQ(out.str(), "  <CompositeEffect id=\"1\" name=\"Stacked\" />\n");

    std::unique_ptr<Stack> copy(stack.clone());
    EXPECT_EQ(copy->name(), "Stacked");
    EXPECT_EQ(copy->parameterRange(), Range<RationalTime>(0, 90));
}

class CompositeEffectEscapingTest : public ::testing::TestWithParam<VtTest::NastyText> {};

TEST_P(CompositeEffectEscapingTest, NameReadsBackUnchanged) {
    std::string const& nasty = GetParam().text;
    auto lock = VtTest::TestLockOwner::create();
    Stack stack(nasty, lock);
    std::ostringstream out;
    XMLOptions options(out);
    stack.toXML(options, 0, "");
    // Reading the text back, instead of comparing it raw, leaves the writer free in how it escapes
    // a character.
    VtTest::XmlElement const document = VtTest::parseXml(out.str());
    EXPECT_EQ(document.name, "CompositeEffect");
    EXPECT_EQ(document.attribute("name"), nasty);
}

INSTANTIATE_TEST_SUITE_P(NastyTexts, CompositeEffectEscapingTest, ::testing::ValuesIn(VtTest::nastyTexts()),
                         VtTest::nastyTextName);

} // namespace
