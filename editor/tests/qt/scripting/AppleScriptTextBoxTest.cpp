// Text boxes through a real private session bus: a text box's text set in the style of its first
// character, the box sized to the text with its top-left corner held, all in one undo step; text boxes
// a script makes are default text callouts carrying the script's text in white at 24 points, whose
// text is read and set through the same "value".
#include "editor/qt/scripting/AppleScriptTextBox.h"

#include "ScriptedClipFixture.h"
#include "editor/qt/util/AttributedStrings.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/TextBox.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using AppleScriptBusTest::ScriptedClipTest;
using VtTest::ClipKind;

// Each test changes a box over the bus through the client and then checks the model behind it: the
// size attributes, the translation and the undo steps. Values are also read back over the bus, so
// both sides have to agree.
class AppleScriptTextBoxTest : public ScriptedClipTest {
protected:
    // The box runs for 90 from start on unified track 0. The cast gives null if the placed clip is
    // no TextBox.
    std::shared_ptr<VtMediaLib::TextBox const> box(long long start = 0) {
        return std::dynamic_pointer_cast<VtMediaLib::TextBox const>(
            project.placeOnUnified(ClipKind::TextBox, 0, start, 90));
    }
    // Component 0 is x and 1 is y, of the box's centre rather than its corner, read at time 0.
    static double translation(std::shared_ptr<VtMediaLib::TextBox const> const& clip, int i) {
        return clip->translation()->at(i)->valueAtTime(VtMediaLib::RationalTime(0));
    }
    // Goes to the model directly, past the bus, so the box is not fitted to its text again and its
    // centre stays. These are two commands of their own, so a test takes its undo count after the
    // call.
    void setSize(std::shared_ptr<VtMediaLib::TextBox const> const& clip, float width, float height) {
        project.zu->execute(VtMediaLib::SetAttributeValueCmd<float>::create(clip->widthAttr(), width));
        project.zu->execute(VtMediaLib::SetAttributeValueCmd<float>::create(clip->heightAttr(), height));
    }
    // The colour and point size of the first character of an RTF text.
    static std::pair<QColor, double> firstStyle(std::string const& rtf) {
        // Held in a local because the cursor works on the raw pointer, so the document must
        // outlive it.
        auto const document = VtEditor::attributedStringFromRTFString(rtf);
        QTextCursor cursor(document.get());
        // charFormat() describes the character before the cursor, so position 1 reads the first
        // character. An empty text has no position 1.
        cursor.setPosition(1);
        QTextCharFormat const format = cursor.charFormat();
        return {format.foreground().color(), format.font().pointSizeF()};
    }
};

TEST_F(AppleScriptTextBoxTest, NewTextKeepsTheFirstCharactersStyleAndTheBoxGrowsFromItsTopLeftCorner) {
    auto const clip = box();
    EXPECT_EQ("Note", client.get(path(clip), "TextBox", "value").toString().toStdString());
    // A styled text to start from: red at 30 points.
    std::string const red = "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\fs60 Note}";
    // RTF counts font sizes in half points, so fs60 is 30 points. cf1 picks the first colour after
    // the empty default entry, here red.
    ASSERT_NE(QDBusMessage::ErrorMessage,
              client.set(path(clip), "TextBox", "richValue", QString::fromStdString(red)).type());
    // Measured once the styled text is in, so that the growth below comes from the plain text
    // alone.
    float const width = clip->widthAttr()->value();
    float const height = clip->heightAttr()->value();
    double const x = translation(clip, 0);
    double const y = translation(clip, 1);

    // Taken after the styling, which is a change of its own: the one step expected at the end is
    // that of the plain text.
    auto const before = project.snapshot();
    ASSERT_NE(QDBusMessage::ErrorMessage,
              client.set(path(clip), "TextBox", "value", QString("Note with more words")).type());
    EXPECT_EQ("Note with more words", client.get(path(clip), "TextBox", "value").toString().toStdString());
    // Only plain text was sent, so the red and the 30 points read here can come only from the text
    // it replaced.
    auto const [colour, size] =
        firstStyle(client.get(path(clip), "TextBox", "richValue").toString().toStdString());
    EXPECT_EQ(QColor(255, 0, 0), colour);
    EXPECT_DOUBLE_EQ(30.0, size);
    float const grown = clip->widthAttr()->value();
    EXPECT_GT(grown, width);
    EXPECT_FLOAT_EQ(height, clip->heightAttr()->value()) << "one line either way";
    // The centre moves right by half the growth, so the left edge stays.
    EXPECT_NEAR(x + (grown - width) / 2.0, translation(clip, 0), 1e-4);
    // With the height unchanged, holding the top edge means that y does not move at all.
    EXPECT_NEAR(y, translation(clip, 1), 1e-9);
    project.expectOneUndoStep(before);
}

// Setting the text a box already has is still a change when the box does not fit that text.
TEST_F(AppleScriptTextBoxTest, ABoxSixtyNarrowerThanItsTextMovesItsCentreThirtyAndKeepsItsHeight) {
    auto const clip = box();
    // How large the text is, then a box 60 narrower and exactly as high.
    ASSERT_NE(QDBusMessage::ErrorMessage,
              client.set(path(clip), "TextBox", "value", QString("Wide words")).type());
    // The first set fits the box to the text, so the box itself gives the text's size and no font
    // metrics are written into the test.
    float const textWidth = clip->widthAttr()->value();
    float const textHeight = clip->heightAttr()->value();
    // Over 70 wide, the box is still over 10 wide after losing 60, which keeps it clear of the
    // least size a box is given.
    ASSERT_GT(textWidth, 70.0f);
    setSize(clip, textWidth - 60.0f, textHeight);
    // Counted after setSize, whose commands would otherwise add to the steps.
    int const steps = project.undoEntries();
    double const x = translation(clip, 0);

    ASSERT_NE(QDBusMessage::ErrorMessage,
              client.set(path(clip), "TextBox", "value", QString("Wide words")).type());
    EXPECT_FLOAT_EQ(textWidth, clip->widthAttr()->value());
    EXPECT_FLOAT_EQ(textHeight, clip->heightAttr()->value());
    // The left edge is the centre less half the width. For a text 100 wide the box goes from 40 to
    // 100: the edge was x - 20 and is now x + 30 - 50, the same place.
    EXPECT_NEAR(x + 30.0, translation(clip, 0), 1e-4);
    EXPECT_EQ(steps + 1, project.undoEntries());
}

TEST_F(AppleScriptTextBoxTest, AnEmptyTextKeepsTheBoxAtLeastTenByTen) {
    auto const clip = box();
    // An empty text is accepted, not refused.
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(path(clip), "TextBox", "value", QString()).type());
    EXPECT_FLOAT_EQ(10.0f, clip->widthAttr()->value());
    // Only a lower bound, as an empty line can still have the height of its font.
    EXPECT_GE(clip->heightAttr()->value(), 10.0f);
}

TEST_F(AppleScriptTextBoxTest, AMadeTextBoxIsADefaultTextCalloutWithTheScriptsTextInWhite) {
    auto const before = project.snapshot();
    // Making the box, placing it and setting its text all run under this one change, so commit()
    // has to come before the undo steps are checked.
    VtEditor::AppleScriptChange change(project.zu);
    auto const made =
        VtEditor::AppleScriptTextBox::make(*scriptable,
                                           VtEditor::AppleScriptTextBox::initialFromProperties(
                                               {{"value", "Hello"}, {"time", 90.0}, {"duration", 150.0}}),
                                           change, 0);
    change.commit();
    ASSERT_NE(nullptr, made);
    // The made object's media is a Callout, not the TextBox that box() places, yet it answers the
    // same TextBox interface below.
    auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(made->media());
    ASSERT_NE(nullptr, callout);
    // Start 90 and duration 150 give the end 240.
    EXPECT_EQ("90..240", range(callout));
    EXPECT_EQ(project.unifiedTrack(0), callout->parentTrack().lock());
    project.expectOneUndoStep(before);

    // From here on the name is the made object's path and hides the fixture's box().
    QString const box = made->objectPath();
    EXPECT_EQ("Hello", client.get(box, "TextBox", "value").toString().toStdString());
    auto const [colour, size] = firstStyle(client.get(box, "TextBox", "richValue").toString().toStdString());
    EXPECT_EQ(QColor(Qt::white), colour);
    EXPECT_DOUBLE_EQ(24.0, size);
    EXPECT_DOUBLE_EQ(90.0, client.get(box, "Media", "time").toDouble());

    // Its text changes in one step and keeps its style.
    auto const edited = project.snapshot();
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(box, "TextBox", "value", QString("Bye")).type());
    EXPECT_EQ("Bye", client.get(box, "TextBox", "value").toString().toStdString());
    // Read from the made object itself, which still follows its callout after an edit over the
    // bus.
    EXPECT_EQ(QColor(Qt::white), firstStyle(made->richValue()).first);
    project.expectOneUndoStep(edited);
}

TEST_F(AppleScriptTextBoxTest, ATextBoxIsIntrospectedWithBothInterfacesAndGdbusSetsItsText) {
    auto const clip = box();
    QString const xml = AppleScriptBusTest::gdbus(
        {"introspect", "--session", "--dest", "org.veltrano.Veltrano", "--object-path", path(clip), "--xml"});
    int const textBox = xml.indexOf("interface name=\"org.veltrano.Veltrano.TextBox\"");
    int const media = xml.indexOf("interface name=\"org.veltrano.Veltrano.Media\"");
    // indexOf gives -1 for a missing interface. A missing Media fails the order check below, but a
    // missing TextBox would pass it, so it is checked here.
    EXPECT_NE(-1, textBox) << xml.toStdString();
    EXPECT_LT(textBox, media) << "the text box's own interface first";
    // Matched as openings of tags, anywhere in the XML. The volume can be written but not read,
    // and the duration read but not written; the action and filter nodes are the path's children.
    for (char const* member :
         {"<property name=\"value\" type=\"s\" access=\"readwrite\"",
          "<property name=\"volume\" type=\"d\" access=\"write\"",
          "<property name=\"duration\" type=\"d\" access=\"read\"",
          "<property name=\"mediaRect\" type=\"ad\" access=\"read\"", "<method name=\"trimMedia\">",
          "<node name=\"action\"", "<node name=\"filter\""})
        EXPECT_NE(-1, xml.indexOf(member)) << member;

    // A shell script's call: plain text in, one step.
    int const steps = project.undoEntries();
    // Properties.Set takes a variant, which gdbus writes in angle brackets around the quoted
    // string.
    QString const answer =
        AppleScriptBusTest::gdbus({"call", "--session", "--dest", "org.veltrano.Veltrano", "--object-path",
                                   path(clip), "--method", "org.freedesktop.DBus.Properties.Set",
                                   "org.veltrano.Veltrano.TextBox", "value", "<'From the shell'>"});
    // The empty tuple is how gdbus prints a reply that carries no values.
    EXPECT_EQ("()", answer.toStdString());
    EXPECT_EQ("From the shell", client.get(path(clip), "TextBox", "value").toString().toStdString());
    EXPECT_EQ(steps + 1, project.undoEntries());
}

TEST_F(AppleScriptTextBoxTest, BadTextBoxValuesAreRefused) {
    // An unknown key is refused, not ignored.
    EXPECT_THROW(VtEditor::AppleScriptTextBox::initialFromProperties({{"colour", "red"}}),
                 VtEditor::AppleScriptError);
    EXPECT_THROW(VtEditor::AppleScriptTextBox::initialFromProperties({{"time", -5.0}}),
                 VtEditor::AppleScriptError);
    // A box is made with no richValue that a set of its richValue refuses.
    EXPECT_THROW(VtEditor::AppleScriptTextBox::initialFromProperties({{"richValue", "nope"}}),
                 VtEditor::AppleScriptError);
    // No properties at all is valid: the text stays unset.
    EXPECT_FALSE(VtEditor::AppleScriptTextBox::initialFromProperties({}).richText.has_value())
        << "the default text";
    auto const clip = box();
    auto const before = project.snapshot();
    // Two different errors: a string that is no RTF has the right type and gets the scripting
    // error, while a number where a string belongs gets the standard D-Bus one.
    EXPECT_EQ(kind("InvalidArgument"),
              error(client.set(path(clip), "TextBox", "richValue", QString("plain"))));
    EXPECT_EQ("org.freedesktop.DBus.Error.InvalidArgs",
              error(client.set(path(clip), "TextBox", "value", 12.0)));
    // One snapshot covers both refused sets, so neither may leave a step or a partial change.
    project.expectUnchanged(before);
}

// The text a box reads, set again, changes nothing: no step, the box where it was.
TEST_F(AppleScriptTextBoxTest, TheTextItHasAlreadyMakesNoStep) {
    auto const clip = box();
    // Styled, as a user's box is: setting the plain text anew would give it the default look.
    std::string const red = "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\fs60 Note}";
    ASSERT_NE(QDBusMessage::ErrorMessage,
              client.set(path(clip), "TextBox", "richValue", QString::fromStdString(red)).type());
    // Read back over the bus instead of written out here, so the set gets exactly what a script
    // would have read.
    QString const text = client.get(path(clip), "TextBox", "value").toString();
    auto const before = project.snapshot();
    // A set that changes nothing still answers as a success.
    EXPECT_EQ(QDBusMessage::ReplyMessage, client.set(path(clip), "TextBox", "value", text).type());
    project.expectUnchanged(before);
}

} // namespace
