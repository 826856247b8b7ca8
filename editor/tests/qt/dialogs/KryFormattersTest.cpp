// The text formatters of the application's fields: each keeps a field to its characters and length
// as the user types, offering the cleaned text instead of a refused one, and converts values.
#include "editor/qt/util/KryFormatters.h"

#include "qt/support/QtTestApplication.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using VtEditor::BlackListFormatter;
using VtEditor::FormatterValidator;
using VtEditor::KryNumberFormatter;
using VtEditor::KryStringFormatter;
using VtEditor::PartialCheck;

// A refusal comes with the text less its bad characters, wherever they stand: "1x2" loses the x
// and becomes "12". For "abc" nothing remains, and the replacement is an empty string that is
// present, not std::nullopt.
TEST(KryFormattersTest, ANumberFieldRefusesLettersAndOffersTheDigitsItHad) {
    KryNumberFormatter formatter;
    struct Case {
        QString text;
        bool valid;
        std::optional<QString> replacement;
    };
    for (Case const& c : {Case{"", true, std::nullopt}, Case{"12", true, std::nullopt},
                          Case{"12a", false, "12"}, Case{"abc", false, ""}, Case{"1x2", false, "12"}}) {
        // The second argument asks for the error text; the verdict and the replacement are given
        // either way.
        PartialCheck const check = formatter.isPartialStringValid(c.text, true);
        EXPECT_EQ(check.valid, c.valid) << c.text.toStdString();
        EXPECT_EQ(check.replacement, c.replacement) << c.text.toStdString();
        EXPECT_EQ(check.beeped, !c.valid);
        if (!c.valid)
            EXPECT_EQ(check.error,
                      "Error unsupported character(s) entered, supported characters are \"0123456789\"");
    }
}

TEST(KryFormattersTest, ANumberFieldShowsAndReadsNumbers) {
    KryNumberFormatter formatter;
    // One digit is padded to a width of two, while 123.6 is rounded to "124" and needs no padding.
    EXPECT_EQ(formatter.stringForObjectValue(7), " 7");
    EXPECT_EQ(formatter.stringForObjectValue(123.6), "124");
    EXPECT_EQ(formatter.stringForObjectValue(QString("7")), "") << "no text for a non-number";
    QString error;
    EXPECT_EQ(formatter.getObjectValue("640", &error), QVariant(640.0f));
    // Text with a letter in it fails as a whole; it is not read as the 64 in front.
    EXPECT_FALSE(formatter.getObjectValue("64o", &error));
    EXPECT_EQ(error, "Couldn’t convert  to float");
    // An empty text is accepted while typing, as above, but has no value to convert to.
    EXPECT_FALSE(formatter.getObjectValue("", &error));
}

TEST(KryFormattersTest, APrefixFieldCutsAtItsLimitKeepingTheAllowedCharacters) {
    KryStringFormatter formatter;
    // The limit is inclusive: 20 letters pass, and the 21st is cut off.
    formatter.setCharLimit(20);
    PartialCheck const atLimit = formatter.isPartialStringValid("abcdefghijklmnopqrst", false);
    EXPECT_TRUE(atLimit.valid);
    PartialCheck const over = formatter.isPartialStringValid("abcdefghijklmnopqrstu", false);
    EXPECT_FALSE(over.valid);
    EXPECT_EQ(over.replacement, "abcdefghijklmnopqrst");
    EXPECT_TRUE(over.error.isEmpty()) << "not asked for";
    PartialCheck const mixed = formatter.isPartialStringValid("a/b:c", true);
    EXPECT_EQ(mixed.replacement, "abc");
    EXPECT_TRUE(
        mixed.error.startsWith("Error unsupported character(s) entered, supported characters are \"abc"));
    EXPECT_EQ(formatter.stringForObjectValue(QString("Talk")), "Talk");
    // Converting does not filter: the slash that typing would refuse passes through. A null error
    // pointer is accepted here.
    EXPECT_EQ(formatter.getObjectValue("any/thing", nullptr), QVariant(QString("any/thing")));
}

TEST(KryFormattersTest, AForbiddenCharacterFieldDropsThoseCharacters) {
    BlackListFormatter formatter;
    // Three characters once the escape is read: backslash, slash and colon.
    formatter.setIllegalCharsWithString("\\/:");
    PartialCheck const check = formatter.isPartialStringValid("a/b", true);
    EXPECT_FALSE(check.valid);
    EXPECT_EQ(check.replacement, "ab");
    EXPECT_TRUE(check.beeped);
    EXPECT_EQ(check.error, "Error unsupported character(s) entered, unsupported characters are \"\\/:\"");
    PartialCheck const onlyForbidden = formatter.isPartialStringValid("//:", false);
    EXPECT_FALSE(onlyForbidden.valid);
    // When nothing is left after dropping the forbidden characters, no replacement is offered,
    // unlike the number field, which offers an empty one for "abc".
    EXPECT_FALSE(onlyForbidden.replacement) << "the field keeps its previous text";
    EXPECT_TRUE(formatter.isPartialStringValid("Talk 2 (final)", false).valid);
}

TEST(KryFormattersTest, AForbiddenCharacterFieldRefusesLongTextsWhateverTheirCharacters) {
    BlackListFormatter formatter;
    formatter.setIllegalCharsWithString("/");
    // The length limit lies between 179, which passes, and 180, which is refused.
    EXPECT_TRUE(formatter.isPartialStringValid(QString(179, 'a'), false).valid);
    PartialCheck const long180 = formatter.isPartialStringValid(QString(180, 'a'), true);
    EXPECT_FALSE(long180.valid);
    // An overlong text is not shortened, and no error text is given although one was asked for;
    // the beep is the only sign.
    EXPECT_FALSE(long180.replacement);
    EXPECT_TRUE(long180.error.isEmpty());
    EXPECT_TRUE(long180.beeped);
    // Bytes count, not characters: 90 two-byte letters are 180 bytes.
    EXPECT_FALSE(formatter.isPartialStringValid(QString(90, QChar(0x00e9)), false).valid);
}

// Without a list of its own, the formatter takes the string formatter's permitted characters as
// the forbidden ones. Letters such as "a" are then refused while "/", "\" and ":" pass, the
// reverse of the string field.
TEST(KryFormattersTest, ForbiddenCharactersNeverSetForbidTheStringFormattersDefaultList) {
    BlackListFormatter formatter;
    EXPECT_FALSE(formatter.isPartialStringValid("a", false).valid);
    EXPECT_FALSE(formatter.isPartialStringValid(";", false).valid);
    EXPECT_TRUE(formatter.isPartialStringValid("/\\:", false).valid);
    // The hyphen is in that default list and is dropped; the accented letters are not in it and
    // stay.
    EXPECT_EQ(formatter.isPartialStringValid("é-ü", false).replacement, "éü");
}

TEST(KryFormattersTest, TypingIntoAFieldShowsTheCleanedText) {
    VtEditorCocoaTest::qtApplication();
    QLineEdit field;
    auto formatter = std::make_shared<BlackListFormatter>();
    formatter->setIllegalCharsWithString("\\/:");
    FormatterValidator validator(formatter);
    // setValidator() does not take ownership, so the validator may live on the stack beside the
    // field.
    field.setValidator(&validator);
    field.show();
    // Keys arrive one at a time: "a" stays, "a/" is replaced by "a", and the next key gives "ab".
    QTest::keyClicks(&field, "a/b");
    EXPECT_EQ(field.text(), "ab");
    QTest::keyClicks(&field, "/");
    EXPECT_EQ(field.text(), "ab");

    QLineEdit number;
    auto numbers = std::make_shared<KryNumberFormatter>();
    FormatterValidator numberValidator(numbers);
    number.setValidator(&numberValidator);
    number.show();
    QTest::keyClicks(&number, "12");
    // The field would hold "12a", which is refused, and the offered "12" is put in its place.
    QTest::keyClicks(&number, "a");
    EXPECT_EQ(number.text(), "12");
}
