/*
 * Checks how annotations are compared, saved and offered for saving. CalloutSimilarityTest
 * compares small drawings built in memory, so that one difference at a time decides the answer.
 * AnnotationSaverTest goes the whole way: it reads a built-in drawing, changes a parameter, places
 * it as a callout on a project track, then runs the saver or the selection tester at a playhead
 * and reads the result from the user's folder, the library's list or the beep count. The folder
 * listing must be taken before the save, because the saved file is recognised as the one that was
 * not there. All of it shares the one library of the process, whose folders the base fixture
 * redirects before anything is seeded.
 */
#include "editor/qt/annotations/AnnotationSaver.h"

#include "AnnotationLibraryFixture.h"
#include "editor/qt/annotations/AnnotationDescriptor.h"
#include "editor/qt/annotations/CalloutUtil.h"
#include "editor/qt/annotations/SelectedObjectSavableAnnotationTester.h"
#include "editor/qt/util/AttributedStrings.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parser/VectorNodeParser.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeUtil.h"
#include "support/EditorProject.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using VtEditor::AnnotationSaver;
using VtEditor::CalloutUtil;
using VtEditor::SelectedObjectSavableAnnotationTester;
using VtEditor::VectorNodeAnnotationDescriptor;
using VtMediaLib::Callout;
using VtMediaLib::Parameter;
using VtMediaLib::VectorNode;
using Node = VtMediaLib::refcount_ptr<VectorNode>;
using ConstNode = VtMediaLib::refcount_ptr<VectorNode const>;
namespace fs = std::filesystem;

// The first number (or text) parameter of that name in the drawing, changeable.
template <class T> std::shared_ptr<Parameter<T>> found(Node const& node, std::string const& name) {
    // A node's own parameter wins over its descendants', and children are searched depth first in
    // order, so with several parameters of one name only the first is ever returned.
    if (auto own = node->parameter<T>(name))
        return own;
    for (Node const& child : node->children())
        if (auto hit = found<T>(child, name))
            return hit;
    // An empty pointer means that neither the node nor anything below it has the parameter in this
    // type. Callers that dereference the result directly rely on the drawing having it.
    return nullptr;
}

// ----- similarity
// --------------------------------------------------------------------------------------------

class CalloutSimilarityTest : public ::testing::Test {
protected:
    void SetUp() override { VtEditorCocoaTest::qtApplication(); }
    std::weak_ptr<VtMediaLib::ThreadSafe const> lock() const {
        return VectorNodeAnnotationDescriptor::theThreadSafe();
    }
    // Every call builds a fresh tree, so one copy can be changed without touching the other. The
    // text box hangs below the object, not the root: a comparison has to go down two levels to
    // notice a change of text.
    Node bubble(std::string const& kind = "callout-speechbubble") const {
        Node root(VectorNode::create(lock(), kind, nullptr));
        VectorNode* const object = VectorNode::create(lock(), "speech-bubble-object", root.get());
        object->addValue<double>(lock(), "fill-red", 0.5);
        object->addValue<double>(lock(), "stroke-width", 4.0);
        object->addValue<std::string>(lock(), "fill-style", "solid");
        VectorNode* const text = VectorNode::create(lock(), "rtf-textbox", object);
        text->addValue<std::string>(lock(), "text",
                                    "{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0\\fs36 Hello}");
        return root;
    }
    // Compares at time 0 unless told otherwise, which is where the keyframes changed by these
    // tests lie.
    static bool similar(Node const& a, Node const& b, long long t = 0) {
        return CalloutUtil::areVectorNodesSimilarAtTime(ConstNode(a), ConstNode(b), t);
    }
};

TEST_F(CalloutSimilarityTest, NumbersAreAlikeWithinATolerance) {
    struct Case {
        double other;
        bool similar;
    };
    // The drawings start with fill-red at 0.5. A difference of 0.0005 either way still passes and
    // one of 0.002 does not, so the limit lies somewhere between the two.
    for (Case const c :
         {Case{0.5, true}, Case{0.5005, true}, Case{0.4995, true}, Case{0.502, false}, Case{0.49, false}}) {
        Node const a = bubble();
        Node const b = bubble();
        // Only fill-red is changed and all else stays equal, so this one value decides the whole
        // comparison.
        found<double>(b, "fill-red")->changeKeyFrame(0, c.other);
        EXPECT_EQ(similar(a, b), c.similar) << c.other;
        // The check on numbers alone must agree with the check on whole drawings in each case.
        EXPECT_EQ(CalloutUtil::areDoubleParamsSimilarAtTime(ConstNode(a), ConstNode(b), 0), c.similar)
            << c.other;
    }
}

TEST_F(CalloutSimilarityTest, KindsPresenceTextsAndRichTextAllCount) {
    EXPECT_TRUE(similar(bubble(), bubble()));
    // The trees differ in nothing but the kind of the root.
    EXPECT_FALSE(similar(bubble("callout-speechbubble"), bubble("callout-thoughtbubble")));

    // A text parameter one drawing has and the other lacks; neither having it matches.
    Node const tailed = bubble();
    tailed->children().front()->addValue<std::string>(lock(), "shape-tail", "arrow");
    // Asked in both orders, because a comparison that walks only the first drawing's parameters
    // would miss one that only the second has.
    EXPECT_FALSE(similar(tailed, bubble()));
    EXPECT_FALSE(similar(bubble(), tailed));
    Node const otherTail = bubble();
    otherTail->children().front()->addValue<std::string>(lock(), "shape-tail", "circle");
    EXPECT_FALSE(similar(tailed, otherTail));
    EXPECT_FALSE(CalloutUtil::areStringParamsSimilarAtTime(ConstNode(tailed), ConstNode(otherTail), 0));
    // A number parameter only one has.
    Node const radius = bubble();
    // The extra number sits on the object, beside parameters that match, so its mere presence must
    // make the drawings differ.
    radius->children().front()->addValue<double>(lock(), "radius", 10.0);
    EXPECT_FALSE(similar(radius, bubble()));

    // The same characters in another font, or in bold.
    Node const otherFont = bubble();
    // Only the font table changes; the characters and the size stay as in bubble(), so comparing
    // plain text would wrongly find the two alike.
    found<std::string>(otherFont, "text")
        ->changeKeyFrame(0, std::string("{\\rtf1\\ansi{\\fonttbl\\f0 Courier;}\\f0\\fs36 Hello}"));
    EXPECT_FALSE(similar(bubble(), otherFont));
    EXPECT_FALSE(CalloutUtil::areTextParamsSimilarAtTime(ConstNode(bubble()), ConstNode(otherFont), 0));
    Node const bold = bubble();
    found<std::string>(bold, "text")
        ->changeKeyFrame(0, std::string("{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0\\fs36\\b Hello}"));
    EXPECT_FALSE(similar(bubble(), bold));
    // The same text written differently reads the same.
    Node const spaced = bubble();
    // In RTF a single space after a control word only ends that word and is not part of the text.
    // The strings therefore differ while the documents are equal, which rules out comparing the
    // raw strings.
    found<std::string>(spaced, "text")
        ->changeKeyFrame(0, std::string("{\\rtf1\\ansi {\\fonttbl\\f0 Helvetica;}\\f0\\fs36 Hello}"));
    EXPECT_TRUE(similar(bubble(), spaced));

    // A text in one drawing only.
    Node const plain(VectorNode::create(lock(), "callout-speechbubble", nullptr));
    // These two have a root without children, hence no text at all: lacking a text on both sides
    // counts as alike, lacking it on one side does not, in either order.
    Node const plainToo(VectorNode::create(lock(), "callout-speechbubble", nullptr));
    EXPECT_TRUE(similar(plain, plainToo));
    EXPECT_FALSE(CalloutUtil::areTextParamsSimilarAtTime(ConstNode(bubble()), ConstNode(plain), 0));
    EXPECT_FALSE(CalloutUtil::areTextParamsSimilarAtTime(ConstNode(plain), ConstNode(bubble()), 0));
}

TEST_F(CalloutSimilarityTest, OnlyTheValuesAtTheTimeCount) {
    Node const a = bubble();
    Node const b = bubble();
    // The second drawing now goes from 0.5 at 0 to 0.9 at 60, while the first stays at 0.5. At 0
    // they match; at 60 they are 0.4 apart.
    found<double>(b, "fill-red")->addKeyFrame(60, 0.9, 0);
    EXPECT_TRUE(similar(a, b, 0));
    EXPECT_FALSE(similar(a, b, 60));
}

// ----- saving
// ------------------------------------------------------------------------------------------------

// Callouts of real drawings (read from the built-in library with the project's lock) on the tracks of
// a real project, and the library seeded in the test's own folders.
class AnnotationSaverTest : public VtEditorCocoaTest::AnnotationLibraryTest {
protected:
    // The base must run first: it points the data folders into the scratch folder, and start()
    // then seeds and reads the library there. The other way round, the library would be seeded
    // wherever the environment pointed before.
    void SetUp() override {
        AnnotationLibraryTest::SetUp();
        start();
    }
    // Drawings that go into the project are made with the project's lock, whereas saved ones are
    // read back with the library's own lock in savedDrawing().
    std::weak_ptr<VtMediaLib::ThreadSafe const> lock() const { return p.kinds.project; }
    // Reads the built-in file anew on each call, so a test can change the drawing without
    // affecting the file or another test's drawing.
    Node drawingFrom(std::string const& type, std::string const& file) const {
        std::ifstream in(builtIn(type) / file);
        return VtMediaLib::VectorNodeParser::create()->parse(in, lock());
    }
    // A callout of the drawing over [start, start + duration) of visual track `track`, placed by a command.
    std::shared_ptr<Callout const> place(Node const& drawing, long long start, long long duration = 120,
                                         int track = 0) {
        // The clip gets its drawing while it is still detached; only adding it to the track runs
        // inside the edit. Callouts that overlap in time are put on different tracks by the
        // callers.
        auto const clip =
            std::dynamic_pointer_cast<Callout>(p.kinds.detached(VtTest::ClipKind::Callout, duration));
        clip->vectorNode()->setValue(ConstNode(drawing));
        auto const target = p.kinds.track(VtTest::TrackFamily::Visual, track);
        p.kinds.edit([&](VtMediaLib::CommandHandler& h) { h.addMedia(target, clip, start); });
        return clip;
    }
    // The one file added to the type's folder since `before`, read back.
    Node savedDrawing(std::string const& type, std::vector<std::string> const& before) const {
        // The set difference needs both lists sorted, which filesIn() ensures. With A and B before
        // and A, B and C now, C is left over as the saved file.
        std::vector<std::string> const now = filesIn(userFolder(type));
        std::vector<std::string> added;
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(added));
        // A fatal ASSERT can only be used in a function returning void, so a wrong count is
        // reported here and an empty node handed back. Callers assert on the node before they look
        // into it.
        EXPECT_EQ(added.size(), 1u) << type;
        if (added.size() != 1)
            return Node();
        std::ifstream in(userFolder(type) / added.front());
        return VtMediaLib::VectorNodeParser::create()->parse(in,
                                                             VectorNodeAnnotationDescriptor::theThreadSafe());
    }
    // Turns the rational keyframe times into whole ticks, so that tests can compare them with
    // plain integers.
    static std::vector<long long> keyframeTicks(Parameter<double> const& parameter) {
        std::vector<long long> ticks;
        auto const times = parameter.keyframeTimes();
        for (auto const& time : *times)
            ticks.push_back(VtMediaLib::RationalUtil::toVtTime(time.asRational()));
        return ticks;
    }

    VtEditorTest::EditorProject p;
};

TEST_F(AnnotationSaverTest, TheSavedDrawingHoldsTheValuesAtThePlayheadOnOneKeyframeAtZero) {
    Node const drawing = drawingFrom("Callout", "Blue Bubble.xml");
    auto const red = found<double>(drawing, "fill-red");
    // Red rises from 0 at tick 0 to 1 at tick 60 and falls to 0.2 at tick 90, so a value taken at
    // the wrong time, such as the start or the project time 130, would show.
    red->changeKeyFrame(0, 0.0);
    red->addKeyFrame(60, 1.0, 0);
    red->addKeyFrame(90, 0.2, 0);
    auto const callout = place(drawing, 100);
    // The document and the number of undo steps are recorded after placing the callout, so the
    // step made by the placing itself is not mistaken for one made by saving.
    std::string const before = p.document();
    int const steps = p.undoEntries();
    std::vector<std::string> const files = filesIn(userFolder("Callout"));

    // The playhead at 130 is the callout's 30: halfway from 0 to 1.
    AnnotationSaver::saveSelectedAnnotations({callout}, 130);
    Node const saved = savedDrawing("Callout", files);
    ASSERT_TRUE(saved);
    auto const savedRed = found<double>(saved, "fill-red");
    ASSERT_TRUE(savedRed);
    // Three keyframes have become one, holding the value at the playhead: 130 less the start of
    // 100 is 30, and 30 of 60 ticks gives 0.5.
    EXPECT_EQ(keyframeTicks(*savedRed), std::vector<long long>{0});
    EXPECT_NEAR(savedRed->valueAtTime(0), 0.5, 1e-9);
    // Every parameter of the copy keeps one keyframe at 0.
    VtMediaLib::VectorNodeUtil::crawl(ConstNode(saved), [&](ConstNode const& node) {
        // At most one rather than exactly one, so a parameter without keyframes passes too.
        for (auto const& parameter : node->parameters())
            EXPECT_LE(parameter->numKeyFrames(), 1) << node->kind() << " " << parameter->ident();
    });
    // The callout in the project is as it was, and no step was recorded.
    EXPECT_EQ(p.document(), before);
    EXPECT_EQ(p.undoEntries(), steps);
    // The drawing handed to the clip still has its three keyframes, so the saver flattened a copy.
    EXPECT_EQ(keyframeTicks(*red).size(), 3u);
}

TEST_F(AnnotationSaverTest, TheTextBecomesAbcInItsFirstFormat) {
    Node const drawing = drawingFrom("Callout", "Speech Bubble.xml");
    // The colour table opens with an empty entry, which is index 0, so cf1 selects the red that
    // follows it. The first characters are thus bold and red, and that format has to survive the
    // replacement of the text.
    found<std::string>(drawing, "text")
        ->changeKeyFrame(
            0, std::string(
                   "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\b\\cf1\\fs40 Warning}\\b0 later"));
    auto const callout = place(drawing, 0);
    std::vector<std::string> const files = filesIn(userFolder("Callout"));
    AnnotationSaver::saveSelectedAnnotations({callout}, 10);
    Node const saved = savedDrawing("Callout", files);
    ASSERT_TRUE(saved);
    std::unique_ptr<QTextDocument> const text =
        VtEditor::attributedStringFromRTFString(found<std::string>(saved, "text")->valueAtTime(0));
    EXPECT_EQ(text->toPlainText(), "Abc");
    QTextCursor cursor(text.get());
    // At the end of the text, the cursor's character format is that of the character before it,
    // here the last letter of the replaced text.
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat const format = cursor.charFormat();
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
}

TEST_F(AnnotationSaverTest, ATextCalloutGetsTheBoxOfANewTextOtherTypesKeepTheirs) {
    Node const text = drawingFrom("Text", "Title.xml");
    // A width far from the one expected after saving, so the test can tell a reset box from one
    // that was kept.
    found<double>(text, "radius-x")->changeKeyFrame(0, 333.0);
    // In italics, so that it is not the plain default text once it reads "Abc".
    found<std::string>(text, "text")->changeKeyFrame(0, std::string("{\\rtf1\\ansi\\i\\fs72 Title}"));
    Node const shape = drawingFrom("Shape", "Green Rounded.xml");
    found<double>(shape, "radius-x")->changeKeyFrame(0, 222.0);
    // Makes the shape differ from the built-in default, which would otherwise count as already in
    // the library and not be saved.
    found<double>(shape, "stroke-width")->changeKeyFrame(0, 9.0);
    auto const textCallout = place(text, 0, 120, 0);
    // On the second track, because both callouts cover ticks 0 to 120.
    auto const shapeCallout = place(shape, 0, 120, 1);
    std::vector<std::string> const texts = filesIn(userFolder("Text"));
    std::vector<std::string> const shapes = filesIn(userFolder("Shape"));

    // Two types: two files in two folders.
    AnnotationSaver::saveSelectedAnnotations({textCallout, p.movie(0, 300, 30), shapeCallout}, 10);
    // The movie in the selection has no drawing and must leave no file behind: savedDrawing()
    // accepts exactly one new file in each folder.
    Node const savedText = savedDrawing("Text", texts);
    Node const savedShape = savedDrawing("Shape", shapes);
    ASSERT_TRUE(savedText && savedShape);
    // The text's 333 gives way to the 100 by 60 box of a new text, while the shape below keeps its
    // 222.
    EXPECT_EQ(found<double>(savedText, "radius-x")->valueAtTime(0), 100.0);
    EXPECT_EQ(found<double>(savedText, "radius-y")->valueAtTime(0), 60.0);
    EXPECT_EQ(found<double>(savedShape, "radius-x")->valueAtTime(0), 222.0);
}

TEST_F(AnnotationSaverTest, SavingTheSameCalloutTwiceOnlyBeepsTheSecondTime) {
    Node const drawing = drawingFrom("Shape", "Red Outline.xml");
    // The changed stroke makes the first save a new annotation. Left as read, it would beep at
    // once, as the unchanged ellipse at the end does.
    found<double>(drawing, "stroke-width")->changeKeyFrame(0, 17.0);
    auto const callout = place(drawing, 0);
    std::vector<std::string> const files = filesIn(userFolder("Shape"));
    AnnotationSaver::saveSelectedAnnotations({callout}, 10);
    ASSERT_EQ(filesIn(userFolder("Shape")).size(), files.size() + 1);
    EXPECT_EQ(beeps, 0);
    AnnotationSaver::saveSelectedAnnotations({callout}, 10);
    // Still one file more than at the start: the second save finds the first one's result in the
    // library, writes nothing and beeps once.
    EXPECT_EQ(filesIn(userFolder("Shape")).size(), files.size() + 1);
    EXPECT_EQ(beeps, 1);
    // An unchanged default is already in the library.
    auto const plain = place(drawingFrom("Shape", "Ellipse.xml"), 0, 120, 1);
    AnnotationSaver::saveSelectedAnnotations({plain}, 10);
    // The beeps add up over the test: one for the repeated callout and one for the default.
    EXPECT_EQ(beeps, 2);
}

TEST_F(AnnotationSaverTest, TwoNodesOfOneParameterNameEachKeepTheirOwnValue) {
    // Two highlight areas in one drawing, each with its own centre; the second one's moves.
    Node const drawing = drawingFrom("Highlighter", "Yellow.xml");
    VectorNode* const object = drawing->children().front().get();
    // The new node becomes the last child of the object, after the ellipse read from the file, and
    // carries the same parameter names.
    VectorNode* const second = VectorNode::create(lock(), "ellipse", object);
    for (auto const& [name, value] :
         {std::pair{"center-x", 300.0}, {"center-y", 0.0}, {"radius-x", 50.0}, {"radius-y", 20.0}})
        second->addValue<double>(lock(), name, value);
    // Set on the node itself, since found() would return the first ellipse's parameter of that
    // name.
    second->parameter<double>("center-x")->addKeyFrame(100, 500.0, 0);
    // Another colour, so that it is not the default it was read from.
    found<double>(drawing, "fill-green")->changeKeyFrame(0, 0.25);
    auto const callout = place(drawing, 0);
    std::vector<std::string> const files = filesIn(userFolder("Highlighter"));

    AnnotationSaver::saveSelectedAnnotations({callout}, 50);
    Node const saved = savedDrawing("Highlighter", files);
    ASSERT_TRUE(saved);
    auto const ellipses = saved->children().front()->children();
    ASSERT_EQ(ellipses.size(), 2u);
    // Values gathered by name alone would give both ellipses the same centre. The first stays at
    // 0; the second is halfway from 300 to 500 at tick 50 of 100, which is 400.
    EXPECT_EQ(ellipses.front()->parameter<double>("center-x")->valueAtTime(0), 0.0);
    EXPECT_EQ(ellipses.back()->parameter<double>("center-x")->valueAtTime(0), 400.0);
}

TEST_F(AnnotationSaverTest, AKindWithoutATypeIsPassedOver) {
    Node const drawing(VectorNode::create(lock(), "no-such-kind", nullptr));
    auto const callout = place(drawing, 0);
    std::size_t const count = library().annotations().size();
    AnnotationSaver::saveSelectedAnnotations({callout, p.movie(1, 0, 30)}, 10);
    // Neither the callout of unknown kind nor the movie adds to the library, and the save simply
    // goes on past them.
    EXPECT_EQ(library().annotations().size(), count);
    SelectedObjectSavableAnnotationTester tester(p.zu, 10);
    p.selection->selectMedia(callout);
    p.selection->testSelectedObjects(tester);
    EXPECT_FALSE(tester.isAnnotationSavable());
    // The two answers are independent: the callout covers tick 10 although it cannot be saved.
    EXPECT_TRUE(tester.isPlayheadOverObject());
}

TEST_F(AnnotationSaverTest, TheTesterAsksTheLibraryAndThePlayhead) {
    Node const drawing = drawingFrom("Arrow", "Block Arrow.xml");
    found<double>(drawing, "stroke-width")->changeKeyFrame(0, 13.0);
    auto const callout = place(drawing, 100, 50);
    struct Case {
        long long playhead;
        bool over;
    };
    // The callout covers 100 up to but not including 150, so 149 is its last tick and 150 is
    // already outside.
    for (Case const c : {Case{99, false}, Case{100, true}, Case{149, true}, Case{150, false}}) {
        SelectedObjectSavableAnnotationTester tester(p.zu, c.playhead);
        p.selection->selectMedia(callout);
        // The selection's answer follows savability alone: it is true even at 99 and 150, where
        // the playhead misses the callout.
        EXPECT_TRUE(p.selection->testSelectedObjects(tester)) << c.playhead;
        EXPECT_EQ(tester.isPlayheadOverObject(), c.over) << c.playhead;
        EXPECT_TRUE(tester.isAnnotationSavable()) << c.playhead;
    }
    // Saved once (with the playhead before it: called directly, the saver still saves), it is no longer
    // savable.
    AnnotationSaver::saveSelectedAnnotations({callout}, 0);
    // The playhead is back inside the callout, so only the copy now in the library can turn the
    // answer to false.
    SelectedObjectSavableAnnotationTester after(p.zu, 120);
    p.selection->selectMedia(callout);
    EXPECT_FALSE(p.selection->testSelectedObjects(after));
    EXPECT_FALSE(after.isAnnotationSavable());
    EXPECT_TRUE(after.isPlayheadOverObject());
    // A movie is never savable.
    SelectedObjectSavableAnnotationTester movie(p.zu, 10);
    p.selection->selectMedia(p.movie(1, 0, 30));
    EXPECT_FALSE(p.selection->testSelectedObjects(movie));
    // The tester still notes the playhead for clips that can never be saved: tick 10 lies within
    // the movie.
    EXPECT_TRUE(movie.isPlayheadOverObject());
}

TEST_F(AnnotationSaverTest, ATakenNameInTheSameSecondGetsANumber) {
    std::string const first = AnnotationSaver::generatePathToWrite("Shape");
    EXPECT_EQ(fs::path(first).parent_path(), userFolder("Shape"));
    std::string const stem = fs::path(first).stem().string();
    // The example only supplies the length: ten characters of date, an underscore and six digits
    // of time. The dash after the year and the underscore are then checked by position.
    EXPECT_EQ(stem.size(), std::string("2026-12-19_170000").size()) << stem;
    EXPECT_EQ(stem[4], '-');
    EXPECT_EQ(stem[10], '_');
    EXPECT_EQ(fs::path(first).extension(), ".xml");
    // A path is only proposed, not reserved, so the file has to be created for the name to count
    // as taken.
    std::ofstream(first) << "taken";
    std::string const second = AnnotationSaver::generatePathToWrite("Shape");
    // A name another type's annotation carries is taken as well: names are the library's identity.
    library().addAnnotation(std::make_shared<VectorNodeAnnotationDescriptor>(
        changedDefaultShape("stroke-width", 61.0), 16, AnnotationSaver::generatePathToWrite("Shape"), 0));
    // The path proposed just before, not reserved by the call above it, is now carried by a
    // library entry of type Shape. Asking for another type shows that the numbering goes across
    // types.
    std::string const third = AnnotationSaver::generatePathToWrite("Arrow");
    // Unless the second turned meanwhile.
    if (fs::path(third).stem().string().substr(0, stem.size()) == stem) {
        // The third path was made last, so if it still bears the first one's time, the second does
        // too. The file holds the bare name, the added annotation number 2, and number 3 is the
        // next one free.
        EXPECT_EQ(fs::path(second).stem().string(), stem + " 2");
        EXPECT_EQ(fs::path(third).stem().string(), stem + " 3");
    }
}

} // namespace

namespace {

// A type folder the library cannot write into (a file stands in its place): nothing is saved, nothing
// is listed, the project is untouched, and the other types still save.
TEST_F(AnnotationSaverTest, AFolderThatCannotBeWrittenSavesNothing) {
    fs::remove_all(userFolder("Shape"));
    writeText(userFolder("Shape"), "in the way");
    // Reading the library again drops the shapes whose folder is gone, so the count below starts
    // from what can still be listed.
    library().loadAnnotations();
    std::size_t const count = library().annotations().size();
    Node const shape = drawingFrom("Shape", "Red Outline.xml");
    found<double>(shape, "stroke-width")->changeKeyFrame(0, 19.0);
    Node const arrow = drawingFrom("Arrow", "Block Arrow.xml");
    found<double>(arrow, "stroke-width")->changeKeyFrame(0, 19.0);
    auto const shapeCallout = place(shape, 0, 120, 0);
    auto const arrowCallout = place(arrow, 0, 120, 1);
    std::string const before = p.document();
    std::vector<std::string> const arrows = filesIn(userFolder("Arrow"));

    // The shape that must fail comes first, so the arrow is saved only if the saver carries on
    // after a failure.
    AnnotationSaver::saveSelectedAnnotations({shapeCallout, arrowCallout}, 10);
    EXPECT_TRUE(fs::is_regular_file(userFolder("Shape")));
    // The one extra entry is the arrow; a shape listed without its file would make it two.
    EXPECT_EQ(library().annotations().size(), count + 1);
    EXPECT_EQ(filesIn(userFolder("Arrow")).size(), arrows.size() + 1);
    EXPECT_EQ(p.document(), before);
    // The beep stands for an annotation the library already has. A failed write does not sound it.
    EXPECT_EQ(beeps, 0);
}

} // namespace

namespace {

// The selection is visited track by track and the test stops at the first savable callout: a clip
// under the playhead on a later track is not looked at.
TEST_F(AnnotationSaverTest, TheTestStopsAtTheFirstSavableCallout) {
    Node const drawing = drawingFrom("Callout", "Note.xml");
    found<double>(drawing, "stroke-width")->changeKeyFrame(0, 23.0);
    // The callout covers 200 to 249 on the first track, while the movie on the next track starts
    // at 0 and covers the playhead at 100.
    auto const callout = place(drawing, 200, 50, 0);
    auto const movie = p.movie(1, 0, 300);
    p.selection->selectMedias({callout, movie});
    SelectedObjectSavableAnnotationTester tester(p.zu, 100);
    EXPECT_TRUE(p.selection->testSelectedObjects(tester));
    EXPECT_TRUE(tester.isAnnotationSavable());
    // The movie does lie under the playhead, but the visit ended at the callout, so the tester
    // never heard of it. This answer therefore speaks only for the clips visited, not for the
    // whole selection.
    EXPECT_FALSE(tester.isPlayheadOverObject());

    // With the callout under the playhead as well, both hold.
    SelectedObjectSavableAnnotationTester over(p.zu, 210);
    EXPECT_TRUE(p.selection->testSelectedObjects(over));
    EXPECT_TRUE(over.isPlayheadOverObject());
}

} // namespace
