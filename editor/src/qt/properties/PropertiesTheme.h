// The inspector's two themes. Its controls look their colours up by a key when they draw: the normal
// theme is registered under "PropertiesTheme" and "PropertiesLabelTheme"; while global edit mode is on
// the panels register `PropertiesThemeGlobal` (red text) under "PropertiesTheme" only, so every value
// turns red and the labels keep the normal colours. Here a theme is a palette per key; a control that
// names a key takes the palette registered now and again at every later registration. Main thread.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QWidget;

namespace VtEditor {

class PropertiesTheme {
public:
    virtual ~PropertiesTheme() = default;

    static QString const valueKey;
    static QString const labelKey;

    // The shared instance, made on first use, registered under both keys.
    static void registerTheme();
    // The palette registered under the key (the normal theme's before any registration).
    static QPalette paletteForKey(QString const& key);
    // Gives the widget the key's palette now and at every registration under the key.
    static void useThemeKey(QWidget* widget, QString const& key);
    // The instance registered under the key now.
    static PropertiesTheme const* themeForKey(QString const& key);

    // The control set's theme values.
    virtual QColor checkMarkColor() const { return grey(192); }
    virtual QColor sliderTrackColor() const { return grey(51); }
    virtual QColor textFillColor() const { return grey(42); }
    virtual QColor selectedTextColor(bool activeWindow) const { return grey(activeWindow ? 64 : 34); }
    virtual QColor selectionHighlightColor(bool activeWindow) const { return grey(activeWindow ? 209 : 129); }
    virtual QColor textColor() const { return grey(192); }
    virtual QColor strokeColor() const { return grey(25); }
    // The normal gradient's stops: a hard step at the middle.
    QColor normalGradientTop() const { return grey(101); }
    QColor normalGradientBottom() const { return grey(60); }

    QPalette palette() const;

protected:
    static QColor grey(int value) { return QColor(value, value, value); }
    static void registerUnder(PropertiesTheme const* theme, QString const& key);
};

// The global-edit theme: the text colours are pure red.
class PropertiesThemeGlobal : public PropertiesTheme {
public:
    static void registerTheme();

    QColor textFillColor() const override { return Qt::red; }
    QColor selectedTextColor(bool) const override { return Qt::red; }
    QColor textColor() const override { return Qt::red; }
};

} // namespace VtEditor
