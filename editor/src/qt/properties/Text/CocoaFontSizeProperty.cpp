/*
 * Converts between the point size stored in a clip's text and the size seen on the canvas, and
 * builds the commands that write a new size and refit the callout around it. Reading and writing
 * both measure the text area at the playhead and let the renderer shrink the text into it, so they
 * start from the same fitted runs; reading then multiplies by the clip's average scale and writing
 * divides by it. A write also keeps the typed number, which later reads prefer when it lies close
 * enough. Sizes recorded earlier as metadata bound how far a callout shrinks and supply the values
 * for a reset.
 */
#include "editor/qt/properties/Text/CocoaFontSizeProperty.h"

#include "actionlib/commands/CommandListCmd.h"
#include "actionlib/commands/VtMediaLibZuCmd.h"
#include "editor/core/commands/ResizeCalloutToFitTextRectCmd.h"
#include "editor/core/datatypes/Size.h"
#include "editor/core/dispatchers/MediaTextSizeDispatcher.h"
#include "editor/qt/properties/PropertyPanelController.h"
#include "editor/qt/properties/Text/AttributedTextPropertyProxy.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Media.h"
#include "medialib/vector/VectorNodeUtil.h"
#include "rendering/platform/AttributedString.h"
#include "rendering/text/RtfWriter.h"
#include "rendering/text/TextRender.h"
#include "vtlog/Log.h"

#include <cmath>
#include <stdexcept>

namespace VtEditor {

namespace {

using VtRenderLib::RtfDocument;
using VtRenderLib::RtfRun;

// The renderer's string for a text: RTF with its runs, or plain characters without attributes.
std::shared_ptr<VtRenderLib::AttributedString const> fontSizeRenderString(RtfDocument const& document,
                                                                          bool plain) {
    if (plain)
        return VtRenderLib::AttributedString::createWithText(document.text);
    return VtRenderLib::AttributedString::createWithRTF(VtRenderLib::RtfWriter::write(document));
}

// The clip's text at the playhead as the renderer fits it into the text area at the parametric time:
// the same characters and runs with the sizes the renderer shrank them to.
struct FittedText {
    // The selection is resolved against `unfitted` when a size is set, while `fitted` supplies the
    // sizes that are shown and edited. Both have the same characters and run bounds, so a range
    // found in one is valid in the other.
    RtfDocument unfitted;
    RtfDocument fitted;
    bool plain = false;
};

// The dispatcher writes into the local `size` through its pointer, so `size` is declared first and
// outlives it.
Size fontSizeTextArea(MediaConstPtr const& clip, long long parametric) {
    Size size;
    MediaTextSizeDispatcher measure(VtMediaLib::SafeRational(parametric), &size);
    clip->receiveDispatcher(&measure);
    return measure.size();
}

// Starts with `fitted` equal to `unfitted` and changes only point sizes, so each early return
// hands back the stored sizes. Text without the RTF signature is measured as plain characters, the
// way it is stored.
FittedText fittedTextOf(std::string const& text, Size const& area) {
    FittedText result;
    result.plain = text.find("{\\rtf1") == std::string::npos;
    result.unfitted = AttributedTextPropertyProxy::attributedStringFromText(QString::fromStdString(text));
    result.fitted = result.unfitted;
    auto const string = fontSizeRenderString(result.unfitted, result.plain);
    if (!string || string->empty())
        return result;
    auto const fitted = VtRenderLib::TextRender::instance().createStringToFitInSize(
        string, static_cast<float>(area.width()), static_cast<float>(area.height()));
    // This compares pointers, not contents: getting the very same string object back means there
    // are no new sizes to copy.
    if (!fitted || fitted == string)
        return result;
    // The size at a run's first character is taken for the whole run. A position without a font
    // keeps the run's stored size.
    for (RtfRun& run : result.fitted.runs) {
        if (auto const font = fitted->fontAt(run.begin))
            run.pointSize = font->pointSize;
    }
    return result;
}

// Parameters here are read at the clip's own (parametric) time but written at global time, so
// callers keep both values and must not swap them.
long long fontSizeClipTime(MediaConstPtr const& clip, long long global) {
    return VtMediaLib::RationalUtil::toVtTime(
        clip->fromGlobalToParametricTime(VtMediaLib::SafeRational(global)));
}

// A clip without the parameter yields 0, not an error. Callers therefore have to cope with a scale
// of 0 before dividing by it.
double fontSizeNumber(MediaConstPtr const& clip, std::string const& name, long long parametric,
                      ActionBinPtr const& bin) {
    auto const parameter =
        PropertyParameterCreator<double>::createMediaPropertyParameter(clip, name, bin, false);
    return parameter ? parameter->valueAtParametricTime(parametric) : 0.0;
}

// (|sx| + |sy|) / 2 of the clip's scale.
double averageScale(MediaConstPtr const& clip, long long parametric, ActionBinPtr const& bin) {
    // Absolute values keep a mirrored clip from cancelling out: scales of -2 and 1 give 1.5, not
    // -0.5.
    return (std::abs(fontSizeNumber(clip, "scale0", parametric, bin)) +
            std::abs(fontSizeNumber(clip, "scale1", parametric, bin))) /
           2.0;
}

} // namespace

// The names are also the tails of the metadata keys, as in "default-text-scale-x". Renaming one
// would cut the link to sizes already recorded under the old key.
std::vector<std::string> const& CocoaFontSizeProperty::savedParameterNames() {
    static std::vector<std::string> const names = {"scale-x", "scale-y", "radius-x", "radius-y"};
    return names;
}

// The null check sits inside the base class argument so that it throws before the base constructor
// sees the panel.
CocoaFontSizeProperty::CocoaFontSizeProperty(PropertyPanelController* panel,
                                             AttributedTextPropertyProxy* textAttributeProxy)
    : VisualMediaProperty(
          (panel ? panel : throw std::invalid_argument("Invalid parameter not satisfying: inPropertyPanel")),
          "text", e_PropertyTypeDouble),
      m_textAttributeProxy(textAttributeProxy), m_parentPanel(panel) {
    // The callback captures `this`, so the registration must end with the object; the destructor
    // removes it by this handle.
    m_observation = DefaultNotificationCenter::instance().addObserver(
        "KryTextSelectionChangedNotification", nullptr,
        [this](void const* object) { textSelectionChangeNotification(object); });
}

CocoaFontSizeProperty::~CocoaFontSizeProperty() {
    DefaultNotificationCenter::instance().removeObserver(m_observation);
}

// The size shown depends on where the selection starts, so a selection change has to refresh the
// panel. Notifications about text editors in other windows are ignored.
void CocoaFontSizeProperty::textSelectionChangeNotification(void const* object) {
    QWidget const* window = m_textAttributeProxy ? m_textAttributeProxy->textProperty()->panel()->window()
                                                 : m_parentPanel->window();
    if (AttributedTextPropertyProxy::textEditorInWindow(object, window))
        m_parentPanel->modelController()->requiresMaintenance();
}

// Brackets the factor by doubling, then narrows it with eight halvings. Width and height grow
// together, so a larger factor both shortens the wrapped text and raises the height allowed. If 2
// is the first doubling that fits, the result lies within 1/256 above the smallest fitting factor
// between 1 and 2.
double CocoaFontSizeProperty::growthToFit(std::string const& rtf, double width, double height) {
    auto const string = VtRenderLib::AttributedString::createWithRTFOrText(rtf);
    auto& render = VtRenderLib::TextRender::instance();
    auto const need = [&](double factor) {
        return static_cast<double>(
            render.rectForStringAndWidth(string, static_cast<float>(width * factor)).height);
    };
    if (need(1.0) <= height)
        return 1.0;
    double s = 1.0;
    // Doubling is bounded: a text that fits no area (a word wider than any width is still laid out)
    // stops at a factor no callout reaches.
    while (need(s) > height * s && s < 1024.0)
        s *= 2.0;
    // `d` only takes factors that were measured to fit, so the answer errs towards a slightly
    // larger area. It starts at `s` in case no midpoint fits.
    double lo = 1.0;
    double hi = s;
    double d = s;
    for (int i = 0; i < 8; ++i) {
        double const mid = (lo + hi) * 0.5;
        if (need(mid) > height * mid) {
            lo = mid;
        } else {
            hi = mid;
            d = mid;
        }
    }
    return d;
}

// Returns an invalid value for a null clip or one without a text parameter. Empty text shows 48
// times the scale, as there is no run to read a size from.
QVariant CocoaFontSizeProperty::valueForMedia(MediaConstPtr const& clip) {
    if (!clip) {
        VtLog::error("***In CocoaProperty::valueForMedia:media is NULL***");
        return {};
    }
    auto const text = stringPropertyParameterForMedia(clip);
    if (!text)
        return {};
    long long const playhead = playheadTime();
    long long const clipTime = fontSizeClipTime(clip, playhead);
    FittedText const fitted =
        fittedTextOf(text->valueAtGlobalTime(playhead), fontSizeTextArea(clip, clipTime));
    double size = 48.0;
    if (!fitted.fitted.text.empty()) {
        size = 0.0;
        // The run at the start of the selection decides the size, even when the selection covers
        // runs of other sizes. Run ends are exclusive, so a location on a boundary belongs to the
        // later run.
        std::size_t const at = m_textAttributeProxy->selectedRangeForString(fitted.fitted).location;
        for (RtfRun const& run : fitted.fitted.runs) {
            if (run.begin <= at && at < run.end) {
                size = run.pointSize;
                break;
            }
        }
    }
    // As the canvas shows it at the playhead: times the clip's scale there, the same scale a new size
    // is divided by.
    double scale = 1.0;
    if (std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip))
        scale = averageScale(clip, clipTime, actionBin());
    // The typed size is kept in canvas points, like `size * scale`, so the two can be compared
    // directly.
    return shownSize(size * scale, scale, m_typedSize);
}

// Picks the friendliest number within the tolerance. For 10.38 at a scale of 0.5 the tolerance is
// 0.125: 10 is 0.38 away and fails, 10.4 is 0.02 away and is returned.
double CocoaFontSizeProperty::shownSize(double exact, double scale, std::optional<double> typed) {
    // Without a finite, positive scale there is no meaningful tolerance, so the value passes
    // through. The negated comparison also catches NaN.
    if (!std::isfinite(exact) || !(scale > 0.0) || !std::isfinite(scale))
        return exact;
    // Half a half point either way, with room for the rounding of the multiplication.
    double const tolerance = 0.25 * scale + 1e-9;
    if (typed && std::abs(*typed - exact) <= tolerance)
        return *typed;
    // The steps run from coarse to fine, so the first match is the plainest. Rounding to
    // hundredths is off by at most about 0.005, so the exact value is reached only at scales below
    // about 0.02.
    for (double const step : {1.0, 0.1, 0.01}) {
        double const plain = std::round(exact / step) * step;
        if (std::abs(plain - exact) <= tolerance)
            return plain;
    }
    return exact;
}

// Returns false, leaving the list untouched, when the clip has no text parameter. Otherwise the
// text is written back even if it is empty, in which case no font changes and the typed size is
// not remembered.
bool CocoaFontSizeProperty::addCommandToList(ZuMediaLib::CommandListCmd& list, QVariant const& value,
                                             MediaConstPtr const& clip) {
    auto const text = stringPropertyParameterForMedia(clip);
    if (!text)
        return false;
    long long const playhead = playheadTime();
    long long const clipTime = fontSizeClipTime(clip, playhead);
    Size const area = fontSizeTextArea(clip, clipTime);
    FittedText const fitted = fittedTextOf(text->valueAtGlobalTime(playhead), area);
    // Editing starts from the fitted sizes so that characters outside the selection keep the size
    // they are seen at. If text stored at 40 is shrunk to 20, resizing one word leaves the rest at
    // 20 instead of bringing back 40.
    RtfDocument m = fitted.fitted;
    if (!fitted.unfitted.text.empty()) {
        double const scale = averageScale(clip, clipTime, actionBin());
        // This is the inverse of the multiplication in valueForMedia: 24 typed on a clip scaled by
        // 2 is stored as 12 and shown as 24 again. A scale of 0 stores the typed number as it is.
        double const points = scale > 0.0 ? value.toDouble() / scale : value.toDouble();
        m_typedSize = value.toDouble();
        m = m_textAttributeProxy->stringByApplyingProperty(
            m, m_textAttributeProxy->selectedRangeForString(fitted.unfitted), [points](RtfRun& run) {
                AttributedTextPropertyProxy::setFontOfRun(
                    run, FontFaces::convertedToSize(AttributedTextPropertyProxy::fontOfRun(run), points));
            });
    }
    std::string const rtf = VtRenderLib::RtfWriter::write(m);
    // The resize is worked out from the new text but the area measured before the change, so
    // `area` must be taken before any of these commands take effect.
    addCommandsToResizeToFit(list, clip, rtf, area, playhead);
    list.addCommand(text->commandToSetValueAtGlobalTime(rtf, playhead, false));
    return true;
}

double CocoaFontSizeProperty::shrinkToFit(std::string const& rtf, double width, double height,
                                          double smallest) {
    // A limit of 1 or more leaves no room to shrink, and the negated test treats NaN the same way.
    if (!(smallest < 1.0))
        return 1.0;
    auto const string = VtRenderLib::AttributedString::createWithRTFOrText(rtf);
    auto& render = VtRenderLib::TextRender::instance();
    auto const fitsAt = [&](double factor) {
        return static_cast<double>(
                   render.rectForStringAndWidth(string, static_cast<float>(width * factor)).height) <=
               height * factor;
    };
    // Text that already overflows is growthToFit's case; returning 1 leaves the area alone.
    if (!fitsAt(1.0))
        return 1.0;
    if (fitsAt(smallest))
        return smallest;
    // The same eight halvings as the growth, from the bracket between the smallest factor and 1.
    double lo = smallest;
    // `hi` is known to fit and `lo` known not to, the reverse of a search for the largest factor.
    // Only fitting midpoints reach `d`, so the result still holds the text.
    double hi = 1.0;
    double d = 1.0;
    for (int i = 0; i < 8; ++i) {
        double const mid = (lo + hi) * 0.5;
        if (fitsAt(mid)) {
            hi = mid;
            d = mid;
        } else {
            lo = mid;
        }
    }
    return d;
}

// Each ratio is the recorded size over the present one: 50 recorded and 100 now gives 0.5, meaning
// the callout may shrink to half. Both directions are needed; if either has no usable record, the
// result is empty.
std::optional<std::pair<double, double>>
CocoaFontSizeProperty::recordedSizeRatios(std::shared_ptr<VtMediaLib::Callout const> const& callout,
                                          long long parametric) const {
    // Each direction's first recorded size the drawing carries: "radius-x" or "scale-x" across,
    // "radius-y" or "scale-y" up.
    auto const ratio = [&](std::initializer_list<char const*> names) -> std::optional<double> {
        for (char const* name : names) {
            auto const parameter = PropertyParameterCreator<double>::createCalloutPropertyParameter(
                callout, name, actionBin(), false);
            QVariant const stored =
                defaultValueStored(callout, std::string("default-text-") + name, e_PropertyTypeDouble);
            if (!parameter || !stored.isValid())
                continue;
            // Sign is dropped so that a flipped drawing compares by size alone. A present size of
            // 0 cannot be divided by, so the next name is tried.
            double const now = std::abs(parameter->valueAtParametricTime(parametric));
            if (now > 0.0)
                return std::abs(stored.toDouble()) / now;
        }
        return std::nullopt;
    };
    auto const across = ratio({"radius-x", "scale-x"});
    auto const up = ratio({"radius-y", "scale-y"});
    if (!across || !up)
        return std::nullopt;
    return std::pair(*across, *up);
}

// Does nothing for clips that are not callouts. A factor above 1 from growthToFit goes straight to
// the resize; otherwise the shrink branch decides whether there is anything to do.
void CocoaFontSizeProperty::addCommandsToResizeToFit(ZuMediaLib::CommandListCmd& list,
                                                     MediaConstPtr const& clip, std::string const& rtf,
                                                     Size const& area, long long globalTime) {
    auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip);
    if (!callout)
        return;
    long long const t = fontSizeClipTime(clip, globalTime);
    ActionBinPtr const bin = actionBin();
    auto const root = callout->vectorNode() ? callout->vectorNode()->value() : nullptr;
    bool const arrow = root && VtMediaLib::VectorNodeUtil::findFirstNodeOfKind(root, "arrow-object");

    double d = growthToFit(rtf, area.width(), area.height());
    Size target(area.width() * d, area.height() * d);
    if (d <= 1.0) {
        // Text that fits shrinks a callout it no longer fills, down to the size the callout had before
        // its text size was first changed; a callout without such a record keeps its size.
        auto const recorded = recordedSizeRatios(callout, t);
        // The area's sides are divisors below, so both must be positive.
        if (!recorded || !(area.width() > 0.0) || !(area.height() > 0.0))
            return;
        // The text rectangle is the text area and its inset, and follows the recorded sizes.
        double constexpr inset = 5.0;
        // With an area of 195 by 95 and ratios of 0.5 and 0.8, the limits are 200 * 0.5 - 5 = 95
        // and 100 * 0.8 - 5 = 75.
        double const smallestWidth = (area.width() + inset) * recorded->first - inset;
        double const smallestHeight = (area.height() + inset) * recorded->second - inset;
        // An arrow has one factor for both directions, so the larger ratio keeps either from
        // passing its recorded size. A plain callout may search down to the smaller one, because
        // each side is clamped separately afterwards: with the numbers above, a `d` of 0.6 gives
        // 117 by 57, raised to 117 by 75.
        double const floor = arrow ? std::max(recorded->first, recorded->second)
                                   : std::min(smallestWidth / area.width(), smallestHeight / area.height());
        d = std::max(shrinkToFit(rtf, area.width(), area.height(), floor), arrow ? floor : 0.0);
        if (arrow) {
            if (!(d < 1.0))
                return;
        } else {
            target =
                Size(std::max(area.width() * d, smallestWidth), std::max(area.height() * d, smallestHeight));
            // Changes of half a unit or less in both directions are dropped, so retyping a size
            // does not add a needless resize.
            if (!(target.width() < area.width() - 0.5 || target.height() < area.height() - 0.5))
                return;
        }
    }
    if (arrow) {
        // An arrow grows (or shrinks) by d and moves along its own turned horizontal axis by half its
        // change in width, so that it keeps its anchored end.
        for (char const* name : {"scale-x", "scale-y"}) {
            if (auto const scale = PropertyParameterCreator<double>::createCalloutPropertyParameter(
                    callout, name, bin, false))
                list.addCommand(scale->commandToSetValueAtGlobalTime(scale->valueAtParametricTime(t) * d,
                                                                     globalTime, false));
        }
        // The shift is computed from the width and scale before the change. With a width of 200,
        // `d` 1.5, an average scale of 1 and a positive "scale0", `delta` is -100, so an unrotated
        // arrow moves by -50 in x. A negative "scale0" mirrors the arrow and reverses the shift.
        double const w = callout->width(VtMediaLib::SafeRational(t));
        double const a = averageScale(clip, t, bin);
        double const r = fontSizeNumber(clip, "rotation2", t, bin);
        double const sign = fontSizeNumber(clip, "scale0", t, bin) > 0.0 ? -1.0 : 1.0;
        double const delta = sign * a * (w * d - w);
        auto const x =
            PropertyParameterCreator<double>::createMediaPropertyParameter(clip, "translation0", bin, false);
        auto const y =
            PropertyParameterCreator<double>::createMediaPropertyParameter(clip, "translation1", bin, false);
        if (x)
            list.addCommand(x->commandToSetValueAtGlobalTime(
                x->valueAtParametricTime(t) + 0.5 * delta * std::cos(r), globalTime, false));
        if (y)
            list.addCommand(y->commandToSetValueAtGlobalTime(
                y->valueAtParametricTime(t) + 0.5 * delta * std::sin(r), globalTime, false));
        return;
    }
    list.addCommand(ResizeCalloutToFitTextRectCmd::create(callout, target, VtMediaLib::SafeRational(t), bin));
}

// Has to run before the first size change, or the already resized callout would be recorded as its
// original. The text is taken at the playhead, but the sizes at the clip's time 0, the time at
// which the reset writes them back.
void CocoaFontSizeProperty::updateDefaultValueForMedia(MediaConstPtr const& clip) {
    if (auto const text = stringPropertyParameterForMedia(clip))
        setMetaDataAttribute("default-text", QString::fromStdString(text->valueAtGlobalTime(playheadTime())),
                             clip, e_PropertyTypeAttributedString);
    auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip);
    if (!callout)
        return;
    for (std::string const& name : savedParameterNames()) {
        if (auto const parameter = PropertyParameterCreator<double>::createCalloutPropertyParameter(
                callout, name, actionBin(), false))
            setMetaDataAttribute("default-text-" + name, parameter->valueAtParametricTime(0), clip,
                                 e_PropertyTypeDouble);
    }
}

// Returns true for every callout, even if no size was recorded and nothing was added; other clips
// return false.
bool CocoaFontSizeProperty::addCommandToResetValueForMedia(ZuMediaLib::CommandListCmd& list,
                                                           MediaConstPtr const& clip) {
    auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip);
    if (!callout)
        return false;
    for (std::string const& name : savedParameterNames()) {
        // The cast gives access to the underlying parameter and the node that owns it, which the
        // keyframe command needs.
        auto const parameter = std::dynamic_pointer_cast<BasicPropertyParameter<double>>(
            PropertyParameterCreator<double>::createCalloutPropertyParameter(callout, name, actionBin(),
                                                                             false));
        QVariant const stored = defaultValueStored(clip, "default-text-" + name, e_PropertyTypeDouble);
        if (parameter && stored.isValid())
            addCommandToSetParameter(list, parameter->parameter(), parameter->owner(), stored.toDouble());
    }
    return true;
}

void CocoaFontSizeProperty::addCommandToSetParameter(
    ZuMediaLib::CommandListCmd& list, std::shared_ptr<VtMediaLib::Parameter<double> const> const& parameter,
    VtMediaLib::ParametricHolder const& node, double value) {
    // Only interpolating parameters have keyframes to change; for other kinds, and for null, no
    // command is added.
    auto const keyed = std::dynamic_pointer_cast<VtMediaLib::InterpolatingParam<double> const>(parameter);
    if (!keyed)
        return;
    list.addCommand(ZuMediaLib::VtMediaLibZuCmd::create(
        VtMediaLib::ChangeParameterKeyFrameCmd<VtMediaLib::InterpolatingParam<double>>::create(
            node, keyed, VtMediaLib::SafeRational(0), value)));
}

} // namespace VtEditor
