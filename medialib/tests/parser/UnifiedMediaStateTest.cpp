// Joined clips of a real movie's sound and pictures read back: the halves are read like any sound and
// picture clip onto scratch tracks, joined at the element's end at the start of their common range,
// given the element's metadata and made the parent of their effects; without one half of each kind the
// element adds nothing, and a read that fails inside it joins nothing.
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VMFile.h"
#include "parser/FileClipTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using ::testing::HasSubstr;

namespace {

class UnifiedMediaStateTest : public ::testing::Test {
protected:
    // A joined clip on generic track 0 over [start, start + 40).
    std::shared_ptr<UnifiedMedia const> placeJoined(long long start = 20) {
        return std::dynamic_pointer_cast<UnifiedMedia const>(
            m_kinds.place(VtTest::ClipKind::Unified, 0, start, 40));
    }

    std::string written() const { return VtTest::fullDocument(*m_kinds.project); }

    // The element of the joined clip, from its start tag to its end tag.
    static std::pair<std::size_t, std::size_t> element(std::string const& document, std::string const& name) {
        auto const begin = document.rfind('\n', document.find("<" + name + " ")) + 1;
        auto const endTag = "</" + name + ">\n";
        return {begin, document.find(endTag, begin) + endTag.size()};
    }

    // The clips on the reread project's generic track 0.
    std::vector<std::shared_ptr<Media const>> genericClips(Project const& project) const {
        std::vector<std::shared_ptr<Media const>> clips;
        auto const track =
            VtTest::mixerOf(*project.timeline(), VtTest::TrackFamily::Generic)->trackAtIndex(0);
        for (auto it = track->mediaBegin(); it != track->mediaEnd(); ++it)
            clips.push_back(it->second);
        return clips;
    }

    VtTest::RealKindsProject m_kinds;
    VtTest::DocumentReader m_reader;
};

TEST_F(UnifiedMediaStateTest, AJoinedClipWithEffectsAndMetaDataWritesTheSameBytesAfterReadingBack) {
    auto const joined = placeJoined();
    m_kinds.execute(AddEffectCmd::create(
        joined, std::make_shared<GenericEffect>("Glow", std::weak_ptr<ThreadSafe const>(m_kinds.project))));
    m_kinds.execute(AddEffectCmd::create(
        joined, std::make_shared<GenericEffect>("Pitch", std::weak_ptr<ThreadSafe const>(m_kinds.project))));
    joined->addMetaData<std::string>("scene", "opening");
    joined->addMetaData<int>("take", 3);
    std::string const document = written();
    auto const project = m_reader.read(document);
    EXPECT_EQ(VtTest::fullDocument(*project), document);

    auto const read = m_reader.clip<UnifiedMedia>(document, "<UnifiedMedia ");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->metaDataValue("scene"), "opening");
    EXPECT_EQ(read->metaDataValue<int>("take"), 3);
    ASSERT_EQ(read->numEffects(), 2);
    for (int i = 0; i < read->numEffects(); ++i)
        EXPECT_EQ(read->effectAtIndex(i)->parentEffectable().lock(),
                  std::dynamic_pointer_cast<Effectable const>(read));
    // The halves stay registered under their own ids, on no track of their own.
    auto const sound = m_reader.clip<AMFile>(document, "<AMFile ");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->parentTrack().lock(), nullptr);
    EXPECT_EQ(genericClips(*project), (std::vector<std::shared_ptr<Media const>>{read}));
}

// The halves may come in either order; the clip lies where their ranges meet.
TEST_F(UnifiedMediaStateTest, TheHalvesJoinInEitherOrderAtTheStartOfTheirCommonRange) {
    placeJoined(20);
    std::string document = written();
    // The picture half starts 5 ticks later and comes first.
    auto const [begin, end] = element(document, "VMFile");
    std::string picture = document.substr(begin, end - begin);
    document.erase(begin, end - begin);
    picture = std::regex_replace(picture, std::regex("start=\"20\" duration=\"40\""),
                                 "start=\"25\" duration=\"35\"");
    picture = std::regex_replace(picture, std::regex("mediaDuration=\"40/1\""), "mediaDuration=\"35/1\"");
    document.insert(document.find("<AMFile "), picture);
    auto const project = m_reader.read(document);
    auto const clips = genericClips(*project);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<UnifiedMedia const>(clips.front()), nullptr);
    EXPECT_EQ(clips.front()->trackRange(), Range<long long>(25, 35));
}

TEST_F(UnifiedMediaStateTest, WithoutOneHalfOfEachKindNothingIsAdded) {
    placeJoined(20);
    std::string const document = written();
    auto const [begin, end] = element(document, "VMFile");
    std::string const picture = document.substr(begin, end - begin);
    std::string const later =
        std::regex_replace(std::regex_replace(picture, std::regex("start=\"20\""), "start=\"100\""),
                           std::regex(" id=\"[0-9]+\""), " id=\"900000\"");
    struct Case {
        char const* name;
        std::string text;
    };
    Case const cases[] = {
        {"SoundOnly", std::string(document).erase(begin, end - begin)},
        {"TwoPictures", std::string(document).insert(end, later)},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.name);
        ::testing::internal::CaptureStderr();
        auto const project = m_reader.read(row.text);
        EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                    HasSubstr("Veltrano [warn] exiting UnifiedMediaState without amedia and vmedia\n"));
        EXPECT_TRUE(genericClips(*project).empty());
        auto const id =
            boost::lexical_cast<SymbolTable::Ident>(VtTest::attributeOf(row.text, "<UnifiedMedia ", "id"));
        EXPECT_THROW(m_reader.parser->symbolTable()->symbolForIdent<Media>(id), ValueException<unsigned int>);
    }
}

TEST_F(UnifiedMediaStateTest, WhatAJoinedClipCannotHoldIsRefused) {
    placeJoined(20);
    std::string const document = written();
    auto const [begin, end] = element(document, "VMFile");
    std::string const picture = document.substr(begin, end - begin);
    struct Case {
        char const* name;
        std::string text;
        std::string error;
    };
    Case const cases[] = {
        {"Caption", VtTest::insertAfterStartTag(document, "<UnifiedMedia ", "<Caption/>"),
         "Unexpected name \"Caption\" in UnifiedMedia"},
        // Failing after the picture half: that half is put on its scratch track first and dropped.
        {"AfterPicture", std::string(document).insert(end, "<Group/>"),
         "Unexpected name \"Group\" in UnifiedMedia"},
        {"OverlappingPictures", std::string(document).insert(end, picture), "bad_lexical_cast"},
        {"NoId", std::regex_replace(document, std::regex("<UnifiedMedia id=\"[0-9]+\""), "<UnifiedMedia"),
         "UnifiedMedia missing attributes."},
        {"IdNoNumber",
         std::regex_replace(document, std::regex("<UnifiedMedia id=\"[0-9]+\""), "<UnifiedMedia id=\"u\""),
         "bad_lexical_cast"},
        {"BadHalf", VtTest::insertAfterStartTag(document, "<VMFile ", "<Transformer><Bad/></Transformer>"),
         "Unexpected name \"Bad\""},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.name);
        std::string const failure = m_reader.failure(row.text);
        if (std::string(row.name) == "OverlappingPictures")
            EXPECT_THAT(failure, ::testing::Not(HasSubstr("no error")));
        else
            EXPECT_THAT(failure, HasSubstr(row.error));
    }
}

// The joined clip meets a clip already on the track: the add command refuses it and it is not entered.
TEST_F(UnifiedMediaStateTest, AJoinedClipThatCollidesEndsTheReadUnregistered) {
    m_kinds.place(VtTest::ClipKind::Caption, 0, 0, 10);
    placeJoined(20);
    std::string const document =
        std::regex_replace(written(), std::regex("(<Caption [^>]*)start=\"0\""), "$1start=\"15\"");
    EXPECT_THAT(m_reader.failure(document), ::testing::Not(HasSubstr("no error")));
    auto const id =
        boost::lexical_cast<SymbolTable::Ident>(VtTest::attributeOf(document, "<UnifiedMedia ", "id"));
    EXPECT_THROW(m_reader.parser->symbolTable()->symbolForIdent<Media>(id), ValueException<unsigned int>);
}

} // namespace
