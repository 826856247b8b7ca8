// The metadata of an export of a real project: markers of the timeline and of a clip with JPEG
// thumbnails (drawn with FFmpeg), captions, and the titles and texts of a recording's slides, in an
// XMP file read back with the interchange library; caption files written beside it.
#include "editor/core/exporter/MetaDataWriter.h"

#include "editor/core/exporter/ExporterJobDescription.h"
#include "editor/core/exporter/ThumbnailHandler.h"
#include "fixtures/MediaFixtures.h"
#include "kryinterchangedata/KryInterchangeData.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VMFile.h"
#include "support/CaptionClips.h"
#include "support/EditorProject.h"
#include "support/MemoryScreenMetaDataLoader.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace VtEditor;
using namespace VtMediaLib;
using namespace KryInterchangeData;
using VtEditorTest::EditorProject;
using VtEditorTest::setCaptions;
using VtTest::ClipKind;

namespace {

// Thumbnails as JPEG pictures one after another in the file: one picture made with FFmpeg, written
// once per tick.
class JpegThumbnails : public ThumbnailHandler {
public:
    // Has to run before generateThumbnailFile, which derives both its output and its temporary
    // name from this path. An empty path is stored too, but reported as a failure.
    bool setFilename(std::string const& path) override {
        m_path = path;
        return !path.empty();
    }
    // The size is recorded before it is judged, so a refused request still shows up in sizes. Both
    // sides must lie between minimumSide and 1000 inclusive: 100 by 100 passes with the default 5
    // and fails once minimumSide is 101.
    bool setThumbnailSize(unsigned width, unsigned height) override {
        sizes.emplace_back(width, height);
        return width >= minimumSide && width <= 1000 && height >= minimumSide && height <= 1000;
    }
    // Draws at the last size recorded, so setThumbnailSize must have been called before;
    // sizes.back() has no meaning on an empty vector.
    bool generateThumbnailFile(std::vector<std::int64_t> const& given) override {
        ticks = given;
        std::string const picture = m_path + ".one.jpg";
        // The colour source has no end of its own, so -frames:v 1 limits it to a single picture,
        // and -y lets ffmpeg overwrite a leftover file without asking.
        std::string const command =
            "ffmpeg -v error -y -f lavfi -i color=c=red:s=" + std::to_string(sizes.back().first) + "x" +
            std::to_string(sizes.back().second) + " -frames:v 1 '" + picture + "'";
        // Checked before the output is opened, so a failed ffmpeg run leaves the file at m_path as
        // it was.
        if (std::system(command.c_str()) != 0)
            return false;
        std::ifstream in(picture, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::ofstream out(m_path, std::ios::binary);
        // Drops the offsets of an earlier call; otherwise the list would no longer have one entry
        // per tick.
        m_offsets.clear();
        for (std::size_t i = 0; i < given.size(); ++i) {
            // The position is taken before the picture is written, so it is the picture's first
            // byte. With a picture of N bytes the offsets run 0, N, 2N.
            m_offsets.push_back(static_cast<std::uint64_t>(out.tellp()));
            out << bytes.str();
        }
        std::filesystem::remove(picture);
        // The stream turns false if opening or writing failed, so such an error reaches the caller
        // as a failed generation.
        return static_cast<bool>(out);
    }
    std::vector<std::uint64_t> thumbnailByteOffsets() const override { return m_offsets; }

    // A test raises this to make setThumbnailSize refuse the size that the writer asks for.
    unsigned minimumSide = 5;
    std::vector<std::pair<unsigned, unsigned>> sizes;
    // Filled by generateThumbnailFile alone, so an empty vector shows that drawing was never
    // requested.
    std::vector<std::int64_t> ticks;

private:
    std::string m_path;
    std::vector<std::uint64_t> m_offsets;
};

// Gives each test a fresh project with a unified mixer, a scratch folder for the written files and
// a loader that serves slide titles and texts from memory. The tests build a timeline in p, hand
// p.zu to a MetaDataWriter and then inspect what was written.
class MetaDataWriterTest : public ::testing::Test {
protected:
    MetaDataWriterTest() {
        p.addUnifiedMixer(3);
        installed.emplace(&loader);
    }

    // A screen recording whose slides have titles and texts, on unified track 1 from tick 30.
    std::shared_ptr<Media> recordingWithSlides() {
        auto const recording = p.kinds.detached(ClipKind::ScreenRecording, 60);
        auto const movie = std::dynamic_pointer_cast<VMFile>(recording);
        // The value is handed out as a pointer to const, while setting the two slide paths below
        // needs a mutable object.
        auto const metaData = std::const_pointer_cast<ScreenMetaData>(movie->screenMetaData()->value());
        // Times of the recording's file, which the clip shows from its tick 30 on.
        loader.serve<std::string>("/titles.dat", {{30, "Intro"}, {60, "Results"}});
        loader.serve<std::string>("/texts.dat", {{30, "Welcome all"}});
        metaData->setSlideTitles("/titles.dat");
        metaData->setSlideTexts("/texts.dat");
        // The clip starts at timeline tick 30 and also shows its file from tick 30 on, so file and
        // timeline ticks agree: "Results" at file tick 60 appears at timeline tick 60.
        p.zu->execute(AddMediaCmd::create(p.unifiedTrack(1), recording, 30));
        return recording;
    }

    KryDataRef<i_KryData> read(std::string const& path) {
        KryDataRef<i_KryData> document;
        // An ASSERT macro returns without a value and would not compile in this function, so a
        // failed read is recorded and the caller still gets the reference.
        EXPECT_EQ(KryDataCreator::readInterchangeData(path, document.out()), KD_OK);
        return document;
    }

    EditorProject p;
    VtMediaLibTest::ScratchFolder folder;
    VtTest::MemoryScreenMetaDataLoader loader;
    // Declared after loader, so it is destroyed first, while the loader whose address it was given
    // still exists. The optional delays its construction until the constructor body, after the
    // mixer has been added.
    std::optional<VtTest::ScopedLazyLoader> installed;
};

TEST_F(MetaDataWriterTest, TheXmpHoldsMarkersWithThumbnailsCaptionsAndSlideWords) {
    if (std::system("ffmpeg -version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffmpeg is not installed";
    // Ninety ticks make three seconds here, because the expected times below correspond to 30
    // ticks per second.
    auto const audio = p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    setCaptions(p, audio, {{0, "Hello"}, {30, "world"}});
    p.addMarker(60, "Timeline marker");
    // A marker of the clip, 15 ticks into it.
    auto const toc = std::as_const(dynamic_cast<MediaFaces&>(*audio)).toc();
    // The clip starts at tick 0, so its own tick 15 is also timeline tick 15.
    p.zu->execute(AddParameterKeyFrameCmd<Parameter<std::string>>::create(audio, toc, SafeRational(15),
                                                                          std::string("Clip marker"), 0));
    recordingWithSlides();

    JpegThumbnails thumbnails;
    std::string const jpeg = folder.file("TocThumbnails.jpg");
    // The handler gets the full path to write to, while writeXMP below gets the bare file name,
    // which is what the entries are expected to carry.
    ASSERT_TRUE(thumbnails.setFilename(jpeg));
    MetaDataWriter writer(p.zu, nullptr, &thumbnails, true);
    std::string const xmp = folder.file("xmpFile.xmp");
    ASSERT_TRUE(writer.writeXMP("talk.mp4", xmp, "TocThumbnails.jpg", true));
    // A single element means that the writer settled the size once, not once per marker.
    EXPECT_EQ(thumbnails.sizes, (std::vector<std::pair<unsigned, unsigned>>{{100, 100}}));
    // Ascending by time, although the marker at 60 was added before the one at 15, and with
    // markers of timeline and clip merged into one list.
    EXPECT_EQ(thumbnails.ticks, (std::vector<std::int64_t>{15, 60}));
    // ffprobe is optional: without it only this check of the JPEG file is left out.
    if (std::system("command -v ffprobe > /dev/null 2>&1") == 0)
        EXPECT_EQ(std::system(("ffprobe -v error '" + jpeg + "' > /dev/null").c_str()), 0);

    auto document = read(xmp);
    KryDataRef<i_KryDataToc> entries;
    ASSERT_EQ(document->getToc(entries.out()), KD_OK);
    std::uint32_t count = 0;
    entries->getItemCount(&count);
    ASSERT_EQ(count, 2u);
    std::vector<std::string> listed;
    for (std::uint32_t i = 0; i < count; ++i) {
        KryDataRef<i_KryDataTocItem> entry;
        entries->getItemAt(i, entry.out());
        std::string text, file;
        std::int64_t time = 0;
        std::uint64_t offset = 0;
        entry->getText("en", &text);
        entry->getTime(&time);
        entry->getThumbnailFileName(&file);
        entry->getThumbnailByteOffset(&offset);
        // Folding each entry into one string lets a single comparison cover text, time, file name,
        // offset and order.
        listed.push_back(text + "@" + std::to_string(time) + " " + file + "+" + std::to_string(offset));
    }
    // The file holds the same picture twice, so half its size is where the second one starts.
    std::uint64_t const jpegSize = std::filesystem::file_size(jpeg) / 2;
    // Times are in milliseconds: tick 15 gives 15 * 1000 / 30 = 500 and tick 60 gives 2000.
    EXPECT_EQ(listed, (std::vector<std::string>{"Clip marker@500 TocThumbnails.jpg+0",
                                                "Timeline marker@2000 TocThumbnails.jpg+" +
                                                    std::to_string(jpegSize)}));

    KryDataRef<i_KryDataCaptions> captions;
    ASSERT_EQ(document->getCaptions(captions.out()), KD_OK);
    captions->getItemCount(&count);
    EXPECT_EQ(count, 2u);

    KryDataRef<i_KryDataScreenText> words;
    ASSERT_EQ(document->getScreenText(words.out()), KD_OK);
    words->getItemCount(&count);
    std::vector<std::string> texts;
    // Slide words come back split at spaces but not at the line break that joins title and text,
    // so "Welcome all" yields two items. Both start at 1000 and last until the next slide entry at
    // 2000; "Results" lasts until the clip ends at tick 90, which is 3000.
    for (std::uint32_t i = 0; i < count; ++i) {
        KryDataRef<i_KryDataScreenTextItem> word;
        words->getItemAt(i, word.out());
        std::string text;
        std::int64_t start = 0, length = 0;
        word->getText(&text);
        word->getStart(&start);
        word->getDuration(&length);
        texts.push_back(text + "@" + std::to_string(start) + "+" + std::to_string(length));
    }
    // The title and the text of the first slide share a tick: one text, the title first.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Intro\nWelcome@1000+1000", "all@1000+1000", "Results@2000+1000"}));
}

TEST_F(MetaDataWriterTest, AThumbnailSizeTheHandlerRefusesWritesNothing) {
    p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    p.addMarker(30, "m");
    JpegThumbnails thumbnails;
    // One more than the 100 that the writer requests, so the refusal comes from the lower limit.
    thumbnails.minimumSide = 101;
    thumbnails.setFilename(folder.file("t.jpg"));
    MetaDataWriter writer(p.zu, nullptr, &thumbnails, true);
    EXPECT_FALSE(writer.writeXMP("m.mp4", folder.file("m.xmp"), "t.jpg", false));
    // The refusal must stop the export before the XMP file is created and before any drawing,
    // which is why this test runs without ffmpeg.
    EXPECT_FALSE(std::filesystem::exists(folder.file("m.xmp")));
    EXPECT_TRUE(thumbnails.ticks.empty());
}

TEST_F(MetaDataWriterTest, WithoutTheTableOfContentsFlagNoThumbnailIsDrawn) {
    p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    p.addMarker(30, "m");
    JpegThumbnails thumbnails;
    thumbnails.setFilename(folder.file("t.jpg"));
    MetaDataWriter writer(p.zu, nullptr, &thumbnails, false);
    ASSERT_TRUE(writer.writeXMP("m.mp4", folder.file("m.xmp"), "t.jpg", false));
    // Not even a size was requested, so the handler's drawing side stays untouched although a
    // handler and a marker are both present.
    EXPECT_TRUE(thumbnails.sizes.empty());
    auto document = read(folder.file("m.xmp"));
    KryDataRef<i_KryDataToc> entries;
    EXPECT_EQ(document->getToc(entries.out()), KD_E_MISSING);
    KryDataRef<i_KryDataHeader> header;
    document->getHeader(header.out());
    std::uint32_t files = 0;
    header->getFileCount(&files);
    // The thumbnail name was passed to writeXMP, yet the header must count one file, since no
    // thumbnails were made.
    EXPECT_EQ(files, 1u);
}

TEST_F(MetaDataWriterTest, ATimelineOfOneTickHasNoTableOfContents) {
    p.placeOnUnified(ClipKind::Caption, 0, 0, 1);
    // The marker and the flag would both call for a table of contents; the one-tick length alone
    // must suppress it. The null thumbnail handler is accepted here.
    p.addMarker(0, "m");
    MetaDataWriter writer(p.zu, nullptr, nullptr, true);
    ASSERT_TRUE(writer.writeXMP("m.mp4", folder.file("one.xmp"), "", false));
    auto document = read(folder.file("one.xmp"));
    KryDataRef<i_KryDataToc> entries;
    EXPECT_EQ(document->getToc(entries.out()), KD_E_MISSING);
}

TEST_F(MetaDataWriterTest, DisabledCaptionsStayOutOfTheMetadata) {
    auto const audio = p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    setCaptions(p, audio, {{0, "Hello"}});
    p.zu->execute(
        SetAttributeValueCmd<bool>::create(p.zu->timeline()->captionAttributes()->enabledAttr(), false));
    MetaDataWriter writer(p.zu, nullptr, nullptr, true);
    // The last argument decides what absent captions mean: with true the export fails, with false
    // it succeeds and the document has no captions section.
    EXPECT_FALSE(writer.writeXMP("m.mp4", folder.file("off.xmp"), "", true));
    ASSERT_TRUE(writer.writeXMP("m.mp4", folder.file("off.xmp"), "", false));
    KryDataRef<i_KryDataCaptions> captions;
    EXPECT_EQ(read(folder.file("off.xmp"))->getCaptions(captions.out()), KD_E_MISSING);
}

TEST_F(MetaDataWriterTest, CaptionFilesNeedVisibleCaptions) {
    MetaDataWriter writer(p.zu, nullptr, nullptr, false);
    // Nothing is on the timeline yet. The same writer succeeds further down once a captioned clip
    // exists, so it must look at the project on each call and not when it is constructed.
    EXPECT_FALSE(writer.writeSRT(folder.file("captionsXXXX.srt")));
    auto const audio = p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    setCaptions(p, audio, {{0, "Hello"}});
    EXPECT_TRUE(writer.writeSRT(folder.file("captions.srt")));
    // The .smi file goes through the same method as the .srt one, with only the path differing.
    EXPECT_TRUE(writer.writeSRT(folder.file("captions.smi")));
    std::ifstream in(folder.file("captions.srt"));
    std::stringstream text;
    text << in.rdbuf();
    // The only caption runs to the end of its clip, 90 ticks or three seconds. The cue number
    // starts at 1 and an empty line closes the cue.
    EXPECT_EQ(text.str(), "1\n00:00:00,000 --> 00:00:03,000\nHello\n\n");
}

TEST(ExporterJobDescriptionTest, HoldsThePathAndTheSettings) {
    // A default description has an empty path and null settings, so code reading it must expect a
    // null pointer there.
    ExporterJobDescription const empty;
    EXPECT_EQ(empty.outputPath(), "");
    EXPECT_EQ(empty.settings(), nullptr);
    ExporterJobDescription const job("/tmp/out.mp4", nullptr);
    ExporterJobDescription const copy = job;
    EXPECT_EQ(copy.outputPath(), "/tmp/out.mp4");
}

} // namespace
