/*
 * Answers the core's platform calls from plain members, so that a test can read what a control was
 * told and act as its user. Most widgets only pass their model object to the core base and their
 * geometry to HeadlessWidget. Logic of their own lies in the pop-up button, which finds and runs
 * items by title, the scroll area, which computes its range from the heights, and the action
 * widget's grips. Ownership differs by control: decorations and submenus belong to their widget,
 * while a pop-up button's own items belong to whoever asked for them.
 */
#include "support/HeadlessControls.h"

#include "engine/playback/Preview.h"

#include <algorithm>

using namespace VtEditor;

namespace VtEditorTest {

HeadlessDecoratedWidget::HeadlessDecoratedWidget(Rect const& geometry, Widget* parent)
    : HeadlessWidget(geometry, parent) {}
HeadlessDecoratedWidget::~HeadlessDecoratedWidget() = default;

Decoration* HeadlessDecoratedWidget::decoration(int index) {
    // Valid indexes run from 0 to the count less one: with two decorations, index 2 gives null.
    if (index < 0 || index >= numberOfDecorations())
        return nullptr;
    return m_decorations[static_cast<size_t>(index)].get();
}

void HeadlessDecoratedWidget::addDecoration(Decoration* decoration) {
    // The raw pointer goes straight into a unique_ptr, so the caller must neither delete it nor
    // add it twice.
    m_decorations.emplace_back(decoration);
}

// An item of a pop-up button: its action is given the item itself.
class HeadlessPopUpItem : public MenuItem {
public:
    HeadlessPopUpItem(std::string title, ItemAction action, EnabledTest enabled)
        : MenuItem(std::move(action), std::move(enabled)), m_title(std::move(title)) {}
    std::string title() const override { return m_title; }
    void setTitle(std::string const& title) override { m_title = title; }
    State state() const override { return m_state; }
    void setState(State state) override { m_state = state; }

private:
    std::string m_title;
    State m_state = Off;
};

// A submenu keeps its items by title.
class HeadlessPopUpButtonWidget::HeadlessMenu final : public PopUpButtonWidget::Menu {
public:
    // The menu keeps a strong pointer of its own, so an item lives on here even if the caller
    // drops the one returned.
    std::shared_ptr<MenuItem> addItem(std::string const& title, ItemAction action,
                                      EnabledTest enabled) override {
        items.push_back(std::make_shared<HeadlessPopUpItem>(title, std::move(action), std::move(enabled)));
        return items.back();
    }
    // Compares the items' present titles, so a renamed item is found by its new one; among equal
    // titles the first added wins.
    MenuItem* itemWithTitle(std::string const& title) override {
        for (auto const& item : items)
            if (item->title() == title)
                return item.get();
        return nullptr;
    }

    std::vector<std::shared_ptr<HeadlessPopUpItem>> items;
};

HeadlessPopUpButtonWidget::HeadlessPopUpButtonWidget(Rect const& geometry, Widget* parent)
    : HeadlessWidget(geometry, parent) {}
// Defined here, after HeadlessMenu, because destroying the unique_ptrs to the submenus needs the
// complete class, which the header only declares.
HeadlessPopUpButtonWidget::~HeadlessPopUpButtonWidget() = default;

PopUpButtonWidget::Menu* HeadlessPopUpButtonWidget::addSubMenu(std::string const& title) {
    itemTitles.push_back(title);
    m_subMenus.push_back(std::make_unique<HeadlessMenu>());
    // Each menu has its own allocation, so this pointer stays valid when later submenus make the
    // vector grow; it ends with the button.
    return m_subMenus.back().get();
}

std::shared_ptr<MenuItem> HeadlessPopUpButtonWidget::createItem(std::string const& title, ItemAction action,
                                                                EnabledTest enabled) {
    // Keeps the title as first given: a later setTitle on the item does not change this list.
    itemTitles.push_back(title);
    auto item = std::make_shared<HeadlessPopUpItem>(title, std::move(action), std::move(enabled));
    // Held weakly, so the button does not prolong the item's life; once the caller lets go of it,
    // chooseItem passes it over.
    m_madeItems.push_back(item);
    return item;
}

bool HeadlessPopUpButtonWidget::chooseItem(std::string const& title) {
    for (auto const& made : m_madeItems) {
        // The locked pointer keeps the item alive through its action, even if that action drops
        // the last other owner.
        auto const item = made.lock();
        if (item && item->title() == title) {
            if (item->isEnabled())
                item->performAction();
            // A disabled item still counts as found, though its action is not run. Returning at
            // once also means that an action which makes new items cannot upset the loop.
            return true;
        }
    }
    return false;
}

HeadlessScrollAreaWidget::HeadlessScrollAreaWidget(Rect const& geometry, Widget* parent)
    : HeadlessWidget(geometry, parent) {}
HeadlessScrollAreaWidget::~HeadlessScrollAreaWidget() = default;

void HeadlessScrollAreaWidget::setVerticalSliderPosition(int position) {
    // With content 500 high in a view of 200, 350 is stored as 300 and -5 as 0. Before there is
    // content, the position is stored as given.
    vertical = content ? std::clamp(position, 0, verticalMaximum()) : position;
}

int HeadlessScrollAreaWidget::verticalMaximum() const {
    // Content shorter than the view gives 0 and not a negative maximum, which std::clamp could not
    // take as its upper bound.
    return content ? std::max(0, static_cast<int>(content->height()) - static_cast<int>(height())) : 0;
}

void HeadlessScrollAreaWidget::ensureVisible(int, int y, int, int yMargin) {
    // Recorded first, so calls that need no scrolling are kept as well.
    madeVisible.emplace_back(y, yMargin);
    int const visible = static_cast<int>(height());
    // In a view 200 high at position 0, y 250 with margin 20 reaches 270 and scrolls to 70; at
    // position 100, y 50 scrolls up to 30. If both edges stick out, the upper one decides.
    if (y - yMargin < vertical)
        setVerticalSliderPosition(y - yMargin);
    else if (y + yMargin > vertical + visible)
        setVerticalSliderPosition(y + yMargin - visible);
}

HeadlessSegmentedButtonWidget::HeadlessSegmentedButtonWidget(Rect const& geometry, Widget* parent)
    : HeadlessWidget(geometry, parent) {}
HeadlessSegmentedButtonWidget::~HeadlessSegmentedButtonWidget() = default;

HeadlessPropertiesWidget::HeadlessPropertiesWidget(
    Rect const& geometry, std::shared_ptr<ZuMediaLib::ZuProject> project,
    std::shared_ptr<ZuSelectedObjects> selection,
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData)
    : PropertiesWidget(std::move(project), std::move(selection), std::move(playheadData)),
      HeadlessWidget(geometry, nullptr) {}
HeadlessPropertiesWidget::~HeadlessPropertiesWidget() = default;

HeadlessPreviewWidget::HeadlessPreviewWidget(Rect const& geometry, Widget* parent)
    : HeadlessWidget(geometry, parent) {}
HeadlessPreviewWidget::~HeadlessPreviewWidget() = default;

void HeadlessPreviewWidget::removePostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> postRenderer) {
    // Matches by pointer and removes one entry, so a renderer added twice stays registered once;
    // an unknown one is ignored.
    auto const found = std::find(postRenderers.begin(), postRenderers.end(), postRenderer);
    if (found != postRenderers.end())
        postRenderers.erase(found);
}

std::shared_ptr<VtRenderLib::RenderQueue> HeadlessPreviewWidget::renderQueue() {
    // Null until the test has put a preview in `renderer`.
    return renderer ? renderer->renderQueue() : nullptr;
}

HeadlessAreaSelectionWidget::HeadlessAreaSelectionWidget(Rect const& geometry, Widget* parent)
    : HeadlessWidget(geometry, parent) {}
HeadlessAreaSelectionWidget::~HeadlessAreaSelectionWidget() = default;

HeadlessHighlightablePointWidget::HeadlessHighlightablePointWidget(Rect const& geometry, Widget* parent)
    : HeadlessWidget(geometry, parent) {}
HeadlessHighlightablePointWidget::~HeadlessHighlightablePointWidget() = default;

// The core base comes first in the class and is built first, so HeadlessWidget does not yet have
// the geometry while the core's constructor runs; the same holds for the model-backed widgets
// below.
HeadlessFilterWidget::HeadlessFilterWidget(Rect const& geometry, Widget* parent,
                                           std::shared_ptr<VtMediaLib::Effect const> effect)
    : EffectWidgetBase(std::move(effect)), HeadlessWidget(geometry, parent) {}
HeadlessFilterWidget::~HeadlessFilterWidget() = default;

HeadlessClipSpeedWidget::HeadlessClipSpeedWidget(Rect const& geometry, Widget* parent,
                                                 std::shared_ptr<ClipSpeedEffect const> clipSpeed)
    : ClipSpeedWidget(std::move(clipSpeed)), HeadlessWidget(geometry, parent) {}
HeadlessClipSpeedWidget::~HeadlessClipSpeedWidget() = default;

HeadlessLeftEdgeTransitionWidget::HeadlessLeftEdgeTransitionWidget(
    Rect const& geometry, Widget* parent, std::shared_ptr<ZuMediaLib::LeftEdgeTransition const> transition)
    : LeftEdgeTransitionWidget(std::move(transition)), HeadlessWidget(geometry, parent) {}
HeadlessLeftEdgeTransitionWidget::~HeadlessLeftEdgeTransitionWidget() = default;

HeadlessRightEdgeTransitionWidget::HeadlessRightEdgeTransitionWidget(
    Rect const& geometry, Widget* parent, std::shared_ptr<ZuMediaLib::RightEdgeTransition const> transition)
    : RightEdgeTransitionWidget(std::move(transition)), HeadlessWidget(geometry, parent) {}
HeadlessRightEdgeTransitionWidget::~HeadlessRightEdgeTransitionWidget() = default;

HeadlessActionWidget::HeadlessActionWidget(Rect const& geometry, Widget* parent, ActionPtr action)
    : ActionWidget(std::move(action)), HeadlessWidget(geometry, parent) {}
HeadlessActionWidget::~HeadlessActionWidget() = default;

bool HeadlessActionWidget::hitTail(Point const& point) const {
    // Only x counts. In an arrow 100 wide the tail takes 0 up to but not including 6, and the head
    // takes above 94 up to 100, so 94 itself hits neither. Under 12 wide the grips overlap: at
    // width 10, x 5 hits both.
    return point.x() >= 0 && point.x() < gripWidth;
}

bool HeadlessActionWidget::hitHead(Point const& point) const {
    return point.x() > width() - gripWidth && point.x() <= width();
}

HeadlessActionLineWidget::HeadlessActionLineWidget(Rect const& geometry, Widget* parent)
    : HeadlessWidget(geometry, parent) {}
HeadlessActionLineWidget::~HeadlessActionLineWidget() = default;

} // namespace VtEditorTest
