/*
 * Checks a set of caption settings through the XML it writes, the values a copy holds and the
 * notices its observers get. The accessors hand out pointers to const attributes, so tests that
 * change a setting cast the const away and call the setter on the shared object. Text comparisons
 * go through one fixture helper that strips document numbers, which lets two separate writes be
 * compared directly. The settings depend on the fixture's lock owner staying alive, and the last
 * test shows what happens when it does not.
 */
#include "medialib/captions/CaptionAttributes.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/timeline/Caption.h"
#include "support/RecordingObserver.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

using namespace VtMediaLib;

class CaptionAttributesTest : public ::testing::Test {
protected:
    // Removing the id together with its leading space leaves the two spaces before the closing
    // bracket, so expected text has "<CaptionAttributes  >". The indent argument of 1 gives one
    // space before the element and two before its children.
    std::string written(CaptionAttributes const& settings) {
        std::ostringstream out;
        XMLOptions options(out);
        settings.toXML(options, 1, std::string());
        // Document numbers depend on the write; leave them out of the comparison.
        return std::regex_replace(out.str(), std::regex(" id=\"[0-9]+\""), "");
    }

    // The settings do not keep this owner alive. A test has to hold it for as long as it calls
    // accessors on them.
    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
};

TEST_F(CaptionAttributesTest, NewSettingsWriteTheDefaultsInOrder) {
    CaptionAttributes settings(m_lock);
    // The whole text is compared, so a change in the order, the spelling of a name or the format
    // of a value fails here. Booleans appear as 1 and colours as four numbers in brackets.
    EXPECT_EQ(written(settings),
              " <CaptionAttributes  >\n"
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

TEST_F(CaptionAttributesTest, AccessorsHandOutTheSameObjects) {
    CaptionAttributes settings(m_lock);
    // Comparing shared pointers compares addresses, so this shows that repeated calls return one
    // object, not two with equal values. The hold count then shows that no read lock outlives the
    // calls.
    EXPECT_EQ(settings.fontNameAttr(), settings.fontNameAttr());
    EXPECT_EQ(settings.languageAttr(), settings.languageAttr());
    EXPECT_EQ(m_lock->readHolds(), 0);
}

TEST_F(CaptionAttributesTest, CopyOwnsItsOwnSettings) {
    CaptionAttributes settings(m_lock);
    CaptionAttributes copy(settings);
    // The different addresses show that the copy made its own attribute. Setting 40 there must
    // leave the source at its default of 32.
    EXPECT_NE(copy.fontSizeAttr(), settings.fontSizeAttr());
    std::const_pointer_cast<Attribute<int>>(copy.fontSizeAttr())->setValue(40);
    EXPECT_EQ(settings.fontSizeAttr()->value(), 32);
    EXPECT_EQ(copy.fontSizeAttr()->value(), 40);
}

TEST_F(CaptionAttributesTest, EscapesTheFontNameAndWritesTheSubCode) {
    CaptionAttributes settings(m_lock);
    // The value is written between double quotes, so a raw quote in the font name would end it
    // early. All four special characters in this name are expected as entities.
    std::const_pointer_cast<Attribute<std::string>>(settings.fontNameAttr())->setValue("A&B <\"x\">");
    std::const_pointer_cast<Attribute<Language>>(settings.languageAttr())->setValue(Language("en", "US"));
    std::string const text = written(settings);
    EXPECT_NE(text.find("value=\"A&amp;B &lt;&quot;x&quot;&gt;\" name=\"captionsFontName\""),
              std::string::npos);
    EXPECT_NE(text.find("value=\"en-US\" name=\"lang\""), std::string::npos);
}

TEST_F(CaptionAttributesTest, ObserversOfTheSourceAreNotToldOfChangesToTheCopy) {
    CaptionAttributes settings(m_lock);
    VtTest::RecordingObserver observer;
    // The observer is attached before the copy is made, because the question is whether copying
    // takes the observers along.
    settings.enabledAttr()->attach(&observer);
    CaptionAttributes copy(settings);
    std::const_pointer_cast<Attribute<bool>>(copy.enabledAttr())->setValue(false);
    EXPECT_EQ(observer.updates, 0);
    EXPECT_TRUE(settings.enabledAttr()->value());
    // Changing the source brings the count to 1, which shows that the observer was attached all
    // along and that the earlier count of 0 was not due to a dead connection.
    std::const_pointer_cast<Attribute<bool>>(settings.enabledAttr())->setValue(false);
    EXPECT_EQ(observer.updates, 1);
    // The observer is declared after the settings and so is destroyed before them. Detaching keeps
    // the attribute from holding a pointer to a dead object.
    settings.enabledAttr()->detach(&observer);
}

TEST_F(CaptionAttributesTest, CopiesEveryValue) {
    CaptionAttributes settings(m_lock);
    // Each value differs from its default (0.5, 0, true and opaque white), so a copy that fell
    // back to defaults would write different text.
    std::const_pointer_cast<Attribute<double>>(settings.opacityAttr())->setValue(0.25);
    std::const_pointer_cast<Attribute<int>>(settings.alignmentAttr())->setValue(2);
    std::const_pointer_cast<Attribute<bool>>(settings.backgroundOnlyAroundTextAttr())->setValue(false);
    std::const_pointer_cast<Attribute<Color>>(settings.foregroundColorAttr())->setValue(Color(1, 2, 3, 4));
    CaptionAttributes copy(settings);
    EXPECT_EQ(written(copy), written(settings));
}

TEST_F(CaptionAttributesTest, ColourComponentsAreWrittenClamped) {
    CaptionAttributes settings(m_lock);
    // Each component is limited to 0 to 255 on its own: -5 becomes 0, 300 and 1000 become 255, and
    // 128 stays.
    std::const_pointer_cast<Attribute<Color>>(settings.backgroundColorAttr())
        ->setValue(Color(-5, 300, 128, 1000));
    EXPECT_NE(written(settings).find("value=\"(0,255,128,255)\" name=\"captionsBackgroundColor\""),
              std::string::npos);
}

TEST_F(CaptionAttributesTest, WrittenLanguageReadsBackWithItsSubCode) {
    CaptionAttributes settings(m_lock);
    std::const_pointer_cast<Attribute<Language>>(settings.languageAttr())->setValue(Language("pt", "BR"));
    std::smatch match;
    std::string const text = written(settings);
    // The captured part cannot contain a quote, so the match cannot start in an earlier element's
    // value. The match keeps iterators into the text, which is why the text is a named variable
    // that lives as long as the match.
    ASSERT_TRUE(std::regex_search(text, match, std::regex("value=\"([^\"]*)\" name=\"lang\"")));
    std::istringstream in(match[1].str());
    Language read;
    in >> read;
    EXPECT_EQ(read, Language("pt", "BR"));
}

TEST_F(CaptionAttributesTest, SettingsCopyIntoAnotherObjectsMetaDataWithTheirTypes) {
    CaptionAttributes settings(m_lock);
    // The caption is built on the same lock owner as the settings, so the attribute added to its
    // metadata is expected to refer to that owner as well.
    auto target = std::make_shared<Caption>("x", CaptionData::Lower, 10, m_lock, false);
    settings.languageAttr()->addAttributeValueToSubProjectsMetaData("lang", target);
    settings.foregroundColorAttr()->addAttributeValueToSubProjectsMetaData("colour", target);
    // The value is read back as a Language, not as text, and must equal the default language that
    // new settings hold.
    EXPECT_EQ(target->metaDataValue<Language>("lang"), Language());
    EXPECT_EQ(target->metaDataValue<Color>("colour").red(), 255);
    EXPECT_EQ(target->metaDataAttribute<Language>("lang")->projectMutex().lock(), m_lock);
}

TEST_F(CaptionAttributesTest, AskingAfterTheProjectIsGoneIsReported) {
    CaptionAttributes settings(m_lock);
    // Dropping the fixture's pointer ends the owner's life while the settings still exist. The
    // next accessor call must throw instead of working without a lock.
    m_lock.reset();
    EXPECT_THROW(settings.fontNameAttr(), DanglingWeakPtrException<ThreadSafe const>);
}

} // namespace
