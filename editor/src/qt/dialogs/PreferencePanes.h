// The application's four preference panes (General, Recording, Timeline, Canvas) and the repair of a
// number a bound field refused. Each control is bound to one application default: it shows the
// stored value when the pane is made and stores the user's change at once (a text field when its
// editing ends). A number field carries a number formatter with its limits; a number outside them,
// or text that is no number, is repaired by TextFieldControlUtil and the repaired value is kept.
// The panes are owned by the preferences window's controller; main thread only.
#pragma once

#include "editor/qt/dialogs/Ostra_PrefsController.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace VtEditor {
class ColorSwatchGrid;
}

namespace VtEditor {

// The limits of a bound number field; a limit left out counts as 0.
struct NumberFieldFormatter {
    std::optional<double> minimum;
    std::optional<double> maximum;
    int decimals = 0;
};

class TextFieldControlUtil {
public:
    // The field's text was refused: a number above the maximum shows the maximum, one below the
    // minimum the minimum, anything else the stored value again (with a beep). False when the field's
    // formatter is no number formatter; a field without any formatter is a fault of the pane.
    static bool handleControlWithString(QLineEdit* control, QString const& text);
    static void updateControlWithPreviousBoundValue(QLineEdit* control);

    // Binds the field to the default under "values.<key>" with the formatter.
    static void bindNumberField(QLineEdit* field, QString const& key, NumberFieldFormatter formatter);
    static std::optional<NumberFieldFormatter> numberFormatter(QLineEdit const* field);
    static QString boundKey(QWidget const* control);
};

// The panes' common part: the view made on first use from its builder.
class ApplicationPreferencePane : public PreferencePane {
public:
    ~ApplicationPreferencePane() override;
    QWidget* paneView() override;
    QString paneName() const override;
    QIcon paneIcon() const override;
    QString paneToolTip() const override;
    bool allowsHorizontalResizing() const override { return false; }
    bool allowsVerticalResizing() const override { return false; }

    QWidget* prefsView() const { return m_prefsView.get(); }

protected:
    ApplicationPreferencePane(char const* name, char const* iconName, char const* toolTip,
                              char const* viewName);
    virtual void buildView(QWidget& view) = 0;

private:
    char const* m_name;
    char const* m_iconName;
    char const* m_toolTip;
    char const* m_viewName;
    std::unique_ptr<QWidget> m_prefsView;
};

class GeneralPrefController : public ApplicationPreferencePane {
public:
    GeneralPrefController();
    // The pane's swatch grid, in the mode that edits the stored swatch colours; null until the
    // pane's view is made.
    ColorSwatchGrid* colorGrid() const { return m_colorGrid; }

protected:
    void buildView(QWidget& view) override;

private:
    ColorSwatchGrid* m_colorGrid = nullptr;
};

class RecordingsPrefController : public ApplicationPreferencePane {
public:
    // The choice of the recordings folder (the application object's), and the refresh of the
    // status-bar menu; either may be unset.
    RecordingsPrefController(std::function<void()> chooseRecordingsPath,
                             std::function<void()> updateStatusMenuState);

    QLineEdit* recordingNamePrefix() const { return m_recordingNamePrefix; }
    QComboBox* frameRatePopUp() const { return m_frameRatePopUp; }
    // Selects the frame rate stored; a rate that is no item's keeps the selection.
    void initializeFrameRatePopup();
    void frameRateChanged();
    void menuStatusChanged();

protected:
    void buildView(QWidget& view) override;

private:
    std::function<void()> m_chooseRecordingsPath;
    std::function<void()> m_updateStatusMenuState;
    QLineEdit* m_recordingNamePrefix = nullptr;
    QComboBox* m_frameRatePopUp = nullptr;
};

class TimelinePrefController : public ApplicationPreferencePane {
public:
    TimelinePrefController();

protected:
    void buildView(QWidget& view) override;
};

class CanvasPrefController : public ApplicationPreferencePane {
public:
    CanvasPrefController();

protected:
    void buildView(QWidget& view) override;
};

// The percentages of the canvas pane's combo box: 25, 50, 75 and 100.
class CanvasScaleByPercentagePrefDataSource {
public:
    static int numberOfItemsInComboBox() { return 4; }
    static int objectValueForItemAtIndex(int index) { return 25 * (index + 1); }
};

} // namespace VtEditor
