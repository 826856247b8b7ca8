/*
 * Gives scripts the text of a timeline clip, which is either a text box with a text of its own or
 * a callout whose drawing holds one, and makes new callouts with text. Reads and writes first ask
 * textPlace which parameter and keyframe hold the text, so both reach the same one. A plain text
 * is turned into RTF in a style taken from the old text or the new-box defaults, then follows the
 * same road as a rich text. That road puts the keyframe, size and position edits into one
 * AppleScriptChange, committed once they have all run. Making takes two steps: the script's
 * properties are checked into an Initial, which is then placed on the mixer inside the caller's
 * change.
 */
#include "editor/qt/scripting/AppleScriptTextBox.h"

#include "actionlib/ZuProject.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/callouts/DefaultTextCallout.h"
#include "editor/core/commands/AddMediaAtTimeCmd.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "editor/qt/util/AttributedStrings.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeUtil.h"
#include "vtlog/Log.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace VtEditor {

namespace {

using TextBoxErrorKind = AppleScriptError::Kind;
using TextBoxTextParameter = VtMediaLib::Parameter<std::string>;

// The size given to a new box's text and to text set into a box that was empty.
constexpr double kTextBoxPointSize = 24.0;
// Floor for both sides of a fitted box: a text measuring 6.5 by 29 gives a box of 10 by 29, and an
// empty text still leaves a box with an area.
constexpr float kTextBoxSmallestSide = 10.0f;

// Tests just that the RTF mark occurs somewhere in the string; the rest of the document is not
// parsed here.
bool isTextBoxRtf(std::string const& text) {
    return text.find("{\\rtf1") != std::string::npos;
}

// The text's size laid out on one line per paragraph, as a box shows it.
QSizeF measuredTextBoxSize(QTextDocument& document) {
    // Qt's default margin would otherwise be counted on every side and make the box larger than
    // its text.
    document.setDocumentMargin(0);
    // A width of -1 turns wrapping off, so idealWidth below is that of the longest paragraph.
    document.setTextWidth(-1);
    return QSizeF(document.idealWidth(), document.documentLayout()->documentSize().height());
}

} // namespace

// Where the clip keeps its text. A null box marks a callout, which is how setAttributedValue
// chooses between its two branches.
struct AppleScriptTextBox::TextPlace {
    // The box's own text (a text box) or its drawing's (a callout).
    std::shared_ptr<VtMediaLib::TextBox const> box;
    // Not null in a place that textPlace returned.
    std::shared_ptr<TextBoxTextParameter const> parameter;
    VtMediaLib::RationalTime parameterTime{0};
};

// Looks the place up afresh on every call, from the clip's current type and drawing, and throws
// rather than return a place without a parameter.
AppleScriptTextBox::TextPlace AppleScriptTextBox::textPlace() const {
    auto const clip = media();
    TextPlace place;
    if (auto const box = std::dynamic_pointer_cast<VtMediaLib::TextBox const>(clip)) {
        place.box = box;
        place.parameter = box->text();
    } else if (auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip)) {
        // The drawing may be null; the node then stays null too and the check below refuses the
        // clip.
        auto const drawing = callout->vectorNode()->value();
        auto const node =
            drawing ? VtMediaLib::VectorNodeUtil::findFirstNodeOfKind(drawing, "rtf-textbox") : nullptr;
        if (node)
            place.parameter = node->parameter<std::string>("text");
    }
    // One refusal for several cases: a clip of neither type, a callout without a drawing, a
    // drawing without an rtf-textbox node, or a node without a text parameter.
    if (!place.parameter)
        throw AppleScriptError(TextBoxErrorKind::ModelError, "the text box holds no text");
    // An animated text is read and written at its first keyframe: with keyframes at 5 and 9 the
    // place is 5. Without keyframes the time stays 0.
    if (place.parameter->numKeyFrames() > 0)
        place.parameterTime = place.parameter->firstKeyFrameTime();
    return place;
}

// ----- making -------------------------------------------------------------------------------------

AppleScriptTextBox::Initial AppleScriptTextBox::initialFromProperties(QVariantMap const& properties) {
    Initial initial;
    appleScriptCheckProperties(properties, "a text box", {"value", "richValue", "time", "duration"});
    // A QVariantMap runs in key order, so "value" comes after "richValue" and its text wins when a
    // script gives both.
    for (auto entry = properties.begin(); entry != properties.end(); ++entry) {
        QString const& key = entry.key();
        if (key == "value")
            initial.richText = newBoxRichText(AppleScriptValue::text(entry.value(), key));
        else if (key == "richValue") {
            initial.richText = AppleScriptValue::text(entry.value(), key).toStdString();
            // As a set of a box's richValue takes it.
            if (!isTextBoxRtf(*initial.richText))
                throw AppleScriptError(TextBoxErrorKind::InvalidArgument, "richValue takes an RTF document");
        } else if (key == "time")
            initial.time = AppleScriptValue::time(entry.value(), key);
        else if (key == "duration")
            initial.duration = AppleScriptValue::number(entry.value(), key);
        else
            throw AppleScriptError(TextBoxErrorKind::InvalidArgument,
                                   ("a text box has no property " + key).toStdString());
    }
    // Infinity and NaN have to go before make casts these to integers, and NaN would pass both
    // comparisons, hence the isfinite test.
    for (double value : {initial.time, initial.duration})
        if (!std::isfinite(value) || value < 0 || value > AppleScriptValue::maximumTicks)
            throw AppleScriptError(
                TextBoxErrorKind::InvalidArgument,
                "a text box's time and duration are ticks from 0 to " +
                    QString::number(AppleScriptValue::maximumTicks, 'g', 16).toStdString());
    return initial;
}

// The text goes in before the styling, so that colour and font are applied to a document that
// already holds it.
std::string AppleScriptTextBox::newBoxRichText(QString const& text) {
    QTextDocument document;
    document.setPlainText(text);
    QString const family = document.defaultFont().family();
    setFontColor(document, Qt::white);
    setFontAndSize(document, family, kTextBoxPointSize);
    return stdStringWithRTF(document);
}

// Runs its command in the caller's change and does not commit it; that is left to the caller. A
// negative trackIndex means track 0.
std::shared_ptr<AppleScriptTextBox> AppleScriptTextBox::make(AppleScriptProject& project,
                                                             Initial const& initial,
                                                             AppleScriptChange& change, int trackIndex) {
    auto const zu = project.zuProject();
    auto const mixer = zu ? Veltrano::unifiedMixer(zu) : nullptr;
    if (!mixer)
        throw AppleScriptError(TextBoxErrorKind::NoSuchObject, "the project has no timeline");
    // Fractions of a tick are dropped: 12.9 becomes 12.
    long long const duration = static_cast<long long>(std::trunc(initial.duration));
    long long const time = static_cast<long long>(std::trunc(initial.time));
    // Without a text the box starts empty, in the style the script's text would have had.
    std::string const text = initial.richText ? *initial.richText : newBoxRichText(QString());
    auto const callout = newDefaultTextCallout(zu, &text, duration);
    // Its length is known only now (none given: the preference's): it ends by the last tick.
    double const length = static_cast<double>(callout->trackRange().duration());
    // The latest start depends on the length: if the maximum were 1000 ticks, a box of 200 could
    // start at 800 at the latest. The check comes before the command that adds the clip.
    AppleScriptValue::timeWithin(initial.time, "time", 0, AppleScriptValue::maximumTicks - length,
                                 " for a text box of " + QString::number(length, 'g', 16) + " ticks");
    try {
        change.execute(AddMediaAtTimeCmd::create(callout, mixer, trackIndex < 0 ? 0 : trackIndex, time));
    } catch (AppleScriptError const&) {
        // Passed on unchanged to keep its own kind; the handler below would turn it into a
        // ModelError.
        throw;
    } catch (std::exception const& error) {
        throw AppleScriptError(TextBoxErrorKind::ModelError, error.what());
    }
    // Null if the scripting object for the new clip is not a text box.
    return std::dynamic_pointer_cast<AppleScriptTextBox>(forMedia(callout, project));
}

// ----- the text -----------------------------------------------------------------------------------

std::string AppleScriptTextBox::richValue() const {
    TextPlace const place = textPlace();
    return place.parameter->valueAtTime(place.parameterTime);
}

QString AppleScriptTextBox::value() const {
    return attributedStringFromRTFString(richValue())->toPlainText();
}

// Keeps the style of the old text's first character for the whole new text: replacing "Hello" with
// a bold H by "Bye" makes all of "Bye" bold. The time matters just for the box's position, not for
// which keyframe is written.
void AppleScriptTextBox::setValue(QString const& text, long long time) {
    std::string const current = richValue();
    // The text it holds already keeps the styles it has: the set only fits the box to it again, which
    // leaves a box that fits as it was.
    if (text == value()) {
        setAttributedValue(current, time);
        return;
    }
    std::unique_ptr<QTextDocument> const old = attributedStringFromRTFString(current);
    QTextDocument document;
    QTextCursor cursor(&document);
    // An empty QTextDocument still counts one character, its final paragraph separator, so more
    // than one means there is a style to take over.
    if (old->characterCount() > 1) {
        QTextCursor first(old.get());
        // A cursor's charFormat is that of the character before it, so position 1 gives the first
        // character's.
        first.setPosition(1);
        QTextCharFormat const format = first.charFormat();
        VtLog::debug("Attributes are ", format.font().family().toStdString(), " ",
                     format.font().pointSizeF());
        cursor.insertText(text, format);
    } else {
        // No old style to keep, so the text gets the look newBoxRichText gives.
        cursor.insertText(text);
        setFontColor(document, Qt::white);
        setFontAndSize(document, document.defaultFont().family(), kTextBoxPointSize);
    }
    setAttributedValue(stdStringWithRTF(document), time);
}

// Does not check that the string is RTF; callers do that or build it themselves. An exception from
// any step leaves before commit is reached.
void AppleScriptTextBox::setAttributedValue(std::string const& rtf, long long time) {
    TextPlace const place = textPlace();
    auto const zu = requiredZuProject();
    AppleScriptChange change(zu, "Edit Text");
    try {
        if (!place.box) {
            // A callout's text: the keyframe of its text box; the drawing keeps its shape.
            change.execute(VtMediaLib::ChangeParameterKeyFrameCmd<TextBoxTextParameter>::create(
                place.parameter, place.parameterTime, rtf));
            // A callout is done here: the fitting below needs a box's size attributes and
            // translation.
            change.commit();
            return;
        }
        auto const box = place.box;
        VtMediaLib::ParametricHolder const holder(std::static_pointer_cast<VtMediaLib::Media const>(box));
        // The place's time is the parameter's own; this command goes through the holder and is
        // given the time converted back through the box.
        long long const keyTime =
            VtMediaLib::RationalUtil::toVtTime(box->fromParameterTime(place.parameter, place.parameterTime));
        change.execute(VtMediaLib::ChangeParameterKeyFrameCmd<TextBoxTextParameter>::create(
            holder, place.parameter, VtMediaLib::SafeRational(keyTime), rtf));

        // Read before the size commands run, since the shift of the centre below is the difference
        // between old and new.
        float const oldWidth = box->widthAttr()->value();
        float const oldHeight = box->heightAttr()->value();
        std::unique_ptr<QTextDocument> const document = attributedStringFromRTFString(rtf);
        QSizeF const size = measuredTextBoxSize(*document);
        float const newWidth = std::max(kTextBoxSmallestSide, static_cast<float>(size.width()));
        float const newHeight = std::max(kTextBoxSmallestSide, static_cast<float>(size.height()));
        // An unchanged side gets no command.
        if (newWidth != oldWidth)
            change.executeCombined(
                VtMediaLib::SetAttributeValueCmd<float>::create(box->widthAttr(), newWidth));
        if (newHeight != oldHeight)
            change.executeCombined(
                VtMediaLib::SetAttributeValueCmd<float>::create(box->heightAttr(), newHeight));

        // The top-left corner stays: in the box's own coordinates (y up) the centre moves by half the
        // growth right and down; the box's transform takes it to its parent's.
        VtMediaLib::Point const centre((newWidth - oldWidth) * 0.5, -(newHeight - oldHeight) * 0.5, 0.0);
        VtMediaLib::SafeRational const at(time);
        // If the box grows from 100 by 30 to 140 by 50, the centre moves by (20, -10) in the box's
        // coordinates, and the transform turns that into the new position, rotation and scale
        // included. Without growth the offset is zero.
        VtMediaLib::Point const moved = box->calcTransformAtTime(box.get(), at) * centre;
        double const components[] = {moved.x(), moved.y(), moved.z()};
        // The order of components matches the translation's x, y and z parameters.
        for (int i = 0; i < 3; ++i) {
            auto const command = ZuMediaLib::ZuChangeParameterCmd::createWithAbsolute(
                holder, box->translation()->at(i), zu->actionBin(), at, components[i]);
            executeZu(change, command, zu, true);
        }
    } catch (AppleScriptError const&) {
        throw;
    } catch (std::exception const& error) {
        throw AppleScriptError(TextBoxErrorKind::ModelError, error.what());
    }
    change.commit();
}

void AppleScriptTextBox::setDuration(double) {
    VtLog::debug("Setting the duration!!");
}

// The table of the text box's own properties comes first, then the one shared by media clips.
std::vector<AppleScriptMedia::ClassInterface> const& AppleScriptTextBox::classInterfaces() const {
    // Only text boxes are asked through these tables: the clip each handler takes is one.
    auto const box = [](AppleScriptMedia& clip) -> AppleScriptTextBox& {
        // Unchecked cast: a clip of another class here would be undefined behaviour.
        return static_cast<AppleScriptTextBox&>(clip);
    };
    // Built on the first call and shared by all text boxes, so the handlers take the clip as an
    // argument and must not capture this.
    static std::vector<ClassInterface> const tables{
        ClassInterface{"TextBox",
                       {ClassProperty{"value", "s",
                                      [box](AppleScriptMedia& clip) { return QVariant(box(clip).value()); },
                                      [box](AppleScriptMedia& clip, QVariant const& text) {
                                          box(clip).setValue(AppleScriptValue::text(text, "value"));
                                      }},
                        ClassProperty{"richValue", "s",
                                      [box](AppleScriptMedia& clip) {
                                          return QVariant(QString::fromStdString(box(clip).richValue()));
                                      },
                                      [box](AppleScriptMedia& clip, QVariant const& text) {
                                          std::string const rtf =
                                              AppleScriptValue::text(text, "richValue").toStdString();
                                          // Refused here, before a change is opened, because
                                          // setAttributedValue takes the string as it is.
                                          if (!isTextBoxRtf(rtf))
                                              throw AppleScriptError(TextBoxErrorKind::InvalidArgument,
                                                                     "richValue takes an RTF document");
                                          box(clip).setAttributedValue(rtf);
                                      }}}},
        mediaProperties()};
    return tables;
}

} // namespace VtEditor
