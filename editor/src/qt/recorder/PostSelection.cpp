/*
 * Runs the panel that goes with a selected screen region: two size fields, a menu of preset,
 * recent and custom regions, and buttons to record, select again or cancel. The delegate holds the
 * selection's rectangle; the panel reads it through currentRect, sends changes with
 * setRectCurrentSelection and then shows what the delegate reports. Rectangles are in points,
 * while the fields show and take display pixels, so both directions go through pixelsPerPoint.
 * m_itemRegions runs parallel to the menu's items, separators included, and code that adds an item
 * must add a region. The menu is built once, when a delegate is set or at the first show.
 */
#include "editor/qt/recorder/PostSelection.h"

#include "editor/qt/recorder/PresetLoader.h"
#include "editor/qt/recorder/RecorderAlert.h"
#include "editor/qt/recorder/RecorderWindowController.h"
#include "editor/qt/util/KryFormatters.h"
#include "vtlog/Log.h"
#include "zonecommon/geometry/RectHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStandardItemModel>
#include <functional>

namespace VtEditor {

namespace {

// The smallest width and height, in points, that typed sizes may give the selection.
constexpr double kMinimumSize = 16.0;
constexpr int kFadeMs = 250;
// Item data under this role holds the kind of region an item offers; 0 marks a label, and a
// separator has none.
constexpr int kTagRole = Qt::UserRole + 1;

QString panelText(char const* key) {
    return recorderText(key, "PostSelection");
}

// The panel's window: a dark rounded heads-up box on a transparent window.
class PostSelectionWindow : public QWidget {
public:
    PostSelectionWindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
        // Without this the corners outside the rounded box would be painted as an opaque
        // rectangle.
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_AlwaysShowToolTips);
        setObjectName(QStringLiteral("PostSelectionWindow"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.fillPath(box, QColor(30, 30, 30, 225));
    }
};

// The selection holds the keyboard for its own window: a click into a size field gives the panel the
// keyboard, so that the field takes what is typed; Escape there still gives up the selection.
class FieldKeyboard : public QObject {
public:
    FieldKeyboard(QObject* parent, std::function<void()> cancel)
        : QObject(parent), m_cancel(std::move(cancel)) {}

protected:
    // A mouse press is passed on after the activation, so the field still places its cursor.
    // Escape is consumed, so that neither the field nor the window handles it a second time.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field && event->type() == QEvent::MouseButtonPress) {
            field->window()->activateWindow();
            field->setFocus(Qt::MouseFocusReason);
        } else if (field && event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_cancel();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_cancel;
};

// The display of the selection's region: the one holding it whole, else the first it touches.
Zonecommon::ScreenInfo const* displayOf(Zonecommon::ScreenList const& screens, QRectF selection) {
    // Both lookups can come back without a display, so callers must check for null.
    Zonecommon::ScreenInfo const* display = RegionDescriptor::withFrame(screens, selection).screen(screens);
    return display ? display : RegionDescriptor::getScreenForRegion(screens, selection);
}

// The fields give the size a recording has, in its display's pixels: more than its points on a
// scaled display.
double pixelsPerPoint(Zonecommon::ScreenList const& screens, QRectF selection) {
    // At a ratio of 2, a region 800 points wide reads as 1600. The result is always above zero, so
    // callers may divide by it; with no display it is 1.
    Zonecommon::ScreenInfo const* display = displayOf(screens, selection);
    return display && display->devicePixelRatio > 0 ? display->devicePixelRatio : 1.0;
}

} // namespace

PostSelection::PostSelection()
    : m_window(std::make_unique<PostSelectionWindow>()), m_formatter(std::make_shared<KryNumberFormatter>()) {
    QWidget* window = m_window.get();
    auto* layout = new QGridLayout(window);
    m_width = new QLineEdit(window);
    m_height = new QLineEdit(window);
    // One filter serves both fields and belongs to the window, as do the connections' contexts, so
    // none of them outlives the panel's window.
    auto* keyboard = new FieldKeyboard(window, [this] { pressedCancel(); });
    for (QLineEdit* field : {m_width, m_height}) {
        field->installEventFilter(keyboard);
        field->setValidator(new FormatterValidator(m_formatter, field));
        field->setFixedWidth(56);
        field->setAlignment(Qt::AlignRight);
        QObject::connect(field, &QLineEdit::editingFinished, window,
                         [this, field] { editingFinished(field); });
    }
    m_width->setObjectName(QStringLiteral("PostSelectionWidth"));
    m_height->setObjectName(QStringLiteral("PostSelectionHeight"));
    auto* times = new QLabel(QStringLiteral("x"), window);
    times->setStyleSheet(QStringLiteral("color: white"));
    m_dropDown = new QComboBox(window);
    // setItem casts the model to this class to enable and disable single items; with another model
    // its cast would fail and every item would stay selectable.
    m_dropDown->setModel(new QStandardItemModel(m_dropDown));
    // As wide as its widest item, so that every preset's name and size shows whole in it and in its
    // list, at any scale: the items come once the panel first shows.
    m_dropDown->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_dropDown->setObjectName(QStringLiteral("PostSelectionMenu"));
    m_record = new QPushButton(panelText("Record"), window);
    m_redo = new QPushButton(panelText("Redo"), window);
    m_cancel = new QPushButton(panelText("Cancel"), window);
    m_record->setDefault(true);
    m_record->setToolTip(panelText("Record the selected region"));
    m_redo->setToolTip(panelText("Select another region"));
    m_cancel->setToolTip(panelText("Close without recording"));
    layout->addWidget(m_width, 0, 0);
    layout->addWidget(times, 0, 1);
    layout->addWidget(m_height, 0, 2);
    layout->addWidget(m_dropDown, 0, 3, 1, 2);
    layout->addWidget(m_record, 1, 0, 1, 2);
    layout->addWidget(m_redo, 1, 2, 1, 2);
    layout->addWidget(m_cancel, 1, 4);
    QObject::connect(m_record, &QPushButton::clicked, window, [this] { pressedRecord(); });
    QObject::connect(m_redo, &QPushButton::clicked, window, [this] { pressedRedo(); });
    QObject::connect(m_cancel, &QPushButton::clicked, window, [this] { pressedCancel(); });
    QObject::connect(m_dropDown, &QComboBox::activated, window, [this](int index) { pressedMenu(index); });
    window->adjustSize();
    // Loaded: the fields show the delegate's rectangle (none yet).
    showSize(currentRect());
}

PostSelection::~PostSelection() = default;

QWidget* PostSelection::window() {
    return m_window.get();
}

// Null detaches the panel: currentRect() is then empty and the buttons do nothing. A later
// delegate finds the menu already built, since buildMenu fills it only once.
bool PostSelection::setDelegate(Zonepicker::PostSelectionDelegate* delegate) {
    m_delegate = delegate;
    // The menu, and with it the panel's size, stands before the selection first places the panel by
    // its frame: a panel that grew once shown would stand off the place the selection gave it.
    if (delegate)
        buildMenu();
    return true;
}

QRectF PostSelection::currentRect() const {
    return m_delegate ? m_delegate->currentSelectionRect() : QRectF();
}

// Takes points and writes pixels: 640x360 at a ratio of 1.5 shows as 960x540. setText does not
// emit editingFinished, so this never feeds back into the selection.
void PostSelection::showSize(QRectF rect) {
    double const ratio = pixelsPerPoint(Zonecommon::ScreenList::current(), rect);
    m_width->setText(m_formatter->stringForObjectValue(rect.width() * ratio));
    m_height->setText(m_formatter->stringForObjectValue(rect.height() * ratio));
}

// Prepares the window but does not show it. The opacity goes to 0 while the window is still
// hidden, so that it does not flash before the fade; when it is already visible only the values
// and the stacking are refreshed.
bool PostSelection::willShowWindow() {
    if (!m_window->isVisible()) {
        m_window->setWindowOpacity(0.0);
        auto* fade = new QPropertyAnimation(m_window.get(), "windowOpacity", m_window.get());
        fade->setDuration(kFadeMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    updateValues();
    m_window->raise();
    return true;
}

void PostSelection::pressedRecord() {
    if (m_delegate)
        m_delegate->select();
}

void PostSelection::pressedRedo() {
    if (m_delegate)
        m_delegate->redoSelection();
}

void PostSelection::pressedCancel() {
    if (m_delegate)
        m_delegate->cancelSelection();
}

void PostSelection::pressedMenu(int index) {
    // Checked before any state changes, because the index is used on m_itemRegions unchecked
    // below.
    if (index < 0 || std::size_t(index) >= m_itemRegions.size())
        throw RecorderInconsistency("Sender is NOT of class NSMenuItem");
    // Remembered even without a delegate; updateValues later uses it to tell a moved preset from a
    // custom region.
    m_typeOfRecording = tagOfItem(index);
    if (!m_delegate)
        return;
    // Brings the box into line when this is called directly; setCurrentIndex does not emit
    // activated, so it does not call back here.
    m_dropDown->setCurrentIndex(index);
    QRectF frame = m_itemRegions[std::size_t(index)].frame();
    // A preset names a size: the region takes it about its centre, moved only as far as it must be to
    // stay whole on its display, not to the display's corner the item's region stands in.
    QRectF const selection = currentRect();
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    // Picking 1280x720 with the selection centred at (400, 500) on a 1920x1080 display at the
    // origin would start at x = -240, so it is moved to x = 0, with y = 140. Recent and custom
    // items keep their stored frame, and so does a preset when nothing is selected.
    if (m_typeOfRecording == PresetTag && !selection.isEmpty())
        if (Zonecommon::ScreenInfo const* display = displayOf(screens, selection))
            frame =
                Zonecommon::RectHelpers::sizedAboutCentre(frame.size(), selection.center(), display->frame);
    m_delegate->setRectCurrentSelection(frame);
    showSize(currentRect());
}

RegionDescriptor const& PostSelection::regionOfItem(int index) const {
    // Unlike the indexing elsewhere, at() throws for an index out of range, a negative one
    // included.
    return m_itemRegions.at(std::size_t(index));
}

int PostSelection::tagOfItem(int index) const {
    // Missing data converts to 0, so separators read the same as labels and buildMenu can skip
    // both with one test.
    return m_dropDown->itemData(index, kTagRole).toInt();
}

int PostSelection::addItem(QString const& title, RegionDescriptor const& region, int tag, bool enabled) {
    int const index = m_dropDown->count();
    m_dropDown->addItem(title);
    m_dropDown->setItemData(index, tag, kTagRole);
    // The region must be appended before setItem, which writes to that index. The count taken
    // before adding is the new item's index in both lists.
    m_itemRegions.push_back(region);
    setItem(index, region, enabled);
    return index;
}

// Replaces the region and the enabled state only; title and tag stay. The index must already have
// an entry in m_itemRegions.
void PostSelection::setItem(int index, RegionDescriptor const& region, bool enabled) {
    m_itemRegions[std::size_t(index)] = region;
    if (auto* model = qobject_cast<QStandardItemModel*>(m_dropDown->model()))
        if (QStandardItem* item = model->item(index))
            item->setEnabled(enabled);
}

void PostSelection::addSeparatorLabel(QString const& title) {
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    int const index = addItem(title, RegionDescriptor::withFrame(screens, QRectF()), 0, false);
    QFont font = m_dropDown->font();
    font.setBold(true);
    // A font sized in pixels reports a point size of -1, and setPointSizeF needs a positive value;
    // 10 points become 8.
    font.setPointSizeF(std::max(1.0, font.pointSizeF() * 0.8));
    m_dropDown->setItemData(index, font, Qt::FontRole);
    m_dropDown->setItemData(index, QColor(Qt::darkGray), Qt::ForegroundRole);
}

void PostSelection::addSafeSeparator() {
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    int const index = m_dropDown->count();
    m_dropDown->insertSeparator(index);
    // insertSeparator bypasses addItem, so the empty region is added by hand. Without it every
    // later item would be paired with its neighbour's region.
    m_itemRegions.push_back(RegionDescriptor::withFrame(screens, QRectF()));
}

void PostSelection::buildMenu() {
    // Both setDelegate and the first updateValues call this; whichever comes second must not add
    // the items again.
    if (m_dropDown->count() > 0)
        return;
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    QRectF const selection = currentRect();
    RecorderWindowController const& recorder = RecorderWindowController::sharedWindow();
    RegionDescriptor const& current = recorder.regionDescription();
    // Presets carry only a size, so they are placed on the display of the recorder window's
    // current region, not on that of the selection.
    Zonecommon::ScreenInfo const* display = current.screen(screens);
    addSeparatorLabel(panelText("Preset Regions"));
    for (Preset const& preset : recorder.presetRegions().sortedPresets()) {
        // The recorder window's menu makes its separator entries into separators; here they offer no size.
        if (preset.isSeparator())
            continue;
        RegionDescriptor const region =
            RegionDescriptor::withPresetSize(screens, preset.presetSize(), display);
        // A preset that does not give a valid region on the present displays is left out, whereas
        // a recent region in that state stays listed but disabled.
        if (region.isValid(screens))
            addItem(*preset.presetTitleWithDimensions(), region, PresetTag, true);
    }
    std::vector<RegionDescriptor> const& recent = recorder.recentRegions().regionDescriptors();
    if (!recent.empty()) {
        addSafeSeparator();
        addSeparatorLabel(panelText("Recent"));
        for (RegionDescriptor const& region : recent)
            addItem(region.menuItemTitle(screens), region, RecentTag, region.isValid(screens));
    }
    // The search runs before Custom is added, so a matching preset or recent region is found
    // first, and the earliest match wins. The tag test keeps labels and separators, whose regions
    // are empty, from matching.
    int selected = -1;
    for (int i = 0; i < m_dropDown->count() && selected < 0; ++i)
        if (tagOfItem(i) != 0 && m_itemRegions[std::size_t(i)].frame() == current.frame())
            selected = i;
    addSafeSeparator();
    addSeparatorLabel(panelText("Custom"));
    RegionDescriptor const custom = RegionDescriptor::withFrame(screens, selection);
    m_customItem = addItem(panelText("Custom"), custom, CustomTag, custom.isValid(screens));
    m_typeOfRecording = recorder.typeOfScreenRecording();
    // A recorder set to custom regions overrides any match found above.
    if (m_typeOfRecording == CustomTag)
        selected = m_customItem;
    // With no match this is -1, which leaves the box without a current item.
    m_dropDown->setCurrentIndex(selected);
    // The panel grows with the menu before the selection places it.
    m_window->adjustSize();
}

// Keeps fields and menu in step with the selection each time the panel is about to show. After the
// first show it looks for an entry that already describes the selection, and only when there is
// none does Custom take the region and become current.
void PostSelection::updateValues() {
    QRectF const selection = currentRect();
    showSize(selection);
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    if (!m_valuesShown) {
        // The first show finds the menu as built, its Custom item taking the selection as it is now.
        m_valuesShown = true;
        // This does nothing if setDelegate already built the menu, and the selection may have
        // changed since then, so the Custom item is refreshed separately.
        buildMenu();
        if (m_customItem >= 0) {
            RegionDescriptor const custom = RegionDescriptor::withFrame(screens, selection);
            setItem(m_customItem, custom, custom.isValid(screens));
        }
        return;
    }
    RecorderWindowController const& recorder = RecorderWindowController::sharedWindow();
    RegionDescriptor const region = RegionDescriptor::withFrame(screens, selection);
    if (recorder.recentRegions().alreadyKnowAboutThisRegion(region))
        return;
    Zonecommon::ScreenInfo const* display = recorder.regionDescription().screen(screens);
    for (Preset const& preset : recorder.presetRegions().presets()) {
        if (preset.isSeparator())
            continue;
        RegionDescriptor const placed =
            RegionDescriptor::withPresetSize(screens, preset.presetSize(), display);
        if (region.refersToSameRegionAs(placed)) {
            VtLog::info("@@@ Using preset unmoved");
            return;
        }
        // A 1280x720 preset dragged elsewhere still counts as that preset, but only if a preset
        // was the last kind chosen; otherwise equal size alone is not enough.
        if (region.hasSameSizeAs(placed) && m_typeOfRecording == PresetTag) {
            VtLog::info("@@@ Using preset MOVED");
            return;
        }
    }
    // The negative test must come first, since without a Custom item there is no index to look up.
    if (m_customItem < 0 || region.refersToSameRegionAs(m_itemRegions[std::size_t(m_customItem)]))
        return;
    setItem(m_customItem, region, region.isValid(screens));
    // This does not run pressedMenu, so m_typeOfRecording keeps its earlier value.
    m_dropDown->setCurrentIndex(m_customItem);
}

// Caps a typed size at the display's size in pixels: on a 1440x900 point display at a ratio of 2,
// a width of 4000 becomes 2880. Only the field's text changes here; the lower limit is applied in
// controlTextDidEndEditing.
bool PostSelection::controlTextShouldEndEditing(QLineEdit* control) {
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    QRectF const selection = currentRect();
    Zonecommon::ScreenInfo const* display = displayOf(screens, selection);
    std::optional<QVariant> const value = m_formatter->getObjectValue(control->text(), nullptr);
    if (!display || !value)
        return true;
    double const typed = value->toDouble();
    double const ratio = pixelsPerPoint(screens, selection);
    if (control == m_width && typed > display->frame.width() * ratio) {
        QApplication::beep();
        m_width->setText(m_formatter->stringForObjectValue(display->frame.width() * ratio));
    } else if (control == m_height && typed > display->frame.height() * ratio) {
        QApplication::beep();
        m_height->setText(m_formatter->stringForObjectValue(display->frame.height() * ratio));
    }
    return true;
}

// Puts the selection's present size back in place of text that gives no number. False means that
// the control is neither of the two size fields.
bool PostSelection::controlDidFailToFormatString(QLineEdit* control) {
    QRectF const selection = currentRect();
    double const ratio = pixelsPerPoint(Zonecommon::ScreenList::current(), selection);
    if (control == m_width) {
        QApplication::beep();
        m_width->setText(m_formatter->stringForObjectValue(selection.width() * ratio));
        return true;
    }
    if (control == m_height) {
        QApplication::beep();
        m_height->setText(m_formatter->stringForObjectValue(selection.height() * ratio));
        return true;
    }
    return false;
}

void PostSelection::controlTextDidEndEditing(QLineEdit* control) {
    if (!m_delegate || (control != m_width && control != m_height))
        return;
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    QRectF const selection = currentRect();
    std::optional<QVariant> const width = m_formatter->getObjectValue(m_width->text(), nullptr);
    std::optional<QVariant> const height = m_formatter->getObjectValue(m_height->text(), nullptr);
    // Typed in pixels, kept in points.
    double const ratio = pixelsPerPoint(screens, selection);
    // A field that gives no number falls back to the selection's own size, so one field can be
    // applied without the other.
    double const w = width ? width->toDouble() / ratio : selection.width();
    double const h = height ? height->toDouble() / ratio : selection.height();
    double x = selection.x();
    double y = selection.y();
    // Only the axis of the edited field moves. Widening a selection at x = 1000 to 1200 on a 1920
    // point display at the origin overruns the edge, so x becomes 1920 - 1200 = 720.
    if (!RegionDescriptor::withFrame(screens, QRectF(x, y, w, h)).isValid(screens)) {
        // Moved back onto the selection's own display, against its far edge.
        Zonecommon::ScreenInfo const* display = displayOf(screens, selection);
        if (display && control == m_height)
            y = display->frame.y() + display->frame.height() - h;
        if (display && control == m_width)
            x = display->frame.x() + display->frame.width() - w;
    }
    QSizeF size = selection.size();
    // If either side is too small, both typed values are dropped: 30 pixels at a ratio of 2 are 15
    // points, so the old size stays, while 32 pixels just pass.
    if (w >= kMinimumSize && h >= kMinimumSize)
        size = QSizeF(w, h);
    m_delegate->setRectCurrentSelection(QRectF(QPointF(x, y), size));
    // Reads the rectangle back from the delegate, so a dropped value disappears from its field as
    // well.
    showSize(currentRect());
}

// The order matters: unreadable text is first replaced by the present size, then the value is
// capped, and only then do both fields go to the delegate, which thus gets the corrected text.
void PostSelection::editingFinished(QLineEdit* control) {
    if (!m_formatter->getObjectValue(control->text(), nullptr)) {
        if (!controlDidFailToFormatString(control))
            return;
    }
    controlTextShouldEndEditing(control);
    controlTextDidEndEditing(control);
}

} // namespace VtEditor
