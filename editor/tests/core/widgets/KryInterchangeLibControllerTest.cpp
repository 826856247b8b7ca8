// The interchange document of a real project: header, captions, markers with thumbnails and slide
// words filled from the project and written as XMP, then read back with the interchange library's
// reader field for field; the records left out when they would be empty or inconsistent.
#include "editor/core/widgets/KryInterchangeLibController.h"

#include "editor/core/application/Veltrano.h"
#include "fixtures/MediaFixtures.h"
#include "kryinterchangedata/KryInterchangeData.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Timeline.h"
#include "support/CaptionClips.h"
#include "support/EditorProject.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace VtEditor;
using namespace VtMediaLib;
using namespace KryInterchangeData;
using VtEditorTest::captionsOf;
using VtEditorTest::EditorProject;
using VtEditorTest::setCaptions;
using VtTest::ClipKind;

namespace {

class KryInterchangeLibControllerTest : public ::testing::Test {
protected:
    // The mixer has to be there before a test places clips on it or asks for the visible captions.
    KryInterchangeLibControllerTest() { p.addUnifiedMixer(2); }

    // Worked out afresh at each call, so captions and settings must be changed before calling it;
    // a list fetched earlier is not refreshed by this helper.
    std::shared_ptr<KryInterchangeLibController::CaptionList> visibleCaptions() {
        ActiveMediaCaptionRangeFinder finder(Veltrano::unifiedMixer(p.zu), {});
        return finder.allActiveMediaCaptionKeyFrames();
    }
    // The timeline's markers by tick.
    KryInterchangeLibController::TocMap markers() {
        KryInterchangeLibController::TocMap map;
        auto const toc = std::as_const(*p.zu->timeline()).toc();
        // The map is keyed by the marker's tick and so runs in time order, the order in which the
        // thumbnail offsets are listed.
        for (long long tick : p.markerTicks())
            map[tick] = toc->keyframeAtTime(RationalTime(tick));
        return map;
    }
    // Builds the controller from the fixture's fields, so a test fills thumbnail, toc, offsets and
    // slides first. The name given to initialize ends up as the document's first file name.
    bool write(std::string const& name, bool requireContent) {
        KryInterchangeLibController controller(p.zu, nullptr, thumbnail, visibleCaptions(), toc, offsets,
                                               slides);
        EXPECT_TRUE(controller.initialize("talk.mp4"));
        return controller.writeInterchageDataToFile(folder.file(name), requireContent);
    }
    KryDataRef<i_KryData> read(std::string const& name) {
        KryDataRef<i_KryData> document;
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(KryDataCreator::readInterchangeData(folder.file(name), document.out()), KD_OK);
        return document;
    }

    EditorProject p;
    VtMediaLibTest::ScratchFolder folder;
    std::string thumbnail;
    KryInterchangeLibController::TocMap toc;
    // One offset per marker; a different number of them makes the table of contents inconsistent.
    std::vector<std::uint64_t> offsets;
    KryInterchangeLibController::ScreenTextMap slides;
};

TEST_F(KryInterchangeLibControllerTest, TheDocumentHoldsTheProjectsHeaderCaptionsMarkersAndWords) {
    // 90 ticks at 30 to the second make the 3 seconds that the header's duration and the last
    // caption and slide are measured against.
    auto const audio = p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    setCaptions(p, audio, {{0, "Hello"}, {31, "up", CaptionData::Upper}});
    p.addMarker(30, "Chapter one");
    p.addMarker(60, "Chapter two");
    // Taken after both markers are in, as the map is a snapshot.
    toc = markers();
    thumbnail = "TocThumbnails.jpg";
    offsets = {0, 4242};
    // The double space must not produce an empty word, and the line break does not separate words:
    // "results\nslide" stays one.
    slides = {{30, "Quarterly  results\nslide"}, {60, "End"}};
    ASSERT_TRUE(write("meta.xmp", true));
    // An extra check that the file is well-formed XML, made where xmllint is installed and skipped
    // elsewhere.
    if (std::system("command -v xmllint > /dev/null 2>&1") == 0)
        EXPECT_EQ(std::system(("xmllint --noout '" + folder.file("meta.xmp") + "'").c_str()), 0);

    auto document = read("meta.xmp");
    KryDataRef<i_KryDataHeader> header;
    ASSERT_EQ(document->getHeader(header.out()), KD_OK);
    std::string text;
    header->getProductName(&text);
    EXPECT_EQ(text, "Veltrano MAC");
    header->getVersion(&text);
    EXPECT_EQ(text, "1.2.0");
    std::uint32_t count = 0, duration = 0;
    header->getFileCount(&count);
    ASSERT_EQ(count, 2u);
    header->getFileName(0, &text);
    EXPECT_EQ(text, "talk.mp4");
    // The thumbnail file is listed as the second file, after the media.
    header->getFileName(1, &text);
    EXPECT_EQ(text, "TocThumbnails.jpg");
    header->getDuration(&duration);
    EXPECT_EQ(duration, 3000u);
    std::int32_t width = 0, height = 0;
    header->getWidth(&width);
    header->getHeight(&height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);

    KryDataRef<i_KryDataCaptions> captions;
    ASSERT_EQ(document->getCaptions(captions.out()), KD_OK);
    captions->getItemCount(&count);
    ASSERT_EQ(count, 2u);
    KryDataRef<i_KryDataCaptionItem> second;
    captions->getItemAt(1, second.out());
    std::int64_t start = 0, length = 0;
    std::int32_t alignment = 0;
    second->getStart(&start);
    second->getDuration(&length);
    second->getAlignment(&alignment);
    // 31 ticks are 1033.3 ms, stored as 1033. The caption lasts to the end of the timeline: 3000 -
    // 1033 = 1967.
    EXPECT_EQ(start, 1033);
    EXPECT_EQ(length, 1967);
    // The caption was set as Upper, which the record stores as alignment 2.
    EXPECT_EQ(alignment, 2);
    EXPECT_EQ(second->getText("en", &text), KD_OK);
    EXPECT_EQ(text, "up");
    double r, g, b;
    captions->getForegroundColor(&r, &g, &b);
    EXPECT_EQ((std::vector<double>{r, g, b}), (std::vector<double>{1, 1, 1}));

    KryDataRef<i_KryDataToc> entries;
    ASSERT_EQ(document->getToc(entries.out()), KD_OK);
    entries->getItemCount(&count);
    ASSERT_EQ(count, 2u);
    KryDataRef<i_KryDataTocItem> entry;
    entries->getItemAt(1, entry.out());
    entry->getText("en", &text);
    EXPECT_EQ(text, "Chapter two");
    entry->getTime(&start);
    // The marker at tick 60 is at 60 / 30 = 2 seconds. As the second entry it gets the second
    // offset, 4242, and index 1.
    EXPECT_EQ(start, 2000);
    std::uint64_t offset = 0;
    std::int32_t index = 0;
    entry->getThumbnailByteOffset(&offset);
    entry->getThumbnailIndex(&index);
    EXPECT_EQ(offset, 4242u);
    EXPECT_EQ(index, 1);

    KryDataRef<i_KryDataScreenText> words;
    ASSERT_EQ(document->getScreenText(words.out()), KD_OK);
    words->getItemCount(&count);
    ASSERT_EQ(count, 3u);
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < count; ++i) {
        KryDataRef<i_KryDataScreenTextItem> word;
        words->getItemAt(i, word.out());
        word->getText(&text);
        word->getStart(&start);
        word->getDuration(&length);
        // Text, start and length are joined into one string so that a single comparison covers all
        // three for every word.
        texts.push_back(text + "@" + std::to_string(start) + "+" + std::to_string(length));
    }
    // Words take the time of their slide. The first slide runs from tick 30 to the next at 60, the
    // last from 60 to the end at 90, so each lasts 1000 ms.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Quarterly@1000+1000", "results\nslide@1000+1000", "End@2000+1000"}));
}

TEST_F(KryInterchangeLibControllerTest, SlideWordsAreOneItemEach) {
    p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    slides = {{300, "three little words"}, {450, "next"}};
    // No caption list is passed; the screen text is made without one.
    KryInterchangeLibController controller(p.zu, nullptr, thumbnail, nullptr, toc, offsets, slides);
    ASSERT_TRUE(controller.initialize("m"));
    auto const words = controller.createScreentextData();
    ASSERT_NE(words, nullptr);
    std::uint32_t count = 0;
    words->getItemCount(&count);
    ASSERT_EQ(count, 4u);
    // The three words of the first slide share its whole span: tick 300 is 10000 ms, and the 150
    // ticks to the next slide are 5000 ms. They are not spread over it.
    for (std::uint32_t i = 0; i < 3; ++i) {
        KryDataRef<i_KryDataScreenTextItem> word;
        words->getItemAt(i, word.out());
        std::int64_t start = 0, length = 0;
        word->getStart(&start);
        word->getDuration(&length);
        EXPECT_EQ(start, 10000);
        EXPECT_EQ(length, 5000);
    }
}

TEST_F(KryInterchangeLibControllerTest, AnEmptyProjectWritesOnlyAHeaderUnlessContentIsRequired) {
    p.placeOnUnified(ClipKind::Audio, 0, 0, 30);
    // Audio alone does not count as content. The refusal must also leave no file behind.
    EXPECT_FALSE(write("required.xmp", true));
    EXPECT_FALSE(std::filesystem::exists(folder.file("required.xmp")));
    ASSERT_TRUE(write("header.xmp", false));
    auto document = read("header.xmp");
    KryDataRef<i_KryDataHeader> header;
    ASSERT_EQ(document->getHeader(header.out()), KD_OK);
    std::uint32_t duration = 0;
    header->getDuration(&duration);
    EXPECT_EQ(duration, 1000u);
    KryDataRef<i_KryDataCaptions> captions;
    KryDataRef<i_KryDataToc> entries;
    KryDataRef<i_KryDataScreenText> words;
    // A record that was left out is reported as missing, which a reader can tell from a record
    // with no items.
    EXPECT_EQ(document->getCaptions(captions.out()), KD_E_MISSING);
    EXPECT_EQ(document->getToc(entries.out()), KD_E_MISSING);
    EXPECT_EQ(document->getScreenText(words.out()), KD_E_MISSING);
}

TEST_F(KryInterchangeLibControllerTest, ATimelineOfNoLengthWritesNothing) {
    // Even without requiring content nothing is written. The helper expects initialize to succeed
    // here too, so the refusal comes from the writing step.
    EXPECT_FALSE(write("empty.xmp", false));
    EXPECT_FALSE(std::filesystem::exists(folder.file("empty.xmp")));
}

TEST_F(KryInterchangeLibControllerTest, RecordsThatWouldBeEmptyOrInconsistentAreLeftOut) {
    auto const audio = p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    // Captions exist but their texts are all empty, which leaves nothing to record.
    setCaptions(p, audio, {{0, ""}, {30, ""}});
    for (long long tick : {10, 20, 30})
        p.addMarker(tick, "m" + std::to_string(tick));
    toc = markers();
    thumbnail = "thumbs.jpg";
    // Two offsets for three markers: the whole table of contents is dropped, not just the entry
    // without an offset.
    offsets = {0, 100};
    // The one usable record. It is what lets the write below succeed although content is required.
    slides = {{0, "words"}};
    ASSERT_TRUE(write("partial.xmp", true));
    auto document = read("partial.xmp");
    KryDataRef<i_KryDataCaptions> captions;
    KryDataRef<i_KryDataToc> entries;
    KryDataRef<i_KryDataScreenText> words;
    EXPECT_EQ(document->getCaptions(captions.out()), KD_E_MISSING);
    EXPECT_EQ(document->getToc(entries.out()), KD_E_MISSING);
    EXPECT_EQ(document->getScreenText(words.out()), KD_OK);

    // Captions switched off in the settings: no captions record either.
    setCaptions(p, audio, {{0, "spoken"}});
    p.zu->execute(
        SetAttributeValueCmd<bool>::create(p.zu->timeline()->captionAttributes()->enabledAttr(), false));
    // The visible captions are fetched again here, after the command has switched them off.
    KryInterchangeLibController controller(p.zu, nullptr, thumbnail, visibleCaptions(), toc, offsets, slides);
    ASSERT_TRUE(controller.initialize("m"));
    EXPECT_EQ(controller.createCaptions(), nullptr);
}

TEST_F(KryInterchangeLibControllerTest, PositionsAreAlignmentsBothWays) {
    EXPECT_EQ(KryInterchangeLibController::positionMediaLibToKryDataAlignment(1), 2);
    EXPECT_EQ(KryInterchangeLibController::positionMediaLibToKryDataAlignment(0), 1);
    // A position other than 0 or 1 falls back to the alignment used for 0.
    EXPECT_EQ(KryInterchangeLibController::positionMediaLibToKryDataAlignment(5), 1);
    EXPECT_EQ(KryInterchangeLibController::kryDataAlignmentKryDataToMediaLib(2), 1);
    EXPECT_EQ(KryInterchangeLibController::kryDataAlignmentKryDataToMediaLib(1), 0);
}

TEST_F(KryInterchangeLibControllerTest, TheCaptionsRecordMakesTheCaptionClipBack) {
    auto const audio = p.placeOnUnified(ClipKind::Caption, 0, 0, 240);
    // The empty caption at 60 ends "second" there and leaves a gap until 150.
    setCaptions(p, audio, {{0, "first", CaptionData::Upper}, {31, "second"}, {60, ""}, {150, "after"}});
    KryInterchangeLibController controller(p.zu, nullptr, thumbnail, visibleCaptions(), toc, offsets, slides);
    ASSERT_TRUE(controller.initialize("m"));
    auto const clip = controller.createCaptionMedia("en");
    ASSERT_NE(clip, nullptr);
    // The gap comes back as an empty caption, and "[^]" marks the upper position. Tick 31, 1033 ms
    // in a captions record, must come back as 31 and not 30.
    EXPECT_EQ(captionsOf(*clip), "0:first[^] 31:second 60: 150:after");
    EXPECT_EQ(clip->trackRange().duration(), 240);
    // The texts are stored under "en"; a language with no texts gives no clip rather than an empty
    // one.
    EXPECT_EQ(controller.createCaptionMedia("fr"), nullptr);
}

} // namespace
