// Headless kinds of the generic controls, the edge-transition widgets and the effect, action and
// action-line widgets: each is its core kind over HeadlessWidget, with the platform slots a test
// needs to see kept in members (decorations as a list, menus as lists, the preview's information,
// the arrow's grips at fixed distances from its ends). Made by HeadlessWidgetFactory. Main thread.
#pragma once

#include "editor/core/widgets/ActionLineWidget.h"
#include "editor/core/widgets/ActionWidget.h"
#include "editor/core/widgets/AreaSelectionWidget.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/DropZoneWidget.h"
#include "editor/core/widgets/EdgeTransitionWidget.h"
#include "editor/core/widgets/EffectWidget.h"
#include "editor/core/widgets/HighlightablePointWidget.h"
#include "editor/core/widgets/PopUpButtonWidget.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/ProgressWidget.h"
#include "editor/core/widgets/PropertiesWidget.h"
#include "editor/core/widgets/ScrollAreaWidget.h"
#include "editor/core/widgets/SegmentedButtonWidget.h"
#include "support/HeadlessWidget.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VtEditorTest {

// A decoration that only says what it is ("gradient", "text Hello", ...).
class HeadlessDecoration : public VtEditor::Decoration {
public:
    explicit HeadlessDecoration(std::string description) : description(std::move(description)) {}
    std::string description;
};

// Where a dragged clip now lies: a plain widget the tests read the geometry of.
class HeadlessDropZoneWidget : public VtEditor::DropZoneWidget, public HeadlessWidget {
public:
    HeadlessDropZoneWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent)
        : HeadlessWidget(geometry, parent) {}
};

// A progress window that records what it was told. The tests' executor runs a task at once, so the
// task's stopModal comes before runModal, which then answers it; with `cancelOnRun` the user presses
// Cancel as the wait starts.
class HeadlessProgressWidget : public VtEditor::ProgressWidget, public HeadlessWidget {
public:
    HeadlessProgressWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent)
        : HeadlessWidget(geometry, parent) {}

    void setProgress(double fraction, std::string const& status) override {
        progress.emplace_back(fraction, status);
    }
    void setCancelHandler(VtEditor::ExporterCancelHandler* handler) override { m_cancelHandler = handler; }
    void setAuxillaryText(std::string const&) override {}
    bool runModal(double) override {
        ++modalRuns;
        if (cancelOnRun() && m_cancelHandler)
            m_cancelHandler->exportCancelled();
        return m_stopResult;
    }
    void stopModal(bool result) override { m_stopResult = result; }
    void hide() override { HeadlessWidget::hide(); }
    void show() override { HeadlessWidget::show(); }

    std::vector<std::pair<double, std::string>> progress;
    int modalRuns = 0;
    // Whether the next windows are cancelled; false until a test sets it.
    static bool& cancelOnRun() {
        static bool cancel = false;
        return cancel;
    }

private:
    VtEditor::ExporterCancelHandler* m_cancelHandler = nullptr;
    bool m_stopResult = false;
};

class HeadlessDecoratedWidget : public VtEditor::DecoratedWidget, public HeadlessWidget {
public:
    HeadlessDecoratedWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent);
    ~HeadlessDecoratedWidget() override;

    VtEditor::Decoration* decoration(int index) override;
    // Owned from here on.
    void addDecoration(VtEditor::Decoration* decoration) override;
    void setImpMouseHandler(VtEditor::MouseHandler<VtEditor::DecoratedWidget>* handler) override {
        impMouseHandler = handler;
    }
    void pulseThenFade(double) override {}
    void setClipRect(VtEditor::Rect const& rect) override { m_clipRect = rect; }
    VtEditor::Rect clippingRect() const override { return m_clipRect; }

    int numberOfDecorations() const { return static_cast<int>(m_decorations.size()); }
    VtEditor::MouseHandler<VtEditor::DecoratedWidget>* impMouseHandler = nullptr;

private:
    std::vector<std::unique_ptr<VtEditor::Decoration>> m_decorations;
    VtEditor::Rect m_clipRect;
};

class HeadlessPopUpButtonWidget : public VtEditor::PopUpButtonWidget, public HeadlessWidget {
public:
    HeadlessPopUpButtonWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent);
    ~HeadlessPopUpButtonWidget() override;

    Menu* addSubMenu(std::string const& title) override;
    void selectItem(std::string const& title) override { selectedTitle = title; }
    void setTitle(std::string const& text) override { title = text; }
    void addSeparator() override { itemTitles.emplace_back("-"); }
    void setImage(std::string const&) override {}
    void setAltImage(std::string const&) override {}
    void setIsPullDown(bool pullDown) override { isPullDown = pullDown; }
    std::shared_ptr<VtEditor::MenuItem> createItem(std::string const& title, ItemAction action,
                                                   EnabledTest enabled) override;

    // Chooses the button's first item of that title as a user would; whether there was one.
    bool chooseItem(std::string const& title);

    std::string title;
    std::string selectedTitle;
    bool isPullDown = false;
    // The button's own items' titles in order; a separator reads "-".
    std::vector<std::string> itemTitles;

private:
    class HeadlessMenu;
    std::vector<std::unique_ptr<HeadlessMenu>> m_subMenus;
    std::vector<std::weak_ptr<VtEditor::MenuItem>> m_madeItems;
};

class HeadlessScrollAreaWidget : public VtEditor::ScrollAreaWidget, public HeadlessWidget {
public:
    HeadlessScrollAreaWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent);
    ~HeadlessScrollAreaWidget() override;

    void setWidget(VtEditor::Widget* content) override { this->content = content; }
    int verticalSliderPosition() const override { return vertical; }
    int verticalValue() const override { return vertical; }
    // Within 0 and the maximum once there is content, as a scroll bar keeps it.
    void setVerticalSliderPosition(int position) override;
    // The content's height less the visible height; 0 without content.
    int verticalMaximum() const override;
    // Scrolls as little as makes y visible with the margin above and below it; every call is kept.
    void ensureVisible(int x, int y, int xMargin, int yMargin) override;
    bool isScrollBarVisible() const override { return true; }
    int scrollBarWidth() const override { return 15; }

    VtEditor::Widget* content = nullptr;
    int vertical = 0;
    // (y, margin) of each ensureVisible.
    std::vector<std::pair<int, int>> madeVisible;
};

class HeadlessSegmentedButtonWidget : public VtEditor::SegmentedButtonWidget, public HeadlessWidget {
public:
    HeadlessSegmentedButtonWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent);
    ~HeadlessSegmentedButtonWidget() override;

    void addButton(std::string const& title) override { titles.push_back(title); }
    void addImageButton(std::string const& imageName, std::string const&) override {
        titles.push_back(imageName);
    }
    void setListener(VtEditor::SegmentedButtonListener*) override {}
    void selectButton(int index, bool select) override {
        if (select)
            selected = index;
    }
    int selectedButtonNumber() const override { return selected; }
    void setToolTipForButton(std::string const&, int) override {}
    void setAccessibilityTitle(std::string const&, int) override {}

    std::vector<std::string> titles;
    int selected = -1;
};

class HeadlessPropertiesWidget : public VtEditor::PropertiesWidget, public HeadlessWidget {
public:
    HeadlessPropertiesWidget(VtEditor::Rect const& geometry, std::shared_ptr<ZuMediaLib::ZuProject> project,
                             std::shared_ptr<VtEditor::ZuSelectedObjects> selection,
                             std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData);
    ~HeadlessPropertiesWidget() override;
};

// The canvas without a view: its renderer is whatever the test puts in `renderer` (none at first),
// and it keeps what the canvas controller registers with it.
class HeadlessPreviewWidget : public VtEditor::PreviewWidget, public HeadlessWidget {
public:
    HeadlessPreviewWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent);
    ~HeadlessPreviewWidget() override;

    void setOverlayDataProvider(VtEditor::PreviewOverlayDataProvider* provider) override {
        overlayDataProvider = provider;
    }
    void setPreviewOverlayEventHandler(VtEditor::PreviewOverlayEventHandler* handler) override {
        overlayEventHandler = handler;
    }
    void setPreviewMousePointTransformer(VtEditor::PreviewMousePointTransformer* transformer) override {
        pointTransformer = transformer;
    }
    void setPropertiesPanelVisible(std::shared_ptr<VtEditor::SharedValue<bool>> visible) override {
        propertiesPanelVisible = std::move(visible);
    }
    std::shared_ptr<VtRenderLib::Preview> preview() override { return renderer; }
    // In-place text editing is recorded: what was begun and how it ended, and the text area's
    // points of the presses, drags and releases it was given.
    void beginTextEditing(std::shared_ptr<VtEditor::PreviewMedia> media, bool selectAll) override {
        textEditsBegun.push_back({std::move(media), selectAll});
    }
    void textMousePressEvent(VtEditor::Point const& point, VtEditor::MouseEvent*) override {
        textMouse.push_back({'p', point});
    }
    void textMouseDragEvent(VtEditor::Point const& point) override { textMouse.push_back({'d', point}); }
    void textMouseUpEvent(VtEditor::Point const& point) override { textMouse.push_back({'u', point}); }
    void endTextEditing(bool revert) override { textEditsEnded.push_back(revert); }
    void informTextEditingOfShutdown() override {}
    void setShowZoomScaleOnMouseOver(bool) override {}
    void enableUnderlaySurface(bool) override {}
    void showAdjustCanvasControls(std::shared_ptr<VtEditor::SharedValue<bool>>,
                                  std::shared_ptr<VtEditor::PreviewControllerStateInfo>) override {}
    void hideAdjustCanvasControls() override {}
    bool shouldPreserveAspectRatio() override { return true; }
    void startIgnoringUpdates() override {}
    void stopIgnoringUpdates() override {}
    void attachToControllerState(StateGetter currentState,
                                 VtMediaLib::Observable const* observable) override {
        stateGetter = std::move(currentState);
        stateObservable = observable;
    }
    void detachFromControllerState(VtMediaLib::Observable const* observable) override {
        if (observable == stateObservable) {
            stateGetter = nullptr;
            stateObservable = nullptr;
        }
    }
    void addPostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> postRenderer) override {
        postRenderers.push_back(std::move(postRenderer));
    }
    void removePostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> postRenderer) override;
    std::shared_ptr<VtRenderLib::RenderQueue> renderQueue() override;
    void toggleRendering() override { rendering = !rendering; }
    bool renderingEnabled() const override { return rendering; }
    void initializeImp(VtEditor::PreviewWidgetInfo info) override {
        initializedWith.push_back(std::move(info));
    }

    bool rendering = true;
    std::vector<std::pair<std::shared_ptr<VtEditor::PreviewMedia>, bool>> textEditsBegun;
    std::vector<bool> textEditsEnded;
    std::vector<std::pair<char, VtEditor::Point>> textMouse;
    std::vector<VtEditor::PreviewWidgetInfo> initializedWith;
    std::shared_ptr<VtRenderLib::Preview> renderer;
    VtEditor::PreviewOverlayDataProvider* overlayDataProvider = nullptr;
    VtEditor::PreviewOverlayEventHandler* overlayEventHandler = nullptr;
    VtEditor::PreviewMousePointTransformer* pointTransformer = nullptr;
    std::shared_ptr<VtEditor::SharedValue<bool>> propertiesPanelVisible;
    StateGetter stateGetter;
    VtMediaLib::Observable const* stateObservable = nullptr;
    std::vector<std::shared_ptr<VtRenderLib::PostRenderer>> postRenderers;
};

class HeadlessAreaSelectionWidget : public VtEditor::AreaSelectionWidget, public HeadlessWidget {
public:
    HeadlessAreaSelectionWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent);
    ~HeadlessAreaSelectionWidget() override;

    bool selectionMode() const override { return m_selectionMode; }
    void setSelectionMode(bool on) override { m_selectionMode = on; }
    void setShowRegion(bool show) override { showsRegion = show; }

    bool showsRegion = false;

private:
    bool m_selectionMode = false;
};

class HeadlessHighlightablePointWidget : public VtEditor::HighlightablePointWidget, public HeadlessWidget {
public:
    HeadlessHighlightablePointWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent);
    ~HeadlessHighlightablePointWidget() override;
};

class HeadlessFilterWidget : public VtEditor::EffectWidgetBase, public HeadlessWidget {
public:
    HeadlessFilterWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent,
                         std::shared_ptr<VtMediaLib::Effect const> effect);
    ~HeadlessFilterWidget() override;
};

class HeadlessClipSpeedWidget : public VtEditor::ClipSpeedWidget, public HeadlessWidget {
public:
    HeadlessClipSpeedWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent,
                            std::shared_ptr<VtEditor::ClipSpeedEffect const> clipSpeed);
    ~HeadlessClipSpeedWidget() override;
};

class HeadlessLeftEdgeTransitionWidget : public VtEditor::LeftEdgeTransitionWidget, public HeadlessWidget {
public:
    HeadlessLeftEdgeTransitionWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent,
                                     std::shared_ptr<ZuMediaLib::LeftEdgeTransition const> transition);
    ~HeadlessLeftEdgeTransitionWidget() override;
};

class HeadlessRightEdgeTransitionWidget : public VtEditor::RightEdgeTransitionWidget, public HeadlessWidget {
public:
    HeadlessRightEdgeTransitionWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent,
                                      std::shared_ptr<ZuMediaLib::RightEdgeTransition const> transition);
    ~HeadlessRightEdgeTransitionWidget() override;
};

// The arrow's grips: its first and its last `gripWidth` pixels.
class HeadlessActionWidget : public VtEditor::ActionWidget, public HeadlessWidget {
public:
    static constexpr double gripWidth = 6.0;

    HeadlessActionWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent, ActionPtr action);
    ~HeadlessActionWidget() override;

    bool hitTail(VtEditor::Point const& point) const override;
    bool hitHead(VtEditor::Point const& point) const override;
};

class HeadlessActionLineWidget : public VtEditor::ActionLineWidget, public HeadlessWidget {
public:
    HeadlessActionLineWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent);
    ~HeadlessActionLineWidget() override;
};

} // namespace VtEditorTest
