// The options dialog of the MP4 export method: H.264 quality, frame rate, key-frame rate, sound on or
// off, the image size and how the project's picture is fitted into a size of another shape. A
// stored settings dictionary ("MCExporterSettings", "CommonSettings", "UISettings") becomes the
// dialog's values and the values a new dictionary. Modal; main thread only.
#pragma once

#include <QDialog>
#include <QSize>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;
class QSpinBox;

namespace VtEditor {

class MainConceptWindowController : public QDialog {
public:
    // The other platform's modal responses.
    static constexpr int kStopResponse = -1000;
    static constexpr int kAbortResponse = -1001;

    MainConceptWindowController(QString const& nibName, QSizeF projectDimensions, QWidget* parent = nullptr);

    // Loads the settings, centres the dialog and runs it; kStopResponse after OK.
    int runModalWithSettings(QVariantMap const& settings);
    void loadSettings(QVariantMap const& settings);
    QVariantMap settings() const;

    void okClicked();
    void cancelClicked();

    // --- the values -------------------------------------------------------------------------------
    static QStringList const& frameRateStrings();
    static QStringList const& imageSizeStrings();
    static QStringList const& preserveAspectRatioStrings();

    QString frameRateString() const;
    int frameRate() const;
    static QString stringFromFrameRate(int rate);
    int keyFrameRate() const;
    int quality() const;
    bool encodeAudio() const;
    QString imageSizeString() const;
    QString preserveAspectRatioString() const;
    bool preserveAspectRatio() const;
    int customWidth() const;
    int customHeight() const;

    // Two whole numbers, each after whatever precedes its first digit ("640 x 480 VGA": 640 x 480).
    static std::optional<QSize> sizeFromString(QString const& text);
    bool currentImageSizeSelected() const;
    bool customImageSizeSelected() const;
    bool fitWithinSize() const;
    // The project's size scaled by the smaller of the two ratios so that it fits the chosen size.
    QSizeF calcFitWithinSizeDimensions(QSizeF chosen) const;
    QSizeF dimensions() const;
    // 0: none (or the fitting is already in the size), 1 letterbox, 2 crop.
    int scaleMethod() const;
    void updateImageDimensionsPopupButtonWithSize(QSize size, QVariantMap const& uiSettings);
    void updateAspectRatioPopupButton(int scaleMethod);
    bool hideCustomImageSizeControls() const { return !customImageSizeSelected(); }

    // The widgets, by which tests reach them.
    QSlider* qualitySlider() const { return m_quality; }
    QComboBox* frameRatePopUp() const { return m_frameRate; }
    QSpinBox* keyFrameRateField() const { return m_keyFrameRate; }
    QCheckBox* encodeAudioBox() const { return m_encodeAudio; }
    QComboBox* imageSizePopUp() const { return m_imageSize; }
    QLineEdit* customWidthField() const { return m_customWidth; }
    QLineEdit* customHeightField() const { return m_customHeight; }
    QCheckBox* preserveAspectRatioBox() const { return m_preserveAspectRatio; }
    QComboBox* aspectRatioPopUp() const { return m_aspectRatio; }

    // Commits the field being edited: the focus leaves it and comes back.
    bool endEditing();

private:
    void selectImageSize(QString const& text);
    void updateControls();

    QSizeF m_projectDimensions;
    QSlider* m_quality;
    QComboBox* m_frameRate;
    QSpinBox* m_keyFrameRate;
    QCheckBox* m_encodeAudio;
    QComboBox* m_imageSize;
    QLineEdit* m_customWidth;
    QLineEdit* m_customHeight;
    QCheckBox* m_preserveAspectRatio;
    QComboBox* m_aspectRatio;
    // The custom size as the fields last committed it.
    int m_customWidthValue = 0;
    int m_customHeightValue = 0;
};

} // namespace VtEditor
