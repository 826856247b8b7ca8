// A small clip controller for the widget tests, acting on a real project and its selection: it
// selects through the selection, deletes through the deletor, splits through the splitter, converts
// ticks to pixels at a fixed scale, and knows the track widget of each track it was told of. What
// only a later controller does (menus' other actions, the effect drawer) is written down in `calls`
// so a test can see which action a menu item asked for. Main thread only.
#pragma once

#include "editor/core/widgets/MediaControllerInterface.h"
#include "support/EditorProject.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VtEditorTest {

class TestMediaController : public VtEditor::MediaControllerInterface {
public:
    explicit TestMediaController(EditorProject& project, double pixelsPerTick = 2.0);
    ~TestMediaController() override;

    // The track widget that shows a track.
    void showTrack(std::shared_ptr<VtMediaLib::Track const> const& track, VtEditor::TrackWidget* widget);

    // MouseHandler<MediaWidget>: a press selects the clip alone.
    bool mousePressEvent(VtEditor::MediaWidget* widget, VtEditor::MouseEvent* event) override;
    void mouseDragEvent(VtEditor::MediaWidget* widget, VtEditor::MouseEvent* event) override;
    void mouseReleaseEvent(VtEditor::MediaWidget* widget, VtEditor::MouseEvent* event) override;

    // Never scrolled; the screen's x is the track area's; 30 ticks a second.
    long long timeForGlobalPosition(double globalX) const override { return durationForLength(globalX); }
    long long timeForPosition(double x) const override { return durationForLength(x); }
    double positionForTime(long long ticks) const override { return lengthForDuration(ticks, 0); }
    double globalPositionForTime(long long ticks) const override { return lengthForDuration(ticks, 0); }
    double scrolledPositionForTime(long long ticks) const override { return lengthForDuration(ticks, 0); }
    VtMediaLib::ProjectEditRate::EditRate editRate() const override { return {30, 1}; }
    double lengthForDuration(long long durationTicks, int minimumPixels) const override;
    long long durationForLength(double pixels) const override;

    bool isMediaSelected(MediaPtr const& media) override;
    bool isMediaIndirectlySelected(MediaPtr const& media) const override;
    void deselectAll() override;
    void selectMedia(MediaPtr const& media) override;
    bool isOnlyWidgetSelected(VtEditor::MediaWidget* widget) const override;
    void widgetDeleted(VtEditor::MediaWidget* widget) override;
    VtEditor::TrackWidget* trackWidgetForMedia(MediaPtr const& media) override;
    VtEditor::TrackWidget*
    trackWidgetForTrack(std::shared_ptr<VtMediaLib::Track const> const& track) override;

    // Real edits: the selection's deletor and splitter, and the effect's removal command.
    void deleteMedia(MediaPtr const& media, bool ripple) override;
    void splitMedia(MediaPtr const& media) override;
    void removeFilterFromMedia(EffectPtr const& effect, MediaPtr const& media) override;

    void removeAllFilters() override { calls.push_back("removeAllFilters"); }
    void separateVideoAudio(MediaPtr const&, MediaPtr const&) override {
        calls.push_back("separateVideoAudio");
    }
    void toggleMediaProperties(MediaPtr const&) override { calls.push_back("toggleMediaProperties"); }
    bool isPropertiesVisible() const override { return propertiesVisible; }
    void applyAutoframe(MediaPtr const&) override { calls.push_back("applyAutoframe"); }
    void copyFilters(std::list<EffectPtr> const& effects) override { copiedEffects = effects; }
    void pasteFilters() override { calls.push_back("pasteFilters"); }
    bool canPasteFilters(MediaPtr const&) const override { return canPaste; }
    bool tocIsOpen() override { return markerRailOpen; }
    bool canAddTOCEntryToMedia(MediaPtr const&) override { return canAddMarker; }
    void addTOCEntryToMedia(MediaPtr const&) override { calls.push_back("addTOCEntryToMedia"); }
    void modifyCaptions(MediaPtr const&) override { calls.push_back("modifyCaptions"); }
    void toggleClipSpeed(MediaPtr const&) override { calls.push_back("toggleClipSpeed"); }
    void updateMediaWidgetMenuBeforeOpening(VtEditor::MediaWidget*) override { ++menuUpdates; }
    void updateMediaWidget(VtEditor::MediaWidget*) override { calls.push_back("updateMediaWidget"); }
    int drawerHeightForMedia(MediaPtr const&) const override { return drawerHeight; }
    bool shouldShowEffectDrawerForMedia(MediaPtr const&) const override { return showDrawer; }
    bool isEffectDrawerOpen(MediaPtr const&) const override { return drawerOpen; }
    void toggleEffectDrawer(MediaPtr const&) override { calls.push_back("toggleEffectDrawer"); }
    void setIsEffectDrawerOpenForMedia(MediaPtr const&, bool open) override {
        calls.push_back(open ? "openEffectDrawer" : "closeEffectDrawer");
    }
    long long playheadTime() const override { return playhead; }

    EditorProject& project;
    double pixelsPerTick;
    long long playhead = 0;
    bool propertiesVisible = false;
    bool canPaste = false;
    bool markerRailOpen = false;
    bool canAddMarker = true;
    bool drawerOpen = false;
    bool showDrawer = false;
    int drawerHeight = 0;
    int menuUpdates = 0;
    std::vector<std::string> calls;
    std::list<EffectPtr> copiedEffects;
    std::vector<VtEditor::MediaWidget*> deletedWidgets;
    std::vector<VtEditor::MediaWidget*> pressedWidgets;

private:
    std::map<std::shared_ptr<VtMediaLib::Track const>, VtEditor::TrackWidget*> m_trackWidgets;
};

} // namespace VtEditorTest
