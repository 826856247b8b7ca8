// The timeline's caption settings read from "CaptionAttributes": the eleven items and their refusals.
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/captions/Language.h"
#include "medialib/datatypes/Color.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/Parser.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Timeline.h"
#include "parser/ParserTestSupport.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::parseText;

namespace {

// Pastes attribute items into a minimal project document, parses it, and checks either the
// timeline's caption settings or the error that ended the parse. Names and values go in unescaped,
// so a case must supply text that already fits an XML attribute. Accepting tests read the model
// through the returned project. The table of refusals goes through captionAttributesStateFailure,
// which turns a thrown error into a string to compare.
std::string captionAttributesStateDocument(std::string const& items) {
    return "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n<Timeline id=\"2\">\n<CaptionAttributes>" +
           items + "</CaptionAttributes>\n</Timeline>\n</Project>\n";
}

std::string item(std::string const& name, std::string const& value) {
    return "<Attribute id=\"1\" name=\"" + name + "\" value=\"" + value + "\"/>";
}

// bad_lexical_cast also derives from std::exception, so it is caught first and gets a fixed word
// that does not depend on boost's own message. An accepted document gives "no error", which no
// refusal case expects.
std::string captionAttributesStateFailure(std::string const& items) {
    Parser parser(nullptr, nullptr);
    try {
        parseText(parser, captionAttributesStateDocument(items));
    } catch (boost::bad_lexical_cast const&) {
        return "bad_lexical_cast";
    } catch (std::exception const& error) {
        return error.what();
    }
    return "no error";
}

TEST(CaptionAttributesStateTest, ReadsTheElevenSettings) {
    Parser parser(nullptr, nullptr);
    auto project = parseText(
        parser,
        captionAttributesStateDocument(
            item("captionsEnabled", "1") + item("captionsFontName", " Sans Serif ") +
            item("captionsFontSize", "31") + item("captionsBackgroundColor", "(10,20,30,40)") +
            "<Other id=\"x\" name=\"captionsForegroundColor\" value=\"(1 2 3 4)\"><inner/></Other>" +
            item("lang", "pt-BR") + item("captionsAlignment", "2") + item("captionsDefaultFontSize", "0") +
            item("captionsOpacity", "0.25") + item("captionsBackgroundEnabled", "0") +
            item("captionsBackgroundOnlyAroundText", "1") + item("captionsFontSize", "12")));
    auto const settings = project->timeline()->captionAttributes();
    EXPECT_TRUE(settings->enabledAttr()->value());
    EXPECT_EQ(settings->fontNameAttr()->value(), " Sans Serif ");
    // The document sets the size twice, 31 and then 12; the later item wins.
    EXPECT_EQ(settings->fontSizeAttr()->value(), 12);
    EXPECT_EQ(settings->backgroundColorAttr()->value(), Color(10, 20, 30, 40));
    // This item came from an element called "Other" with a non-numeric id and a child, so only its
    // name and value count. Blanks separate the colour's numbers here, commas in the one above.
    EXPECT_EQ(settings->foregroundColorAttr()->value(), Color(1, 2, 3, 4));
    EXPECT_EQ(settings->languageAttr()->value(), Language("pt", "BR"));
    EXPECT_EQ(settings->alignmentAttr()->value(), 2);
    // Despite its name this setting is a boolean: "0" reads as false, and the refusal table shows
    // that "12" is no valid value.
    EXPECT_FALSE(settings->defaultFontSizeAttr()->value());
    EXPECT_EQ(settings->opacityAttr()->value(), 0.25);
    EXPECT_FALSE(settings->backgroundEnabledAttr()->value());
    EXPECT_TRUE(settings->backgroundOnlyAroundTextAttr()->value());
}

// Only text can do without a value: for "captionsEnabled" the same omission is a bad_lexical_cast,
// as the refusal table shows.
TEST(CaptionAttributesStateTest, FontNameWithoutValueIsEmpty) {
    Parser parser(nullptr, nullptr);
    auto project =
        parseText(parser, captionAttributesStateDocument("<Attribute id=\"1\" name=\"captionsFontName\"/>"));
    EXPECT_EQ(project->timeline()->captionAttributes()->fontNameAttr()->value(), "");
}

struct Refusal {
    char const* label;
    std::string items;
    std::string error;
};

class CaptionAttributesRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(CaptionAttributesRefusalTest, EndsTheParse) {
    std::string const error = captionAttributesStateFailure(GetParam().items);
    // Only the start is compared, because some messages go on with a position after "line:". An
    // empty expected text would match any outcome, so each case needs a real one.
    EXPECT_EQ(error.substr(0, GetParam().error.size()), GetParam().error);
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionAttributesRefusalTest,
    ::testing::Values(
        Refusal{"CapitalisedName", item("CaptionsEnabled", "1"),
                "Unexpected attribute \"CaptionsEnabled\" in CaptionAttributes State line:"},
        Refusal{"EnabledWithoutValue", "<Attribute id=\"1\" name=\"captionsEnabled\"/>", "bad_lexical_cast"},
        Refusal{"DefaultFontSizeIsABoolean", item("captionsDefaultFontSize", "12"), "bad_lexical_cast"},
        Refusal{"BlankAfterComma", item("captionsBackgroundColor", "(10, 20, 30, 40)"), "bad_lexical_cast"},
        Refusal{"UnknownLanguage", item("lang", "qq"), "invalid language code"},
        Refusal{"ExtraItemAttribute", "<Attribute id=\"1\" name=\"lang\" value=\"en\" kind=\"x\"/>",
                "Unexpected Attribute attribute \"kind\"."},
        Refusal{"ItemWithoutId", "<Attribute name=\"lang\" value=\"en\"/>", "Attribute missing attributes."}),
    [](auto const& info) { return std::string(info.param.label); });

// A code of another length than two (here as a fuzzed document had it) is the reader's refusal, of the
// model's exceptions that whoever opens a document catches, not the language catalogue's own error.
TEST(CaptionAttributesStateTest, ALanguageCodeOfAnotherLengthIsTheReadersRefusal) {
    // "qq" in the table above has the right length and fails as an unknown code; these fail by the
    // length of the language part, which is empty in "-US".
    for (char const* code : {"en******** START SCRIPT ********", "eng", "", "-US", "zh-Hant-TW"}) {
        SCOPED_TRACE(code);
        Parser parser(nullptr, nullptr);
        EXPECT_THROW(parseText(parser, captionAttributesStateDocument(item("lang", code))), ParserException);
    }
}

} // namespace
