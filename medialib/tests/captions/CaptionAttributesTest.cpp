#include "captions/CaptionAttributes.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "attributes/Attribute.h"
#include "datatypes/XMLOptions.h"
#include "support/TestLockOwner.h"

namespace {

using namespace VtMediaLib;

class CaptionAttributesTest : public ::testing::Test {
protected:
    std::string written(CaptionAttributes const& settings)
    {
        std::ostringstream out;
        XMLOptions options(out);
        settings.toXML(options, 1, std::string());
        // Document numbers depend on the write; leave them out of the comparison.
        return std::regex_replace(out.str(), std::regex(" id=\"[0-9]+\""), "");
    }

    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
};

TEST_F(CaptionAttributesTest, NewSettingsWriteTheDefaultsInOrder)
{
    CaptionAttributes settings(m_lock);
    EXPECT_EQ(written(settings), " <CaptionAttributes  >\n"
                                 "  <Attribute value=\"1\" name=\"captionsEnabled\"/>\n"
                                 "  <Attribute value=\"Arial\" name=\"captionsFontName\"/>\n"
                                 "  <Attribute value=\"32\" name=\"captionsFontSize\"/>\n"
                                 "  <Attribute value=\"(0,0,0,255)\" name=\"captionsBackgroundColor\"/>\n"
                                 "  <Attribute value=\"(255,255,255,255)\" name=\"captionsForegroundColor\"/>\n"
                                 "  <Attribute value=\"en\" name=\"lang\"/>\n"
                                 "  <Attribute value=\"0\" name=\"captionsAlignment\"/>\n"
                                 "  <Attribute value=\"1\" name=\"captionsDefaultFontSize\"/>\n"
                                 "  <Attribute value=\"0.5\" name=\"captionsOpacity\"/>\n"
                                 "  <Attribute value=\"1\" name=\"captionsBackgroundEnabled\"/>\n"
                                 "  <Attribute value=\"1\" name=\"captionsBackgroundOnlyAroundText\"/>\n"
                                 " </CaptionAttributes>\n");
}

TEST_F(CaptionAttributesTest, AccessorsHandOutTheSameObjects)
{
    CaptionAttributes settings(m_lock);
    EXPECT_EQ(settings.fontNameAttr(), settings.fontNameAttr());
    EXPECT_EQ(settings.languageAttr(), settings.languageAttr());
    EXPECT_EQ(m_lock->readHolds(), 0);
}

TEST_F(CaptionAttributesTest, CopyOwnsItsOwnSettings)
{
    CaptionAttributes settings(m_lock);
    CaptionAttributes copy(settings);
    EXPECT_NE(copy.fontSizeAttr(), settings.fontSizeAttr());
    std::const_pointer_cast<Attribute<int>>(copy.fontSizeAttr())->setValue(40);
    EXPECT_EQ(settings.fontSizeAttr()->value(), 32);
    EXPECT_EQ(copy.fontSizeAttr()->value(), 40);
}

TEST_F(CaptionAttributesTest, EscapesTheFontNameAndWritesTheSubCode)
{
    CaptionAttributes settings(m_lock);
    std::const_pointer_cast<Attribute<std::string>>(settings.fontNameAttr())->setValue("A&B <\"x\">");
    std::const_pointer_cast<Attribute<Language>>(settings.languageAttr())->setValue(Language("en", "US"));
    std::string const text = written(settings);
    EXPECT_NE(text.find("value=\"A&amp;B &lt;&quot;x&quot;&gt;\" name=\"captionsFontName\""), std::string::npos);
    EXPECT_NE(text.find("value=\"en-US\" name=\"lang\""), std::string::npos);
}

} // namespace
