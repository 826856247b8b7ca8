// Screen-recording clips read back over a real movie whose side data the memory loader serves: the
// user's edits of the seven recorded streams land on the clip's edit layers and leave the recording
// alone, the clip's own cursor parameters come back with their interpolators, a still clip of the
// recording reads its own stream parameters without any recording, and what either clip does not know
// ends the read with its state's error.
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/RemoveParameterKeyFrameCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/commands/SetParameterKeyFrameInterpolaterCmd.h"
#include "medialib/parameters/InterpolaterCodes.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parser/StartStateImpl.h"
#include "medialib/parser/states/ScreenIMFileState.h"
#include "medialib/timeline/DiffParameter.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "parser/FileClipTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using ::testing::HasSubstr;

namespace {

// Puts one edit on a layer through the project's commands instead of changing the parameter
// directly. The command type is Parameter<T>, so any layer kind behind that base can be passed.
// With cursorAction at 50, where the recording has a keyframe, two commands run, a removal and
// then an addition; at 60, which is free, the addition runs alone.
template <class T>
void addEdit(Project& project, std::shared_ptr<Parameter<T> const> const& layer, long long time, T value) {
    // A recorded keyframe at that time is taken out first; the edit then replaces it.
    if (layer->hasKeyFrameAtTime(RationalTime(time)))
        project.execute(RemoveParameterKeyFrameCmd<Parameter<T>>::create(layer, RationalTime(time)));
    project.execute(std::make_shared<AddParameterKeyFrameCmd<Parameter<T>>>(layer, RationalTime(time), value,
                                                                            RationalTime(0)));
}

// Adds a keyframe with an interpolater to one of a clip's own parameters. Two commands are needed,
// and their order matters: the second finds the keyframe by its time, so the keyframe has to be
// there already. The four-letter code is turned into an interpolater by the same text conversion
// that the stream operators provide.
template <class T>
void addKeyFrame(Project& project, std::shared_ptr<Parameter<T> const> const& parameter, long long time,
                 T value, char const* code) {
    // Precondition: the parameter must really be an InterpolatingParam, because the cast gives
    // null for any other kind and the result is used unchecked. The edit layers of a recording go
    // through addEdit instead.
    auto const own = std::dynamic_pointer_cast<InterpolatingParam<T> const>(parameter);
    project.execute(std::make_shared<AddParameterKeyFrameCmd<InterpolatingParam<T>>>(own, RationalTime(time),
                                                                                     value, RationalTime(0)));
    project.execute(SetParameterKeyFrameInterpolaterCmd<InterpolatingParam<T>>::create(
        own, RationalTime(time), boost::lexical_cast<std::shared_ptr<Interpolater<T>>>(std::string(code))));
}

// Holds a project with real media in it and a reader for the documents written from it. The tests
// place a clip, edit it through commands, write the project, read the text back and compare either
// the text or the parameters of the clip that was read.
class ScreenClipStatesTest : public ::testing::Test {
protected:
    std::shared_ptr<ScreenVMFile const> placeRecording(long long start = 0) {
        return std::dynamic_pointer_cast<ScreenVMFile const>(
            m_kinds.place(VtTest::ClipKind::ScreenRecording, 0, start, 40));
    }

    // A still clip of the recording's screen track, laid on visual track 1.
    std::shared_ptr<ScreenIMFile const> placeStill(long long start) {
        // The recording is placed for its source, which the loop below looks up in the bin. It
        // also means that a document written after placeStill holds both a ScreenVMFile and a
        // ScreenIMFile, which the refusal cases rely on. The start of 200 differs from the 0 that
        // the tests give the still.
        placeRecording(200);
        std::shared_ptr<Source const> recording;
        // The source is recognised by its file name, so other sources in the bin do no harm. The
        // iterator lives no longer than the loop; as it holds the bin's read lock, it has to be
        // gone before the command below changes the project.
        for (auto it = m_kinds.project->sourceBin()->begin(); it != m_kinds.project->sourceBin()->end(); ++it)
            if ((*it)->mediaFileStats()->filename().find("recording.mov") != std::string::npos)
                recording = *it;
        auto const still = std::make_shared<ScreenIMFile>(
            12, 30, std::weak_ptr<ThreadSafe const>(m_kinds.project), recording, 0);
        m_kinds.execute(AddMediaCmd::create(m_kinds.track(VtTest::TrackFamily::Visual, 1), still, start));
        return still;
    }

    // Owns the project, so clips returned by the two placing helpers are to be used while the
    // fixture lives.
    VtTest::RealKindsProject m_kinds;
    // Its parser is that of a finished read. Tests that use the parser's symbol table therefore
    // call read first.
    VtTest::DocumentReader m_reader;
};

// Gives every recorded stream an edit at a time of its own, 40 to 45 and 50 and 60, and the clip's
// own cursor parameters theirs at 46 and 47. A value that landed on the wrong stream would then
// show up as a difference in the text or in the checks on the clip.
TEST_F(ScreenClipStatesTest, EditsOfEveryRecordedStreamWriteTheSameBytesAfterReadingBack) {
    auto const clip = placeRecording();
    Project& project = *m_kinds.project;
    // An attribute is changed too, so that the document compared below carries more than
    // parameters.
    project.execute(SetAttributeValueCmd<std::string>::create(clip->identAttribute(), std::string("Demo")));
    // One edit on a recorded keyframe (cursorAction at 50 is recorded) and new ones on every stream.
    addEdit<int>(project, clip->cursorAction(), 50, 9);
    addEdit<int>(project, clip->cursorAction(), 60, 3);
    addEdit(project, clip->cursorLocation(), 40, Point(1.5f, 2.5f, 0.0f));
    addEdit(project, clip->caretLocation(), 41, Rect<float>(1, 1, 2, 2));
    addEdit(project, clip->topmostWindowCoordinates(), 42, Rect<float>(3, 4, 50, 60));
    addEdit<int>(project, clip->keyboardAction(), 43, 65);
    addEdit(project, clip->recordingRegion(), 44, Rect<float>(0, 0, 32, 24));
    addEdit(project, clip->recordedCursorOpacity(), 45, 0.25);
    // The scale and this opacity belong to the clip and not to the recording, so they take an
    // interpolater code that has to survive the round trip.
    addKeyFrame(project, clip->cursorScale(), 46, 2.0, "esIn");
    addKeyFrame(project, clip->cursorOpacity(), 47, 0.5, "eioe");
    std::string const written = VtTest::fullDocument(project);
    // Without this check the comparison below could pass for the wrong reason: a stream that the
    // writer left out would be missing from both texts, and they would still be equal.
    for (char const* name : {"caretLocation", "cursorAction", "cursorLocation", "recordedCursorOpacity",
                             "keyboardAction", "recordingRegion", "topmostWindowCoordinates"})
        EXPECT_THAT(written, HasSubstr("name=\"" + std::string(name) + "\""));

    auto const reread = m_reader.read(written);
    EXPECT_EQ(VtTest::fullDocument(*reread), written);
    // The trailing blank in the tag keeps the search to a start tag with attributes, since a
    // closing tag has no blank after the name.
    auto const read = m_reader.clip<ScreenVMFile>(written, "<ScreenVMFile ");
    ASSERT_NE(read, nullptr);
    // The edit replaced the recorded keyframe; the recording's others show through.
    EXPECT_EQ(read->cursorAction()->valueAtTime(RationalTime(50)), 9);
    // Time 20 was never edited, so a keyframe there can come from the recording alone.
    EXPECT_TRUE(read->cursorAction()->hasKeyFrameAtTime(RationalTime(20)));
    auto const layer = std::dynamic_pointer_cast<DiffParameter<int> const>(read->cursorAction());
    ASSERT_NE(layer, nullptr);
    // The layer answers 9 at time 50 while the parameter beneath it still holds the recorded 1.
    // This is the proof that the removal and the addition in addEdit changed the layer and left
    // the recording as it was.
    EXPECT_EQ(layer->srcParam()->keyframeAtTime(RationalTime(50))->value(), 1);
    EXPECT_EQ(read->cursorScale()->keyframeAtTime(RationalTime(46))->value(), 2.0);
}

// A written layer holds the user's edits only; reading keeps the recording's keyframes under them.
TEST_F(ScreenClipStatesTest, ReadingALayerKeepsTheRecordedKeyframes) {
    auto const clip = placeRecording();
    addEdit<int>(*m_kinds.project, clip->cursorAction(), 60, 3);
    std::string const written = VtTest::fullDocument(*m_kinds.project);
    m_reader.read(written);
    auto const read = m_reader.clip<ScreenVMFile>(written, "<ScreenVMFile ");
    // The recording has keyframes at 20, 50 and 80 and the edit adds 60. Because 60 falls between
    // recorded times, the expected list also shows that the two sets are merged in time order and
    // not simply joined end to end.
    auto const times = read->cursorAction()->keyframeTimes();
    EXPECT_EQ(
        std::vector<RationalTime>(times->begin(), times->end()),
        (std::vector<RationalTime>{RationalTime(20), RationalTime(50), RationalTime(60), RationalTime(80)}));
}

// Every element kind named after a stream reaches the same layer; the code of a plain stream is ignored,
// that of the clip's own cursor scale applied. The two opacities are different parameters.
TEST_F(ScreenClipStatesTest, StreamsAreFoundByNameWhateverTheElement) {
    placeRecording();
    std::string const written = VtTest::fullDocument(*m_kinds.project);
    // Builds a Keyframes element with a single keyframe. The value is passed as text because its
    // form depends on the stream: a point, an integer or a decimal number.
    auto const keyframe = [](long long time, char const* value, char const* code) {
        return "<Keyframes><Keyframe time=\"" + std::to_string(time) + "\" value=\"" + value +
               "\" interpolater=\"" + code + "\"/></Keyframes>";
    };
    // Four elements of three kinds, none of them the DiffParameter that the refusal cases use for
    // a layer. The high ids keep them apart from the ids already given out in the written text,
    // and the times 33 to 36 differ so that each value can be traced to its element.
    std::string const parameters =
        "<Parameters><InterpolatingParam id=\"900001\" name=\"cursorLocation\">" +
        keyframe(33, "(7,8,0)", "linr") +
        "</InterpolatingParam><Parameter id=\"900002\" name=\"cursorAction\">" + keyframe(34, "4", "esIn") +
        "</Parameter><VectorParam id=\"900003\" name=\"recordedCursorOpacity\">" +
        keyframe(35, "0.75", "left") + "</VectorParam><Parameter id=\"900004\" name=\"cursorScale\">" +
        keyframe(36, "3", "esOt") +
        "</Parameter>"
        "</Parameters>";
    // Put last, so that the written parameters do not replace them.
    std::string document = written;
    // The text goes in right before the clip's first closing tag. Were there no such tag, find
    // would return npos and insert would throw, so the test cannot pass on an unchanged document.
    document.insert(document.find("</ScreenVMFile>"), parameters);
    auto const project = m_reader.read(document);
    auto const read = m_reader.clip<ScreenVMFile>(document, "<ScreenVMFile ");
    EXPECT_EQ(read->cursorLocation()->valueAtTime(RationalTime(33)), Point(7, 8, 0));
    EXPECT_EQ(read->cursorAction()->valueAtTime(RationalTime(34)), 4);
    EXPECT_EQ(read->recordedCursorOpacity()->valueAtTime(RationalTime(35)), 0.75);
    // The keyframe at 35 was given to recordedCursorOpacity. Finding it here would mean that the
    // two similarly named opacities had been mixed up.
    EXPECT_FALSE(read->cursorOpacity()->hasKeyFrameAtTime(RationalTime(35)));
    auto const scale = std::dynamic_pointer_cast<InterpolatingParam<double> const>(read->cursorScale());
    ASSERT_TRUE(scale->hasKeyFrameAtTime(RationalTime(36)));
    // Written back on the cursor scale only.
    EXPECT_THAT(VtTest::fullDocument(*project), HasSubstr("interpolater=\"esOt\""));
    // The code esIn was given to the cursorAction keyframe at 34, a recorded stream, so it must be
    // gone from the text written back, while esOt of the scale is kept.
    EXPECT_THAT(VtTest::fullDocument(*project), ::testing::Not(HasSubstr("interpolater=\"esIn\"")));
    // The double streams are kept by the symbol table under their ids.
    EXPECT_EQ(m_reader.parser->symbolTable()->symbolForIdent<Parameter<double>>(900003),
              read->recordedCursorOpacity());
    EXPECT_EQ(m_reader.parser->symbolTable()->symbolForIdent<Parameter<double>>(900004), read->cursorScale());
}

// Covers the still clip's parameters, which accept interpolater codes even under names that are
// edit layers in a recording's clip, such as cursorLocation. That is why addKeyFrame is used
// throughout here and addEdit is not. The times 3 to 10 are distinct, so a keyframe read into the
// wrong parameter changes the text.
TEST_F(ScreenClipStatesTest, AStillClipOfARecordingWritesTheSameBytesAfterReadingBack) {
    auto const still = placeStill(0);
    Project& project = *m_kinds.project;
    project.execute(SetAttributeValueCmd<std::string>::create(still->identAttribute(), std::string("Frame")));
    addKeyFrame(project, still->cursorLocation(), 3, Point(5, 6, 0), "esIn");
    addKeyFrame(project, still->topmostWindowCoordinates(), 4, Rect<float>(1, 2, 3, 4), "linr");
    addKeyFrame<int>(project, still->cursorAction(), 5, 2, "left");
    addKeyFrame(project, still->recordingRegion(), 6, Rect<float>(0, 0, 8, 8), "linr");
    addKeyFrame(project, still->cursorOpacity(), 7, 0.5, "eios");
    addKeyFrame(project, still->recordedCursorOpacity(), 8, 0.25, "linr");
    addKeyFrame(project, still->cursorScale(), 9, 1.5, "esOt");
    // The image path holds strings and gets a plain keyframe with no interpolater, so it cannot go
    // through addKeyFrame.
    project.execute(std::make_shared<AddParameterKeyFrameCmd<Parameter<std::string>>>(
        still->cursorImagePath(), RationalTime(10), std::string("cursor 1.png"), RationalTime(0)));
    std::string const written = VtTest::fullDocument(project);
    // Makes sure that the still is in the document at all; otherwise equal texts would say nothing
    // about it.
    EXPECT_THAT(written, HasSubstr("<ScreenIMFile "));
    auto const reread = m_reader.read(written);
    EXPECT_EQ(VtTest::fullDocument(*reread), written);
}

// Starts from a document that reads and spoils one thing at a time, so that the error can be put
// down to that one change. Both clip kinds are tried, since a name that one of them knows may be
// foreign to the other.
TEST_F(ScreenClipStatesTest, WhatAScreenClipDoesNotKnowIsRefused) {
    placeStill(0);
    std::string const written = VtTest::fullDocument(*m_kinds.project);
    struct Case {
        // The start tag behind which the text is inserted, which decides whether the recording's
        // clip or the still has to refuse it.
        char const* tag;
        std::string inside;
        std::string error;
    };
    // Some names are refused by one kind and accepted by the other: cursorImagePath is a parameter
    // of the still but not of the recording's clip, and caretLocation is the reverse.
    // ScreenMetaData likewise is unexpected in a still. A DiffParameter with a known name still
    // fails when its srcParam is left out.
    Case const cases[] = {
        {"<ScreenVMFile ",
         "<Parameters><DiffParameter id=\"900\" name=\"dirtyRects\" srcParam=\"1\"/></Parameters>",
         "Unexpected parameter \"dirtyRects\" in ScreenVMFile"},
        {"<ScreenVMFile ",
         "<Parameters><DiffParameter id=\"900\" name=\"cursorImagePath\" srcParam=\"1\"/></Parameters>",
         "Unexpected parameter \"cursorImagePath\" in ScreenVMFile"},
        {"<ScreenVMFile ", "<Parameters><DiffParameter id=\"900\" name=\"cursorLocation\"/></Parameters>",
         "Parameter missing attributes."},
        {"<ScreenVMFile ",
         "<Parameters><Parameter id=\"900\" name=\"cursorAction\"><Curve/></Parameter></Parameters>",
         "Unexpected name \"Curve\" in ParameterState"},
        {"<ScreenVMFile ", "<Effect/>", "Unexpected name \"Effect\" in ScreenVMFile State"},
        {"<ScreenVMFile ", "<ExtraData><Entry key=\"k\"><Unregistered/></Entry></ExtraData>",
         "unknown extra data Unregistered for parent ScreenVMFile"},
        {"<ScreenVMFile ",
         "<ScreenMetaData id=\"1\"><ParameterFile filename=\"a\" paramName=\"caretLocation\"/>"
         "</ScreenMetaData>",
         "unrecognized screen meta data parameter:caretLocation"},
        {"<ScreenIMFile ", "<Parameters><Parameter id=\"900\" name=\"caretLocation\"/></Parameters>",
         "Unexpected parameter \"caretLocation\" in ScreenIMFile"},
        {"<ScreenIMFile ", "<ScreenMetaData id=\"1\"/>",
         "Unexpected name \"ScreenMetaData\" in ScreenIMFile State"},
        {"<ScreenIMFile ", "<Attributes><Attribute id=\"900\" name=\"gain\"/></Attributes>",
         "Unexpected attribute \"gain\" in Attributes"},
        {"<ScreenIMFile ", "<ExtraData><Entry key=\"k\"><Unregistered/></Entry></ExtraData>",
         "unknown extra data Unregistered for parent ScreenIMFile"},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.inside);
        // The message is matched as a part, so anything the parser adds around it does not matter.
        EXPECT_THAT(m_reader.failure(VtTest::insertAfterStartTag(written, row.tag, row.inside)),
                    HasSubstr(row.error));
    }
    // The group keeps the start tag up to the attribute, and $1 puts it back without it. The class
    // [^>] stops the match from running past the end of the tag. If the attribute were not
    // written, the text would stay as it is and the expected error would not come.
    EXPECT_THAT(m_reader.failure(std::regex_replace(
                    written, std::regex("(<ScreenIMFile [^>]*) trimStartSum=\"[^\"]*\""), "$1")),
                HasSubstr("IMFile State missing attributes."));
    EXPECT_THAT(
        m_reader.failure(std::regex_replace(written, std::regex("<ScreenVMFile "), "<ScreenVMFile x=\"1\" ")),
        HasSubstr("Unexpected ScreenVMFile State attribute \"x\"."));
}

// Stands in for a source bin whose recording lost its metadata: the recording's source is entered
// with its screen clip's metadata taken away.
class StartWithBareRecording : public StartStateImpl {
public:
    // The parser is a plain pointer that the state does not own; the test below keeps the parser
    // on its stack for the whole read.
    StartWithBareRecording(Parser* parser, std::string movie)
        : StartStateImpl(parser), m_movie(std::move(movie)) {}

    // Lets the base state open the element first, because project() is used straight afterwards.
    // The source is then entered before the new state is returned, and so before any child element
    // that refers to it is read.
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override {
        auto state = StartStateImpl::startElement(name, attributes);
        std::shared_ptr<MediaFileStats> stats(MediaFileStats::create(m_movie));
        // Track 0 gets a metadata file so that the source makes a screen clip for it, which the
        // cast below depends on.
        stats->trackStats(0).metaData = {"cursorlocation.dat"};
        auto const source = Source::create(project(), project(), stats);
        auto const clip = std::dynamic_pointer_cast<ScreenVMFile const>(source->mediaForTrackNumber(0));
        // The value is set directly on the attribute, without a command, so the project's history
        // has no trace of it. The clip stays a ScreenVMFile but has null metadata.
        std::const_pointer_cast<VMFile::ScreenMetaDataAttribute>(clip->screenMetaData())->setValue(nullptr);
        std::const_pointer_cast<SourceBin>(project()->sourceBin())->addSource(source);
        // The id 50 is the one that the test document names in src="50".
        parser()->symbolTable()->addSymbol<Source const>(50, source);
        return state;
    }

private:
    std::string m_movie;
};

// A screen clip without its recording cannot take its streams: opening "Parameters" fails, even when
// the element asks for none of them; its other children read as usual.
TEST(ScreenClipWithoutRecordingTest, ItsParametersAreRefused) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("recording.mov");
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{30}}, {});
    // The document has no SourceBin of its own; its clip finds source 50 through the start state.
    // The argument becomes the content of the clip element.
    auto const document = [](std::string const& inside) {
        return "<Project id=\"1\" editRate=\"30/1\" version=\"2.0\"><Timeline id=\"2\"><VisualMixer "
               "id=\"3\"><Tracks><VisualTrack id=\"4\">"
               "<Medias>"
               "<ScreenVMFile id=\"70\" start=\"0\" duration=\"20\" scalar=\"1/1\" mediaStart=\"0/1\" "
               "mediaDuration=\"20/1\" trackNumber=\"0\" src=\"50\">" +
               inside + "</ScreenVMFile></Medias></VisualTrack></Tracks></VisualMixer></Timeline></Project>";
    };
    // Each call makes its own parser and start state, so an error in one document cannot affect
    // the next. The result is the error text, or "no error" for a document that reads to its end.
    auto const failure = [&](std::string const& inside) -> std::string {
        Parser parser(nullptr, nullptr);
        parser.setStartState(std::make_shared<StartWithBareRecording>(&parser, movie));
        try {
            VtTest::parseText(parser, document(inside));
        } catch (std::exception const& error) {
            return error.what();
        }
        return "no error";
    };
    // The control case: with an attribute alone the same document reads, so the failures below
    // come from the Parameters element and not from the surrounding text.
    EXPECT_EQ(failure("<Attributes><Attribute id=\"1\" name=\"ident\" value=\"x\"/></Attributes>"),
              "no error");
    // An empty element is enough to fail, which places the error at its opening and not at a
    // parameter inside it.
    EXPECT_THAT(failure("<Parameters></Parameters>"), HasSubstr("ScreenVMFile returnOrCreate - no metaData"));
    EXPECT_THAT(failure("<Parameters><InterpolatingParam id=\"2\" name=\"opacity\"/></Parameters>"),
                HasSubstr("ScreenVMFile returnOrCreate - no metaData"));
}

// createScreenIMFile cuts the media start to whole ticks toward zero.
TEST_F(ScreenClipStatesTest, AStillClipOfARecordingStartsAtTheWholeTickOfItsMediaStart) {
    placeStill(0);
    std::string const written = VtTest::fullDocument(*m_kinds.project);
    // This read is needed for its effect on the parser: the function under test gets an id as text
    // and needs the symbols of a finished read to find the source.
    m_reader.read(written);
    auto const src = VtTest::attributeOf(written, "<ScreenIMFile ", "src");
    // 7/2 is 3.5 ticks and must give 3, not 4. A plain 5 without a denominator is accepted as well
    // and stays 5.
    for (auto const& [text, tick] : {std::pair<std::string, long long>{"7/2", 3}, {"5", 5}}) {
        SCOPED_TRACE(text);
        ParserState::AttributeMap map{{"mediaStart", text}, {"src", src}, {"trackNumber", "0"}};
        auto const clip = ScreenIMFileState::createScreenIMFile(
            std::weak_ptr<ThreadSafe const>(m_kinds.project), m_reader.parser.get(), map);
        EXPECT_EQ(clip->mediaRange().start(), tick);
        // The clip made here covers one tick of the track; the map holds no duration.
        EXPECT_EQ(clip->trackRange().duration(), 1);
    }
}

} // namespace
