/*
 * Carries edits from the panel's controls into the project as commands, and shows the project's
 * values in the controls again. Each size edit ends in setDimension, which clamps the side,
 * executes the command, rewrites the field, lets the aspect lock adjust the other side and then
 * matches the pop-up to the result. Attribute observers lead back to updateDimensions, which only
 * displays, so a size changed elsewhere is shown and not written again.
 * beginAdjustingCanvasWithPreviewStateInfo must run before the edits that Cancel should take back,
 * because it saves the history state; both apply and cancel finish in endAdjustingCanvas.
 */
#include "editor/qt/preview/CanvasResizeWindowController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/project/CommandCombiner.h"
#include "editor/qt/preview/CanvasResizeControlRenderer.h"
#include "editor/qt/recorder/PresetLoader.h"
#include "editor/qt/util/LocalizedText.h"
#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"
#include "editor/qt/widgets/CocoaPreviewWidget.h"
#include "engine/graph/ProjectDimensions.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace VtEditor {

namespace {

// Half away from zero.
int nearest(double value) {
    return static_cast<int>(std::lround(value));
}

// Fills its whole rectangle with the dark panel colour, without a pen so that no border line
// shows. It lies in a layout with zero margins and is the parent of the controls, so it covers the
// entire frameless window.
class PanelBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 30, 30));
        painter.drawRect(rect());
    }
};

} // namespace

// Builds the controls, fills the pop-up and connects the signals before it creates the observers,
// since their callback writes into the fields and the pop-up. The widgets are raw pointers because
// Qt's parent-child ownership deletes them together with the panel.
CanvasResizeWindowController::CanvasResizeWindowController(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                                           std::shared_ptr<SharedValue<bool>> isEnabled,
                                                           QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_project(std::move(project)),
      m_isEnabled(std::move(isEnabled)) {
    setObjectName("AdjustCanvasWindow");
    setWindowTitle(localizedText("Canvas Size", "Canvas Size"));
    // See-through where the window system composes windows; a plain dark panel elsewhere.
    setWindowOpacity(0.9);
    auto* const background = new PanelBackground(this);
    auto* const outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);
    auto* const layout = new QHBoxLayout(background);
    layout->setContentsMargins(10, 6, 10, 6);
    m_widthField = new QLineEdit(background);
    m_widthField->setObjectName("m_widthField");
    m_heightField = new QLineEdit(background);
    m_heightField->setObjectName("m_heightField");
    for (QLineEdit* field : {m_widthField, m_heightField})
        field->setFixedWidth(56);
    m_dimensionsPopUp = new QComboBox(background);
    m_dimensionsPopUp->setObjectName("m_dimensionsPopUp");
    m_aspectRatioButton = new QCheckBox(localizedText("Lock", "Canvas Size"), background);
    m_aspectRatioButton->setObjectName("m_aspectRatioButton");
    m_colourButton = new QPushButton(localizedText("Background...", "Canvas Size"), background);
    m_colourButton->setObjectName("m_backgroundColorButton");
    auto* const fit = new QPushButton(localizedText("Fit to Visible", "Canvas Size"), background);
    fit->setObjectName("m_fitToVisibleButton");
    auto* const applyButton = new QPushButton(localizedText("Apply", "Canvas Size"), background);
    applyButton->setObjectName("m_applyButton");
    auto* const cancelButton = new QPushButton(localizedText("Cancel", "Canvas Size"), background);
    cancelButton->setObjectName("m_cancelButton");
    layout->addWidget(m_widthField);
    layout->addWidget(new QLabel("x", background));
    layout->addWidget(m_heightField);
    layout->addWidget(m_dimensionsPopUp);
    layout->addWidget(m_aspectRatioButton);
    layout->addWidget(m_colourButton);
    layout->addWidget(fit);
    layout->addWidget(applyButton);
    layout->addWidget(cancelButton);

    // Item 0 is the custom entry, then the place of the screen entries, then the presets.
    m_dimensionsPopUp->addItem(localizedText("Custom", "Canvas Size"), QSize());
    // This entry carries no size, so its data reads back as an invalid QSize and choosing it
    // leaves the canvas as it is. Separators behave the same way.
    m_dimensionsPopUp->addItem(localizedText("Screens", "Canvas Size"));
    m_screenDimensionPlaceHolderIndex = 1;
    PresetLoader const presets;
    for (Preset const& preset : presets.sortedPresets()) {
        // A preset without a title marks a gap in the sorted list and becomes a separator.
        if (std::optional<QString> const title = preset.presetTitleWithDimensions())
            m_dimensionsPopUp->addItem(*title, preset.presetSize().toSize());
        else
            m_dimensionsPopUp->insertSeparator(m_dimensionsPopUp->count());
    }

    // QLineEdit sends editingFinished on Return and on loss of focus, even when the text is what
    // it was. Comparing with the model keeps a mere click through the fields from executing a
    // command.
    QObject::connect(m_widthField, &QLineEdit::editingFinished, this, [this] {
        if (!m_updating && m_widthField->text().toInt() != width())
            setWidth(m_widthField->text());
    });
    QObject::connect(m_heightField, &QLineEdit::editingFinished, this, [this] {
        if (!m_updating && m_heightField->text().toInt() != height())
            setHeight(m_heightField->text());
    });
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. That is
    // why selectCurrentPreset can move the selection without starting another size change.
    QObject::connect(m_dimensionsPopUp, QOverload<int>::of(&QComboBox::activated), this,
                     [this](int index) { changeCanvasSize(index); });
    QObject::connect(m_aspectRatioButton, &QCheckBox::toggled, this,
                     [this](bool on) { updateAspectRatio(on); });
    QObject::connect(m_colourButton, &QPushButton::clicked, this, [this] {
        QColor const chosen =
            QColorDialog::getColor(backgroundColor(), this, QString(), QColorDialog::ShowAlphaChannel);
        // A cancelled dialog returns an invalid colour. setBackgroundColor would turn that into
        // transparent black, so it has to be stopped here.
        if (chosen.isValid())
            setBackgroundColor(chosen);
    });
    QObject::connect(fit, &QPushButton::clicked, this, [this] { fitToVisible(); });
    QObject::connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });
    QObject::connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });

    auto const model = std::static_pointer_cast<VtMediaLib::Project const>(m_project);
    // The observers report changes of the two attributes whatever caused them, for example an
    // undo, so the fields follow the model as well as the panel's own edits.
    m_widthObserver =
        std::make_unique<DimensionObserver>(this, &CanvasResizeWindowController::dimensionsChanged,
                                            VtRenderLib::ProjectDimensions::widthAttribute(model));
    m_heightObserver =
        std::make_unique<DimensionObserver>(this, &CanvasResizeWindowController::dimensionsChanged,
                                            VtRenderLib::ProjectDimensions::heightAttribute(model));
    tickle();
}

// A panel destroyed while still open has to take its renderer out of the preview widget and switch
// the shared flag off, as a normal close does.
CanvasResizeWindowController::~CanvasResizeWindowController() {
    if (isAdjusting())
        endAdjustingCanvas();
}

void CanvasResizeWindowController::dimensionsChanged(
    std::shared_ptr<VtMediaLib::Attribute<float> const> const&) {
    updateDimensions();
}

// --- opening and closing ---------------------------------------------------------------------------------

void CanvasResizeWindowController::beginAdjustingCanvasWithPreviewStateInfo(
    std::shared_ptr<PreviewControllerStateInfo> const& info) {
    // Without a state info, or with a preview widget of another class, the cast gives null: the
    // panel still opens and edits the size, but no handles are drawn.
    auto* const widget = info ? dynamic_cast<CocoaPreviewWidget*>(info->previewWidget()) : nullptr;
    // The renderer is made at the first opening and used again later, so it keeps the pointer
    // object it received then.
    if (!m_canvasResizeControlRenderer)
        m_canvasResizeControlRenderer = std::make_shared<CanvasResizeControlRenderer>(
            m_project, widget ? widget->previewView()->pointer() : nullptr);
    if (widget) {
        widget->addPostRenderer(m_canvasResizeControlRenderer);
        m_rendererWidget = widget;
    }
    updateDimensionsPopUp();
    selectCurrentPreset();
    // The state is saved before the combiner exists and before any edit of this session, so that
    // cancel returns to the canvas as it was on opening.
    m_stateBeforeCanvasResize = std::make_shared<VtMediaLib::CommandHistoryState>(m_project->commandState());
    // From here on isAdjusting() is true, as it tests nothing but this pointer.
    m_commandCombiner = std::make_unique<CommandCombiner>(m_project);
    m_stateInfo = info;
    tickle();
}

void CanvasResizeWindowController::endAdjustingCanvas() {
    hide();
    // Both pointers are tested because the panel may have opened without a usable preview widget.
    // The widget pointer is cleared afterwards, so a second call does not remove the renderer
    // again.
    if (m_rendererWidget && m_canvasResizeControlRenderer)
        m_rendererWidget->removePostRenderer(m_canvasResizeControlRenderer);
    m_rendererWidget = nullptr;
    // The history state and the combiner go before the mode's observers hear of the end, so that
    // nothing they do joins the step.
    m_stateBeforeCanvasResize.reset();
    m_commandCombiner.reset();
    if (m_isEnabled) {
        // Listeners are told last: one that asks isAdjusting() from its callback already gets
        // false.
        m_isEnabled->value = false;
        m_isEnabled->notify();
    }
}

void CanvasResizeWindowController::keyPressEvent(QKeyEvent* event) {
    // Key_Return is the main key and Key_Enter the one on the keypad; both apply.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        apply();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- actions ----------------------------------------------------------------------------------------

void CanvasResizeWindowController::apply() {
    // Text typed but not yet committed goes into the model first. updateDimensions refills the
    // fields from the model, so in the other order that text would be lost.
    checkForDimensionChanges();
    updateDimensions();
    endAdjustingCanvas();
}

void CanvasResizeWindowController::cancel() {
    if (m_stateBeforeCanvasResize) {
        // The local pointer keeps the saved state alive for the whole restore, even if the member
        // is reset meanwhile. Without a saved state there is nothing to restore and the panel just
        // closes.
        std::shared_ptr<VtMediaLib::CommandHistoryState> const saved = m_stateBeforeCanvasResize;
        // The combiner goes before the restore, so that it is not alive while the history is being
        // taken back.
        m_commandCombiner.reset();
        m_project->restoreCommandState(*saved);
    }
    tickle();
    endAdjustingCanvas();
}

void CanvasResizeWindowController::changeCanvasSize(int index) {
    // The lock must be off before two independent sides are set. With a locked ratio of 1,
    // choosing 1280x720 would set the height to 1280 along with the width, and then the width to
    // 720 along with the height.
    setPreserveAspectRatio(false);
    // Stored before the sides change, so that selectCurrentPreset prefers this very entry once the
    // size matches.
    m_selectedIndex = index;
    // Copied out before the first side is set, because selectCurrentPreset may rewrite item 0 in
    // between. If item 0 holds 1000x600 and the canvas is 1280x720, setWidth passes through
    // 1000x720 and stores that in item 0; the copy still supplies the height of 600.
    QSize const size = m_dimensionsPopUp->itemData(index).toSize();
    if (size.isValid() && !size.isEmpty()) {
        setWidth(QString::number(size.width()));
        setHeight(QString::number(size.height()));
    }
    tickle();
}

void CanvasResizeWindowController::fitToVisible() {
    if (!m_stateInfo)
        return;
    // Time, viewport, scale and offsets are read once, before the canvas size changes, so all
    // clips are measured in the same view.
    long long const time = m_stateInfo->currentTime();
    std::vector<std::shared_ptr<VtMediaLib::VisualMedia const>> clips;
    PreviewUtil::genVisualMediaListAtTime(Veltrano::unifiedMixer(m_project), time, clips);
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
    VtMediaLib::Rect<int> const viewport = m_stateInfo->viewport();
    double const scale = m_stateInfo->scale();
    auto const offsetX = static_cast<int>(m_stateInfo->offsetX());
    auto const offsetY = static_cast<int>(m_stateInfo->offsetY());
    double a = 0;
    double b = 0;
    for (auto const& clip : clips) {
        // Clips for which no preview media can be made do not count towards the size.
        auto const media = factory ? factory->createPreviewMedia(clip) : nullptr;
        if (!media)
            continue;
        // The corners come in window coordinates and are mapped back to the canvas with the same
        // viewport, scale and offsets. The two conversions must use identical values, or the
        // current zoom and scroll position would leak into the result.
        VtMediaLib::Quad const quad = PreviewUtil::windowQuadFromPreviewMedia(
            m_project->timeline(), media, time, viewport, scale, offsetX, offsetY, nullptr);
        for (int i = 0; i < 4; ++i) {
            VtMediaLib::Point const corner =
                PreviewUtil::windowPtToCanvasCoordinates(quad.at(i), viewport, scale, offsetX, offsetY);
            // Canvas coordinates are measured from the centre, so the farthest corner on either
            // side decides and the size is twice that distance. A clip reaching from x = -100 to x
            // = 700 gives a = 700 and a width of 1400, not 800.
            a = std::max(a, std::abs(corner.x()));
            b = std::max(b, std::abs(corner.y()));
        }
    }
    // With no clip at the playhead both distances stay 0, and setDimension raises each side to
    // kMinimumSide. Large results are cut to kMaximumSide.
    setWidth(QString::number(nearest(2 * a)));
    setHeight(QString::number(nearest(2 * b)));
    tickle();
}

// The ratio is width over height as shown in the fields, taken at the moment the lock goes on:
// 1920 by 1080 gives about 1.778. A height that reads as 0 leaves the former ratio in place
// instead of dividing by it.
void CanvasResizeWindowController::updateAspectRatio(bool on) {
    if (on && m_heightField->text().toFloat() != 0.0f)
        m_aspectRatio = m_widthField->text().toFloat() / m_heightField->text().toFloat();
}

// --- values ------------------------------------------------------------------------------------------

int CanvasResizeWindowController::width() const {
    return static_cast<int>(VtRenderLib::ProjectDimensions::width(m_project));
}

int CanvasResizeWindowController::height() const {
    return static_cast<int>(VtRenderLib::ProjectDimensions::height(m_project));
}

// toInt accepts whole numbers only, so "1280.5" reads as 0 just as a word does.
void CanvasResizeWindowController::setWidth(QString const& value) {
    setDimension(true, value.trimmed().toInt());
}

void CanvasResizeWindowController::setHeight(QString const& value) {
    setDimension(false, value.trimmed().toInt());
}

// The one place where a side is written. The order matters: the command first, then the field with
// the clamped value, then the other side, which is calculated from that field, and last the
// pop-up, which needs both sides.
void CanvasResizeWindowController::setDimension(bool isWidth, int value) {
    // 3000 becomes 2048 and 0 becomes 8, so the model receives only sides within the range.
    int const side = std::clamp(value, kMinimumSide, kMaximumSide);
    auto const model = std::static_pointer_cast<VtMediaLib::Project const>(m_project);
    auto const attribute = isWidth ? VtRenderLib::ProjectDimensions::widthAttribute(model)
                                   : VtRenderLib::ProjectDimensions::heightAttribute(model);
    m_project->execute(VtMediaLib::SetAttributeValueCmd<float>::create(attribute, static_cast<float>(side)));
    QLineEdit* const field = isWidth ? m_widthField : m_heightField;
    m_updating = true;
    // The field must show the clamped side before the ratio step reads it. With a ratio of 2, an
    // entry of 3000 is held at 2048 and the height becomes 1024; the raw text would have given
    // 1500.
    field->setText(QString::number(side));
    m_updating = false;
    updateAspectRatioIfNeededOfField(isWidth ? m_heightField : m_widthField, field);
    selectCurrentPreset();
}

// Derives the first field's side from the second's while the lock is on. It calls setDimension,
// which calls back here with the fields swapped, and m_haveUpdatedRatio ends that exchange after
// one round. At a ratio of 16:9, a width of 1280 sets the flag and writes a height of 720; the
// nested call finds the flag, clears it and returns, so the width is not calculated again from the
// rounded height.
void CanvasResizeWindowController::updateAspectRatioIfNeededOfField(QLineEdit* field,
                                                                    QLineEdit* referencingField) {
    if (!shouldPreserveAspectRatio())
        return;
    if (m_haveUpdatedRatio) {
        m_haveUpdatedRatio = false;
        return;
    }
    m_haveUpdatedRatio = true;
    int const v = referencingField->text().toInt();
    // The derived side is clamped on its own and the first side is not corrected to match. With a
    // ratio of 0.5, a width of 2000 asks for a height of 4000 and gets 2048. m_aspectRatio keeps
    // its value, so later edits still use the locked ratio.
    if (field == m_heightField)
        setDimension(false, nearest(v / static_cast<double>(m_aspectRatio)));
    else
        setDimension(true, nearest(v * static_cast<double>(m_aspectRatio)));
}

QColor CanvasResizeWindowController::backgroundColor() const {
    VtMediaLib::Color const colour = m_project->timeline()->backgroundColor()->value();
    return QColor(colour.red(), colour.green(), colour.blue(), colour.alpha());
}

// An invalid colour is stored as fully transparent black.
void CanvasResizeWindowController::setBackgroundColor(QColor const& colour) {
    VtMediaLib::Color const model =
        colour.isValid() ? VtMediaLib::Color(colour.red(), colour.green(), colour.blue(), colour.alpha())
                         : VtMediaLib::Color(0, 0, 0, 0);
    m_project->execute(VtMediaLib::SetAttributeValueCmd<VtMediaLib::Color>::create(
        m_project->timeline()->backgroundColor(), model));
}

bool CanvasResizeWindowController::shouldPreserveAspectRatio() const {
    return m_aspectRatioButton->isChecked();
}

void CanvasResizeWindowController::setPreserveAspectRatio(bool on) {
    // A real change of state emits toggled, so switching the lock on from code also records the
    // ratio through updateAspectRatio.
    m_aspectRatioButton->setChecked(on);
}

// --- the pop-up and the fields -----------------------------------------------------------------------

void CanvasResizeWindowController::tickle() {
    // Marks the text changes as the panel's own, so the editingFinished handlers do not take them
    // for input. Whatever was typed and not committed is replaced.
    m_updating = true;
    m_widthField->setText(QString::number(width()));
    m_heightField->setText(QString::number(height()));
    QColor const colour = backgroundColor();
    // name() gives the colour without its alpha, so a transparent background appears on the button
    // as its opaque colour.
    m_colourButton->setStyleSheet(QString("background-color: %1").arg(colour.name()));
    m_updating = false;
}

void CanvasResizeWindowController::updateDimensions() {
    tickle();
    selectCurrentPreset();
}

// Writes only the sides whose text differs from the model, so applying an unchanged panel adds no
// command.
void CanvasResizeWindowController::checkForDimensionChanges() {
    if (m_widthField->text().toInt() != width())
        setWidth(m_widthField->text());
    if (m_heightField->text().toInt() != height())
        setHeight(m_heightField->text());
}

void CanvasResizeWindowController::updateDimensionsPopUp(std::vector<Screen> const& screens) {
    m_dimensionsPopUp->removeItem(m_screenDimensionPlaceHolderIndex);
    // The percent sign after 50 is followed by a space and therefore stays as text; only %1, %2
    // and %3 are replaced.
    QString const format = localizedText("%1 - 50% (%2x%3)", "Canvas Size");
    int index = m_screenDimensionPlaceHolderIndex;
    for (Screen const& screen : screens) {
        double const halfWidth = screen.second.width() / 2.0;
        double const halfHeight = screen.second.height() / 2.0;
        QString const title = format.arg(screen.first).arg(halfWidth, 0, 'f', 0).arg(halfHeight, 0, 'f', 0);
        if (m_dimensionsPopUp->findText(title) >= 0)
            continue;
        // Inserting at a growing index keeps the screens in their given order ahead of the
        // presets. A screen of 2560x1440 pixels gets an entry of 1280x720.
        m_dimensionsPopUp->insertItem(index, title, QSize(nearest(halfWidth), nearest(halfHeight)));
        ++index;
    }
}

void CanvasResizeWindowController::updateDimensionsPopUp() {
    std::vector<Screen> screens;
    for (QScreen const* screen : QGuiApplication::screens()) {
        QString name = screen->model();
        if (name.isEmpty())
            name = screen->name();
        // Qt reports the geometry in device-independent units, so the pixel ratio is needed to
        // reach real pixels: 1440x900 at a ratio of 2 is a screen of 2880x1800.
        screens.emplace_back(name, screen->geometry().size() * screen->devicePixelRatio());
    }
    updateDimensionsPopUp(screens);
}

void CanvasResizeWindowController::selectCurrentPreset() {
    QSize const current(width(), height());
    // The entry chosen last wins while its size still fits, since several entries can share one
    // size, such as half of a 2560x1440 screen and a 1280x720 preset. The size is compared each
    // time, so an index that has become stale through inserted entries falls through to the
    // search.
    if (m_dimensionsPopUp->itemData(m_selectedIndex).toSize() == current) {
        m_dimensionsPopUp->setCurrentIndex(m_selectedIndex);
    } else {
        // Custom is the fallback; the first entry of exactly the current size replaces it.
        m_dimensionsPopUp->setCurrentIndex(0);
        for (int i = 0; i < m_dimensionsPopUp->count(); ++i)
            if (m_dimensionsPopUp->itemData(i).toSize() == current) {
                m_dimensionsPopUp->setCurrentIndex(i);
                break;
            }
    }
    if (m_dimensionsPopUp->currentIndex() == 0) {
        // The custom entry takes over the current size as data and title, for example "Custom
        // (1000x600)", so choosing it later brings that size back.
        m_dimensionsPopUp->setItemData(0, current);
        m_dimensionsPopUp->setItemText(
            0, localizedText("Custom (%1x%2)", "Canvas Size").arg(current.width()).arg(current.height()));
    }
}

} // namespace VtEditor
