/*
 * Lays out a row of checkable buttons in an exclusive group and swaps the icons of image segments.
 * A segment's position in m_segments is also its group id, its key in m_images and the index given
 * to the listener, so these must stay in step; segments are only ever appended. The selection
 * itself is kept by the button group alone. Adding a titled or image segment, or changing the
 * geometry, lays the whole row out again.
 */
#include "editor/qt/widgets/CocoaSegmentedButtonWidget.h"

#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QButtonGroup>
#include <QToolButton>

namespace VtEditor {

namespace {

// The width the row keeps free beside its segments, half on each side.
constexpr double kRowMargin = 8.0;
constexpr int kLabelFontPixels = 10;

} // namespace

CocoaSegmentedButtonWidget::CocoaSegmentedButtonWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent), m_group(new QButtonGroup(view())) {
    m_group->setExclusive(true);
}

CocoaSegmentedButtonWidget::~CocoaSegmentedButtonWidget() = default;

// The new button has no place in the row yet: the caller runs resizeSegments after it, as both
// other ways of adding a segment do.
int CocoaSegmentedButtonWidget::addButton() {
    int const index = numberOfSegments();
    auto* button = new QToolButton(view());
    button->setCheckable(true);
    button->setAutoRaise(false);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_group->addButton(button, index);
    // `clicked` comes from user clicks and not from setChecked, so selectButton does not call the
    // listener back.
    QObject::connect(button, &QToolButton::clicked, button, [this, index] { segmentClicked(index); });
    m_segments.push_back(button);
    // Being in the exclusive group already, the new button unchecks the one before it, so the
    // segment added last is the selected one.
    button->setChecked(true);
    // A child added to a parent that is already visible stays hidden until it is shown.
    button->show();
    return index;
}

void CocoaSegmentedButtonWidget::addButton(std::string const& title) {
    QToolButton* button = m_segments[static_cast<size_t>(addButton())];
    QFont font = button->font();
    font.setPixelSize(kLabelFontPixels);
    button->setFont(font);
    button->setText(QString::fromStdString(title));
    resizeSegments();
}

void CocoaSegmentedButtonWidget::addImageButton(std::string const& imageName,
                                                std::string const& pressedImageName) {
    int const index = addButton();
    QToolButton* button = m_segments[static_cast<size_t>(index)];
    QIcon const image = namedIcon(imageName);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(image);
    // The size comes from the normal image and holds for the pressed one too.
    button->setIconSize(namedImage(imageName).size());
    m_images[index] = Images{image, namedIcon(pressedImageName)};
    resizeSegments();
}

void CocoaSegmentedButtonWidget::setListener(SegmentedButtonListener* listener) {
    m_listener = listener;
}

// The images change only here: a click shows the segment selected, no more.
void CocoaSegmentedButtonWidget::selectButton(int index, bool toggleOn) {
    QToolButton* selected = segment(index);
    if (selected)
        selected->setChecked(true);
    // Every other image segment returns to its normal image, even when the index lies outside the
    // row and no segment gets checked.
    for (auto const& [segmentIndex, images] : m_images) {
        QToolButton* button = segment(segmentIndex);
        if (button && segmentIndex != index)
            button->setIcon(images.image);
    }
    if (auto const images = m_images.find(index); selected && images != m_images.end())
        selected->setIcon(toggleOn ? images->second.pressedImage : images->second.image);
}

void CocoaSegmentedButtonWidget::setToolTipForButton(std::string const& text, int index) {
    if (QToolButton* button = segment(index))
        button->setToolTip(QString::fromStdString(text));
}

int CocoaSegmentedButtonWidget::selectedButtonNumber() const {
    return m_group->checkedId();
}

void CocoaSegmentedButtonWidget::setAccessibilityTitle(std::string const& text, int index) {
    if (QToolButton* button = segment(index))
        button->setAccessibleName(QString::fromStdString(text));
}

void CocoaSegmentedButtonWidget::setGeometry(Rect const& rect) {
    CocoaWidget::setGeometry(rect);
    resizeSegments();
}

void CocoaSegmentedButtonWidget::resizeSegments() {
    // Also keeps the division below from a count of zero.
    if (m_segments.empty())
        return;
    // A width of 308 with three segments gives 100 each, starting at 4, 104 and 204 and ending at
    // 304.
    double const segmentWidth = (width() - kRowMargin) / numberOfSegments();
    for (int i = 0; i < numberOfSegments(); ++i) {
        Rect const place(kRowMargin / 2.0 + i * segmentWidth, 0.0, segmentWidth, height());
        m_segments[static_cast<size_t>(i)]->setGeometry(frameFromRect(place));
    }
}

// Because of this range check, the setters that take an index ignore one that names no segment.
QToolButton* CocoaSegmentedButtonWidget::segment(int index) const {
    if (index < 0 || index >= numberOfSegments())
        return nullptr;
    return m_segments[static_cast<size_t>(index)];
}

// The button is checked before `clicked` is emitted, so a listener that asks for
// selectedButtonNumber gets this index. A click on the segment already selected is reported as
// well.
void CocoaSegmentedButtonWidget::segmentClicked(int index) {
    if (m_listener)
        m_listener->buttonSelected(this, index);
}

} // namespace VtEditor
