// The value behind the text panel's font size box: the point size of the selected text as the canvas
// shows it, the stored size times the clip's average scale at the playhead (both when shown and when
// set). Setting a size rewrites the fonts of the selected characters of every selected clip's text (as
// the renderer fits it into its area) and, when the text no longer fits its callout, grows the callout
// in the same step: a plain callout's text rectangle grows, an arrow callout is scaled and moved so
// that it keeps its anchored end. Text that leaves room shrinks the callout back the same way until
// the text fits it, never below the sizes recorded before its first change. Before its first change a
// clip records its text as "default-text" and its drawing's "scale-x", "scale-y", "radius-x" and
// "radius-y" as "default-text-" and the name; a reset restores those sizes (not the text). Owned by
// the text panel; main thread.
#pragma once

#include "editor/qt/properties/CocoaParameterProperty.h"

#include <memory>
#include <optional>
#include <utility>

namespace VtMediaLib {
class Callout;
}

namespace VtEditor {

class AttributedTextPropertyProxy;
class Size;

class CocoaFontSizeProperty : public VisualMediaProperty {
public:
    // The drawing's parameters recorded and restored, in this order.
    static std::vector<std::string> const& savedParameterNames();

    CocoaFontSizeProperty(PropertyPanelController* panel, AttributedTextPropertyProxy* textAttributeProxy);
    ~CocoaFontSizeProperty() override;

    std::string defaultMetaDataAttributeName() const override { return "default-text-fontsize"; }

    QVariant valueForMedia(MediaConstPtr const& clip) override;
    // Its writes do more than set the number it shows.
    bool clipHoldsValue(MediaConstPtr const&, QVariant const&) override { return false; }
    bool addCommandToList(ZuMediaLib::CommandListCmd& list, QVariant const& value,
                          MediaConstPtr const& clip) override;
    bool addCommandToResetValueForMedia(ZuMediaLib::CommandListCmd& list, MediaConstPtr const& clip) override;
    void updateDefaultValueForMedia(MediaConstPtr const& clip) override;
    // A keyframe change of the node's number parameter at the node's time 0.
    static void
    addCommandToSetParameter(ZuMediaLib::CommandListCmd& list,
                             std::shared_ptr<VtMediaLib::Parameter<double> const> const& parameter,
                             VtMediaLib::ParametricHolder const& node, double value);
    // The factor by which a text area of width x height must grow in both directions for the RTF
    // text to fit, 1 when it fits.
    static double growthToFit(std::string const& rtf, double width, double height);
    // The smallest factor, not below `smallest`, by which a text area of width x height that holds the
    // RTF text can shrink in both directions and still hold it; 1 when it does not hold it now.
    static double shrinkToFit(std::string const& rtf, double width, double height, double smallest);
    // The size to show for text stored at `exact` canvas points on a clip of that average scale. The
    // stored text keeps half points, so a typed size comes back up to a quarter point times the scale
    // off ("24.07" for 24 at a scale of 0.83): the size typed last when it lies that close, else the
    // plainest number that close (whole, then tenths, then hundredths), else the exact size.
    static double shownSize(double exact, double scale, std::optional<double> typed);

    void textSelectionChangeNotification(void const* object);

private:
    // The commands that grow a callout whose text no longer fits its text area of that size, or shrink
    // one whose text leaves room, never below the sizes recorded before its first change.
    void addCommandsToResizeToFit(ZuMediaLib::CommandListCmd& list, MediaConstPtr const& clip,
                                  std::string const& rtf, Size const& area, long long globalTime);

    // The recorded sizes of the callout's drawing over its sizes at the time, across and up; none when
    // nothing was recorded.
    std::optional<std::pair<double, double>>
    recordedSizeRatios(std::shared_ptr<VtMediaLib::Callout const> const& callout, long long parametric) const;

    AttributedTextPropertyProxy* m_textAttributeProxy;
    PropertyPanelController* m_parentPanel;
    int m_observation = 0;
    std::optional<double> m_typedSize;
};

} // namespace VtEditor
