// The canvas-size panel: while the canvas is being resized it floats at the bottom of the canvas (a
// frameless, translucent tool window) with the canvas width and height, a pop-up of sizes (a custom
// entry, half of each screen, the recorder's presets), an aspect-ratio lock, the background colour
// and the buttons Fit to Visible, Apply and Cancel. Every change is an undoable command on the
// canvas size or the background colour; all of them while the panel is open are one undo step, and
// Cancel returns the history to the state it had when the panel opened. Made once by the canvas
// widget, the first time the canvas-size controls show. Main thread only.
#pragma once

#include "editor/core/widgets/SharedValue.h"
#include "medialib/commands/CommandHistoryState.h"
#include "rendering/core/SubObserver.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace VtMediaLib {
template <class T> class Attribute;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class CanvasResizeControlRenderer;
class CommandCombiner;
class PreviewControllerStateInfo;
class PreviewWidget;

class CanvasResizeWindowController : public QWidget {
public:
    using Screen = std::pair<QString, QSize>;

    // Sizes are held to this range.
    static constexpr int kMinimumSide = 8;
    static constexpr int kMaximumSide = 2048;

    CanvasResizeWindowController(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                 std::shared_ptr<SharedValue<bool>> isEnabled, QWidget* parent = nullptr);
    ~CanvasResizeWindowController() override;

    // Opens the panel: screen entries, the current size selected, the history state kept, one undo
    // step from now on; the canvas handles join the widget's drawing.
    void beginAdjustingCanvasWithPreviewStateInfo(std::shared_ptr<PreviewControllerStateInfo> const& info);
    void endAdjustingCanvas();
    bool isAdjusting() const { return m_commandCombiner != nullptr; }

    // --- actions ---
    void apply();
    void cancel();
    // The pop-up's item at the index was chosen.
    void changeCanvasSize(int index);
    void fitToVisible();
    void updateAspectRatio(bool on);

    // --- values ---
    int width() const;
    int height() const;
    // Any text; what does not read as a number reads as 0 and so as the smallest side.
    void setWidth(QString const& value);
    void setHeight(QString const& value);
    QColor backgroundColor() const;
    void setBackgroundColor(QColor const& colour);
    bool shouldPreserveAspectRatio() const;
    void setPreserveAspectRatio(bool on);
    float aspectRatio() const { return m_aspectRatio; }

    // --- the pop-up ---
    // The screen entries after the placeholder, "<name> - 50% (<w>x<h>)" for half of each screen;
    // one of a title already there is not added again.
    void updateDimensionsPopUp(std::vector<Screen> const& screens);
    void updateDimensionsPopUp();
    void selectCurrentPreset();
    QComboBox* dimensionsPopUp() const { return m_dimensionsPopUp; }
    QLineEdit* widthField() const { return m_widthField; }
    QLineEdit* heightField() const { return m_heightField; }
    // Fields and pop-up read the model again.
    void tickle();

protected:
    // Return applies, Escape cancels.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setDimension(bool isWidth, int value);
    void updateAspectRatioIfNeededOfField(QLineEdit* field, QLineEdit* referencingField);
    void checkForDimensionChanges();
    void updateDimensions();
    void dimensionsChanged(std::shared_ptr<VtMediaLib::Attribute<float> const> const&);

    using DimensionObserver =
        VtRenderLib::SubObserver<CanvasResizeWindowController, VtMediaLib::Attribute<float> const>;

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<SharedValue<bool>> m_isEnabled;
    std::shared_ptr<VtMediaLib::CommandHistoryState> m_stateBeforeCanvasResize;
    std::unique_ptr<CommandCombiner> m_commandCombiner;
    std::shared_ptr<PreviewControllerStateInfo> m_stateInfo;
    QLineEdit* m_widthField = nullptr;
    QLineEdit* m_heightField = nullptr;
    QComboBox* m_dimensionsPopUp = nullptr;
    QCheckBox* m_aspectRatioButton = nullptr;
    QPushButton* m_colourButton = nullptr;
    int m_screenDimensionPlaceHolderIndex = 1;
    bool m_placeholderRemoved = false;
    std::unique_ptr<DimensionObserver> m_widthObserver;
    std::unique_ptr<DimensionObserver> m_heightObserver;
    std::shared_ptr<CanvasResizeControlRenderer> m_canvasResizeControlRenderer;
    PreviewWidget* m_rendererWidget = nullptr;
    int m_selectedIndex = 0;
    float m_aspectRatio = 1.0f;
    bool m_haveUpdatedRatio = false;
    bool m_updating = false;
};

} // namespace VtEditor
