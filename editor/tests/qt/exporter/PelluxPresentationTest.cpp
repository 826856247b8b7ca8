// The lecture server's errors (their texts, codes and equality) and the presentation package: the
// validity rules, the package written and read back, and a write that cannot be done reported.
#include "editor/qt/exporter/PelluxPresentation.h"

#include "editor/qt/exporter/PelluxError.h"
#include "editor/qt/exporter/PelluxPluginXmlDataContext.h"
#include "fixtures/MediaFixtures.h"

#include <QFile>
#include <QTimeZone>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace VtEditor;

namespace {

// Shared by every row of the table below, because the six errors differ in code, recovery
// suggestion and options but not in their description.
QString const kDescription = "There was a problem submitting the presentation.";

TEST(PresentationErrorTest, EachErrorHasItsCodeTextAndOptions) {
    // Codes run from 0 to 5 and are written out here rather than taken from the class, so a
    // renumbering shows up as a failure.
    struct Case {
        PresentationError error;
        long code;
        QString suggestion;
        QStringList options;
    } const cases[] = {
        {PresentationError::presentationSubmitError(),
         0,
         "Your presentation is complete and can be recovered. Please restart Veltrano Pellux and follow the "
         "onscreen instructions to recover your presentation.",
         {"Restart Veltrano Pellux"}},
        {PresentationError::badUTIError(), 1, "The file you tried to open had the wrong UTI type.", {}},
        {PresentationError::invalidPresentationError(), 2, "Your presentation has missing information.", {}},
        {PresentationError::invalidCharactersInTitle(),
         3,
         "Your title has invalid characters. The following characters are invalid \\ / : * ? \" < > | &",
         {}},
        {PresentationError::titleTooLong(), 4, "Your title has more than 250 characters", {}},
        {PresentationError::descriptionTooLong(), 5, "Your description has more than 250 characters", {}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.error.code(), c.code);
        EXPECT_EQ(c.error.domain(), PresentationError::domainName);
        EXPECT_EQ(c.error.localizedDescription(), kDescription);
        EXPECT_EQ(c.error.localizedRecoverySuggestion(), c.suggestion) << c.code;
        // For rows without options the key is missing, and an absent value converts to an empty
        // list, so this one comparison fits every row.
        EXPECT_EQ(c.error.userInfo().value(NSLocalizedRecoveryOptionsErrorKey).toStringList(), c.options);
        // Tells an absent key from a key holding an empty list, which the line above cannot do: an
        // error without options must not carry the key.
        EXPECT_EQ(c.error.userInfo().contains(NSLocalizedRecoveryOptionsErrorKey), !c.options.isEmpty());
    }
}

// Two kinds of equality are pinned. isEqual also asks for the class of the argument, so it is not
// symmetric between a class and the one it derives from; isEqualToPelluxError accepts any error
// that agrees in domain and code.
TEST(PresentationErrorTest, EqualityAsksForTheClassWhileThePlainComparisonDoesNot) {
    PresentationError const first = PresentationError::titleTooLong();
    // Same code as titleTooLong but other texts: the two must still count as equal, so the texts
    // take no part in the comparison.
    PresentationError const second = PresentationError::errorWithCode(4, "other", "texts");
    PlatformError const plain(PresentationError::domainName, 4);
    PelluxError const pellux(PresentationError::domainName, 4, "a", "b");
    EXPECT_TRUE(first.isEqual(second));
    EXPECT_TRUE(second.isEqual(first));
    EXPECT_FALSE(first.isEqual(plain));
    EXPECT_FALSE(first.isEqual(pellux));
    EXPECT_TRUE(first.isEqualToPelluxError(plain));
    EXPECT_TRUE(first.isEqualToPelluxError(pellux));
    // The wider class takes the narrower one as its own.
    EXPECT_TRUE(pellux.isEqual(first));
    // Same class and domain, but code 5 against 4.
    EXPECT_FALSE(first.isEqual(PresentationError::descriptionTooLong()));
    // Same class and code, but another domain, so the code alone is not enough.
    EXPECT_FALSE(pellux.isEqual(PelluxError("another.domain", 4, "a", "b")));
}

TEST(PresentationErrorTest, OnlyWhatIsGivenEntersTheUserInformation) {
    PelluxError const bare("d", 7, "what", "how");
    // The keys are compared as a list, so a surplus entry fails as well as a missing one: optional
    // arguments left out must add no key at all.
    EXPECT_EQ(bare.userInfo().keys(),
              QStringList({NSLocalizedDescriptionKey, NSLocalizedRecoverySuggestionErrorKey}));
    // The optional arguments come in a fixed order: recovery options, help anchor, link text, link
    // address. The last three are all strings, so swapping them would still compile; the distinct
    // values checked below catch that.
    PelluxError const full("d", 7, "what", "how", QStringList{"Retry"}, QString("access"), QString("Site"),
                           QString("https://example.invalid/"));
    EXPECT_EQ(full.userInfo().value(VPHelpAnchorErrorKey).toString(), "access");
    EXPECT_EQ(full.userInfo().value(VPHyperlinkTextKey).toString(), "Site");
    EXPECT_EQ(full.userInfo().value(VPHyperlinkUrlKey).toString(), "https://example.invalid/");
    SharingError const shown = full.sharingError();
    EXPECT_EQ(shown.description, "what");
    EXPECT_EQ(shown.userInfo.value(VPHelpAnchorErrorKey), "access");
    // QString() is a null string, and the constructor refuses it by throwing instead of building
    // an error without a description.
    EXPECT_THROW(PelluxError("d", 1, QString(), "how"), std::invalid_argument);
    // EXPECT_THROW would check the exception's type but not its text, and here the message must
    // name the parameter that was refused. ADD_FAILURE is reached when nothing is thrown.
    try {
        PelluxError("d", 1, "what", QString());
        ADD_FAILURE() << "a missing suggestion is refused";
    } catch (std::invalid_argument const& refused) {
        EXPECT_STREQ(refused.what(), "Invalid parameter not satisfying: recoverySuggestion");
    }
}

// The baseline that breaks no rule; the table of rules changes one thing in it per row. Its values
// are tied to those rows: the end trim of 30000 is what "equal trims" repeats and "start after
// end" exceeds with 40000, so change them together.
PelluxPresentation validPresentation() {
    PelluxPresentation presentation;
    presentation.setTitle("Week 3");
    presentation.addScreenRecordingFile(QUrl::fromLocalFile("/tmp/a.mov"), 30000, 1280, 720);
    presentation.setXMPFileWithPath(QUrl::fromLocalFile("/tmp/temp1234.xmp"));
    presentation.setStartTime(QDateTime(QDate(2010, 3, 1), QTime(9, 0)));
    presentation.setEndTrimTime(30000);
    return presentation;
}

// Width and height are maximised separately, so the result can be a size that no movie has:
// 1280x720 and 1024x768 give 1280x768. Durations are summed, 1500 + 2500 = 4000.
TEST(PelluxPresentationTest, MoviesAddUpTheirDurationsAndTheLargestSidesApart) {
    PelluxPresentation presentation;
    EXPECT_EQ(presentation.maxResolution(), QSizeF(0, 0));
    presentation.addScreenRecordingFile(QUrl::fromLocalFile("/tmp/one.mov"), 1500, 1280, 720);
    presentation.addScreenRecordingFile(QUrl::fromLocalFile("/tmp/two.mov"), 2500, 1024, 768);
    EXPECT_EQ(presentation.maxResolution(), QSizeF(1280, 768));
    EXPECT_EQ(presentation.totalDurationInMilliseconds(), 4000u);
    ASSERT_EQ(presentation.screenRecordingFiles().size(), 2u);
    // Sequence numbers start at 0 in the order of adding, so the second movie has 1.
    EXPECT_EQ(presentation.screenRecordingFiles()[1].sequence(), 1u);
    EXPECT_EQ(presentation.allFiles().size(), 2u);
    presentation.setXMPFileWithPath(QUrl::fromLocalFile("/tmp/x.xmp"));
    ASSERT_EQ(presentation.allFiles().size(), 3u);
    // The XMP file comes after the movies in allFiles but does not continue their numbering: its
    // sequence is 0, not 2.
    EXPECT_EQ(presentation.allFiles()[2].sequence(), 0u);
}

// Pins the limits and the order of the rules. A title of 249 characters passes and one of 250 is
// refused; 249 letters plus an ampersand break both the length and the character rule, and code 4
// rather than 3 shows that length is tested first. The ampersand is refused in a title but allowed
// in a description.
TEST(PelluxPresentationTest, TheFirstBrokenRuleDecides) {
    struct Case {
        char const* what;
        std::function<void(PelluxPresentation&)> change;
        // The expected error code, or nullopt where the presentation must be valid.
        std::optional<long> code;
    } const cases[] = {
        {"valid", [](PelluxPresentation&) {}, std::nullopt},
        {"no title", [](PelluxPresentation& p) { p.setTitle(""); }, 2},
        {"249 characters", [](PelluxPresentation& p) { p.setTitle(QString(249, 'a')); }, std::nullopt},
        {"250 characters", [](PelluxPresentation& p) { p.setTitle(QString(250, 'a')); }, 4},
        {"250 characters and an ampersand",
         [](PelluxPresentation& p) { p.setTitle(QString(249, 'a') + "&"); }, 4},
        {"description of 249", [](PelluxPresentation& p) { p.setDescription(QString(249, 'd')); },
         std::nullopt},
        {"description of 250", [](PelluxPresentation& p) { p.setDescription(QString(250, 'd')); }, 5},
        {"ampersand in the title", [](PelluxPresentation& p) { p.setTitle("Q&A"); }, 3},
        {"slash in the title", [](PelluxPresentation& p) { p.setTitle("a/b"); }, 3},
        {"ampersand in the description", [](PelluxPresentation& p) { p.setDescription("Q&A"); },
         std::nullopt},
        {"equal trims", [](PelluxPresentation& p) { p.setStartTrimTime(30000); }, 2},
        {"start after end", [](PelluxPresentation& p) { p.setStartTrimTime(40000); }, 2},
        {"no start time", [](PelluxPresentation& p) { p.setStartTime({}); }, 2},
        {"one movie, no XMP",
         [](PelluxPresentation& p) {
             // Built anew with the title, start time, end trim and movie of the baseline, so that
             // the missing XMP file is the one rule broken. Assigning through the reference then
             // replaces the caller's presentation.
             PelluxPresentation bare;
             bare.setTitle(p.title());
             bare.setStartTime(p.startTime());
             bare.setEndTrimTime(p.endTrimTime());
             bare.addScreenRecordingFile(QUrl::fromLocalFile("/tmp/a.mov"), 30000, 1280, 720);
             p = bare;
         },
         2},
        {"an empty path", [](PelluxPresentation& p) { p.setXMPFileWithPath(QUrl()); }, 2},
    };
    for (Case const& c : cases) {
        // A fresh baseline for each row, so that no change carries over into the next.
        PelluxPresentation presentation = validPresentation();
        c.change(presentation);
        // Starts with an error of code 1, which no row expects. A valid presentation must
        // therefore clear it and an invalid one must overwrite it; an untouched argument fails
        // either way.
        std::optional<PresentationError> error = PresentationError::badUTIError();
        bool const valid = presentation.isValidWithError(&error);
        EXPECT_EQ(valid, !c.code) << c.what;
        if (c.code) {
            ASSERT_TRUE(error) << c.what;
            EXPECT_EQ(error->code(), *c.code) << c.what;
        } else {
            EXPECT_FALSE(error) << c.what;
        }
        // The error argument can be left out, and the verdict must not depend on it.
        EXPECT_EQ(presentation.isValidWithError(), valid) << c.what;
    }
}

class PelluxPackageTest : public ::testing::Test {
protected:
    VtMediaLibTest::ScratchFolder scratch;
    // Names the path without creating anything there. Each call gives the same location, which
    // lets one context write the package and another read it.
    QUrl packageUrl() const {
        return QUrl::fromLocalFile(QString::fromStdString(scratch.file("Week 3.pellux")));
    }
};

TEST_F(PelluxPackageTest, APackageReadsBackAsItWasWritten) {
    PelluxPresentation written;
    // Angle brackets and quotes need escaping in XML and the umlaut tests the encoding. The same
    // characters are forbidden in a title, yet writing and reading accept them; validity is judged
    // separately at the end of this test.
    written.setTitle("Week 3 <Lecture> \"Ümlaut\"");
    written.setDescription("Q&A, with the slides");
    written.addScreenRecordingFile(QUrl::fromLocalFile("/tmp/my movie.mov"), 30000, 1280, 720);
    // 1024.75 is exact in binary floating point, so it is written as precisely that text.
    written.addScreenRecordingFile(QUrl::fromLocalFile("/tmp/second.mov"), 1234, 1024.75f, 768);
    written.setXMPFileWithPath(QUrl::fromLocalFile("/tmp/temp1234.xmp"));
    // The 400 milliseconds are not written to the package, which is why the times are compared in
    // whole seconds further down. In March 1st's winter time Zurich is at +0100, as the text below
    // expects.
    QDateTime const start(QDate(2010, 3, 1), QTime(9, 0, 0, 400), QTimeZone("Europe/Zurich"));
    written.setStartTime(start);
    written.setStartTrimTime(10);
    written.setEndTrimTime(31234);

    PelluxPluginXmlDataContext writer(packageUrl());
    // With no package on disk the context starts without a document; setPresentation supplies one
    // and commit writes it.
    EXPECT_FALSE(writer.hasDocument());
    EXPECT_FALSE(writer.presentation());
    writer.setPresentation(written);
    ASSERT_TRUE(writer.commit());

    // The raw text is checked first, since a round trip alone would miss a format error that
    // writer and reader share. The searches also fix attribute order and an indentation of four
    // spaces per level.
    QFile file(packageUrl().toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString const text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("<pellux appversion=\"1.0\" docversion=\"1.0\">")) << text.toStdString();
    EXPECT_TRUE(text.contains("<file duration=\"1234\" width=\"1024.75\" height=\"768\" sequence=\"1\">"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("<startTime>2010-03-01 09:00:00 +0100</startTime>")) << text.toStdString();
    EXPECT_TRUE(text.contains("\n    <files>\n        <screen>")) << "indented: " << text.toStdString();

    // A second context, so the result comes from the file and not from what the writer holds in
    // memory.
    std::optional<PelluxPresentation> const read = PelluxPluginXmlDataContext(packageUrl()).presentation();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title(), written.title());
    EXPECT_EQ(read->presentationDescription(), written.presentationDescription());
    EXPECT_EQ(read->startTrimTime(), 10u);
    EXPECT_EQ(read->endTrimTime(), 31234u);
    EXPECT_EQ(read->startTime().toSecsSinceEpoch(), start.toSecsSinceEpoch());
    ASSERT_EQ(read->screenRecordingFiles().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        auto const& movie = read->screenRecordingFiles()[i];
        auto const& original = written.screenRecordingFiles()[i];
        EXPECT_EQ(movie.path(), original.path());
        EXPECT_EQ(movie.sequence(), i);
        EXPECT_EQ(movie.durationInMilliseconds(), original.durationInMilliseconds());
        // The fraction is written but dropped on reading: 1024.75 comes back as 1024, while the
        // whole width 1280 is unchanged.
        EXPECT_EQ(movie.resolution().width(), std::floor(original.resolution().width()));
        EXPECT_EQ(movie.resolution().height(), original.resolution().height());
    }
    ASSERT_TRUE(read->XMPFile());
    EXPECT_EQ(read->XMPFile()->path(), written.XMPFile()->path());
    std::optional<PresentationError> error;
    EXPECT_FALSE(read->isValidWithError(&error)) << "the title's quotes and angle brackets";
    EXPECT_EQ(error->code(), 3);
}

TEST_F(PelluxPackageTest, ElementsTakenAreTheLastAndMissingOnesReadEmpty) {
    QFile file(packageUrl().toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Of repeated elements the last wins: the second screen with b.mov and the title "Second". The
    // duration 7.9 is cut to 7, the stored sequence 9 gives way to the position 0, and the absent
    // width and height read as 0.
    file.write(
        "<pellux><files><screen><file duration=\"5\" width=\"10\" height=\"20\">file:///a.mov</file></screen>"
        "<screen><file duration=\"7.9\" sequence=\"9\">file:///b.mov</file></screen></files>"
        "<presentationDetails><title>First</title><title>Second</title></presentationDetails></pellux>");
    // Closing flushes the buffered text, so that the context below finds it on disk.
    file.close();
    std::optional<PelluxPresentation> const read = PelluxPluginXmlDataContext(packageUrl()).presentation();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title(), "Second");
    EXPECT_EQ(read->presentationDescription(), "");
    EXPECT_FALSE(read->startTime().isValid());
    EXPECT_EQ(read->endTrimTime(), 0u);
    ASSERT_EQ(read->screenRecordingFiles().size(), 1u);
    EXPECT_EQ(read->screenRecordingFiles()[0].path(), QUrl("file:///b.mov"));
    EXPECT_EQ(read->screenRecordingFiles()[0].durationInMilliseconds(), 7u);
    EXPECT_EQ(read->screenRecordingFiles()[0].sequence(), 0u);
    EXPECT_EQ(read->screenRecordingFiles()[0].resolution(), QSizeF(0, 0));
    EXPECT_FALSE(read->XMPFile());
}

TEST_F(PelluxPackageTest, AFileThatDoesNotParseGivesNoPresentation) {
    QFile file(packageUrl().toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Both elements are left open, so the text is not well-formed XML. The reader must return
    // nothing rather than a partly filled presentation.
    file.write("<pellux><files>");
    file.close();
    EXPECT_FALSE(PelluxPluginXmlDataContext(packageUrl()).presentation());
}

TEST_F(PelluxPackageTest, AWriteThatCannotBeDoneIsReportedAndLeavesNothing) {
    // A plain file where the package's folder should be: no user can write below it.
    std::filesystem::path const notAFolder = scratch.file("movies");
    QFile plain(QString::fromStdString(notAFolder.string()));
    // Opening for writing creates the file, empty; its size of 0 is compared again after the
    // failed commit.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    PelluxPluginXmlDataContext context(
        QUrl::fromLocalFile(QString::fromStdString((notAFolder / "x.pellux").string())));
    context.setPresentation(validPresentation());
    // A target that cannot be written is reported by commit's return value, not by an exception.
    EXPECT_FALSE(context.commit());
    EXPECT_EQ(std::filesystem::file_size(notAFolder), 0u);
    // Nothing was set and no package exists, so commit must fail and, as the next line checks, not
    // leave an empty file behind.
    EXPECT_FALSE(PelluxPluginXmlDataContext(packageUrl()).commit()) << "no document to write";
    EXPECT_FALSE(std::filesystem::exists(packageUrl().toLocalFile().toStdString()));
}

} // namespace
