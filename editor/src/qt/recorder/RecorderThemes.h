// The colours of the recorder's dark heads-up controls: a gradient theme (text colour, stroke colour,
// the normal gradient with a hard edge across its middle, an overall alpha) and the three themes of
// the recorder control, registered by key with the theme manager the controls look their colours up
// in. A theme turns into the style sheet its controls are drawn with. Main thread only.
#pragma once

#include <QColor>
#include <QGradientStops>
#include <QString>
#include <map>
#include <memory>

class QWidget;

namespace VtEditor {

class GradientTheme {
public:
    virtual ~GradientTheme() = default;
    virtual QColor textColor() const { return QColor(255, 255, 255); }
    virtual QColor strokeColor() const { return QColor(255, 255, 255, 64); }
    // Stops of the normal state's gradient, top to bottom; they take the theme's alpha.
    virtual QGradientStops normalGradient() const;
    virtual double alphaValue() const { return 1.0; }
    // A slider's track and its outline when the slider is off.
    virtual QColor sliderTrackColor() const { return QColor(38, 38, 38, 230); }
    virtual QColor disabledSliderTrackColor() const { return QColor(38, 38, 38, 128); }
    virtual QColor disabledStrokeColor() const { return QColor(255, 255, 255, 32); }

    // The style sheet of buttons, check boxes and fields drawn in this theme.
    QString styleSheet() const;
    void apply(QWidget* widget) const;

protected:
    // Four stops: two colours meeting at 0.5 without a blend.
    QGradientStops hardEdgeStops(QColor top, QColor upperMiddle, QColor lowerMiddle, QColor bottom) const;
};

class SoundInputTheme : public GradientTheme {
public:
    QColor textColor() const override { return QColor(204, 204, 204); }
    QColor strokeColor() const override { return QColor(85, 85, 85); }
    QGradientStops normalGradient() const override;
};

class PauseTheme : public GradientTheme {
public:
    QColor strokeColor() const override { return QColor(85, 85, 85); }
    QGradientStops normalGradient() const override;
};

class BlueTheme : public PauseTheme {
public:
    QColor strokeColor() const override { return QColor(36, 83, 231); }
    QGradientStops normalGradient() const override;
};

// The themes by key.
class ThemeManager {
public:
    static ThemeManager& defaultManager();
    void setTheme(std::unique_ptr<GradientTheme> theme, QString const& key);
    GradientTheme const* themeForKey(QString const& key) const;

private:
    std::map<QString, std::unique_ptr<GradientTheme>> m_themes;
};

} // namespace VtEditor
