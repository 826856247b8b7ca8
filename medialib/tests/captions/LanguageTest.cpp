/*
 * Pins down how a language value is built, compared, written to a stream and read back. Small
 * helpers do the streaming, and another runs a call and sorts its failure by exception type,
 * because both kinds of failure carry the same message. The tests also fix what a failed change
 * leaves behind.
 */
#include "medialib/captions/Language.h"

#include "medialib/exceptions/VtMediaLibException.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>

using VtMediaLib::Language;
using VtMediaLib::VtMediaLibException;

namespace {

std::string text(Language const& l) {
    std::ostringstream out;
    out << l;
    return out.str();
}

// The starting value is a parameter so that a test can see which parts of an existing language a
// read leaves alone.
Language read(std::string const& input, Language into = Language()) {
    std::istringstream in(input);
    in >> into;
    return into;
}

// Distinguishes the two failures: an unknown two-letter code is a model
// error, a code of the wrong length a std::runtime_error.
enum class Failure { None, Model, Length };

// The model error is caught first, so it counts as Model even if its type is also a
// std::runtime_error. Other exception types pass through and fail the test.
Failure failureOf(std::function<void()> const& call) {
    try {
        call();
        return Failure::None;
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "invalid language code");
        return Failure::Model;
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "invalid language code");
        return Failure::Length;
    }
}

} // namespace

TEST(Language, DefaultIsEnglish) {
    const Language l;
    EXPECT_EQ(text(l), "en");
    EXPECT_EQ(l.code(), "en");
    EXPECT_TRUE(l.subCode().empty());
    EXPECT_EQ(l, Language("en"));
}

TEST(Language, KeepsLetterCaseAsGiven) {
    const Language upper("EN");
    EXPECT_EQ(text(upper), "EN");
    // Both letter cases are accepted as codes, but comparison is exact, in the code and in the sub
    // code.
    EXPECT_NE(upper, Language("en"));
    EXPECT_NE(Language("en", "US"), Language("en", "us"));
    EXPECT_NE(Language("en", "US"), Language("en"));
}

TEST(Language, WritesAndReadsSubCodes) {
    const Language us("en", "US");
    EXPECT_EQ(text(us), "en-US");
    const Language back = read("en-US");
    EXPECT_EQ(back.code(), "en");
    EXPECT_EQ(back.subCode(), "US");
    EXPECT_EQ(back, us);

    // A trailing hyphen reads as an empty sub code, and an empty sub code is written without a
    // hyphen, so "en-" comes back as "en".
    const Language trailing = read("en-");
    EXPECT_EQ(trailing.code(), "en");
    EXPECT_EQ(trailing.subCode(), "");
    EXPECT_EQ(text(trailing), "en");

    // Input without a hyphen replaces just the code. The old sub code stays, so reading "fr" into
    // en-US gives fr-US, and the blanks around it are ignored.
    const Language keepsSub = read("  fr  ", Language("en", "US"));
    EXPECT_EQ(text(keepsSub), "fr-US");

    // The constructor takes a sub code that contains a hyphen, but the reader refuses a second
    // hyphen. Such a value can be written and not read back.
    const Language free("en", "GB-x");
    EXPECT_EQ(text(free), "en-GB-x");
    EXPECT_EQ(failureOf([] { read("en-GB-x"); }), Failure::Length);
}

TEST(Language, BadCodesFailWithTheRightErrorAndLeaveTheValue) {
    EXPECT_EQ(failureOf([] { Language("xx"); }), Failure::Model);
    EXPECT_EQ(failureOf([] { Language("eng"); }), Failure::Length);
    EXPECT_EQ(failureOf([] { Language("", "US"); }), Failure::Length);
    EXPECT_EQ(failureOf([] { read("zh-Hant-TW"); }), Failure::Length);
    EXPECT_EQ(failureOf([] { read("-US"); }), Failure::Length);
    EXPECT_EQ(failureOf([] { read("xx"); }), Failure::Model);
    EXPECT_EQ(failureOf([] { read("eng"); }), Failure::Length);
    // Input of nothing but white space counts as an empty code and so fails on length.
    EXPECT_EQ(failureOf([] { read("  \n\t "); }), Failure::Length);

    Language l("de", "AT");
    EXPECT_EQ(failureOf([&] { l.setCode("xx"); }), Failure::Model);
    EXPECT_EQ(failureOf([&] {
                  std::istringstream in("qq-CH");
                  in >> l;
              }),
              Failure::Model);
    // Neither failure may leave a half-changed value. The sub code CH from the refused input must
    // not have replaced AT.
    EXPECT_EQ(text(l), "de-AT");
    l.setCode("IT");
    l.setSubCode("");
    EXPECT_EQ(text(l), "IT");
}
