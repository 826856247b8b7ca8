/*
 * Keeps a process-wide table from key to theme and a list of the widgets that follow a key.
 * Registering a theme replaces the key's entry and pushes the new palette to the listed widgets;
 * useThemeKey gives a widget the palette of the moment and lists it for later pushes. The table
 * holds plain pointers to the two themes, which are function-local statics.
 */
#include "editor/qt/properties/PropertiesTheme.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace VtEditor {

QString const PropertiesTheme::valueKey = "PropertiesTheme";
QString const PropertiesTheme::labelKey = "PropertiesLabelTheme";

namespace {

// Built at the first call, so the table exists however early it is asked for.
QHash<QString, PropertiesTheme const*>& registry() {
    static QHash<QString, PropertiesTheme const*> themes;
    return themes;
}

PropertiesTheme const& normalTheme() {
    static PropertiesTheme const theme;
    return theme;
}

PropertiesThemeGlobal const& globalTheme() {
    static PropertiesThemeGlobal const theme;
    return theme;
}

} // namespace

// The widgets that name a key, told at every registration under it.
std::vector<std::pair<QPointer<QWidget>, QString>>& themedWidgets() {
    static std::vector<std::pair<QPointer<QWidget>, QString>> widgets;
    return widgets;
}

void PropertiesTheme::registerUnder(PropertiesTheme const* theme, QString const& key) {
    // Every panel registers the theme of the moment as it is made: the widgets already have the
    // palette of a theme registered again.
    if (registry().value(key) == theme)
        return;
    registry()[key] = theme;
    // Destroyed widgets read as null and are dropped here, before the push, so the loop below can
    // use every entry without a test.
    auto& widgets = themedWidgets();
    widgets.erase(
        std::remove_if(widgets.begin(), widgets.end(), [](auto const& entry) { return !entry.first; }),
        widgets.end());
    QPalette const palette = theme->palette();
    for (auto const& [widget, named] : widgets) {
        if (named == key)
            widget->setPalette(palette);
    }
}

void PropertiesTheme::registerTheme() {
    registerUnder(&normalTheme(), valueKey);
    registerUnder(&normalTheme(), labelKey);
}

void PropertiesThemeGlobal::registerTheme() {
    registerUnder(&globalTheme(), valueKey);
}

// An unknown key gives the normal theme, so the result can be used without a null test.
PropertiesTheme const* PropertiesTheme::themeForKey(QString const& key) {
    auto const found = registry().constFind(key);
    return found == registry().constEnd() ? &normalTheme() : found.value();
}

QPalette PropertiesTheme::paletteForKey(QString const& key) {
    return themeForKey(key)->palette();
}

QPalette PropertiesTheme::palette() const {
    QPalette palette;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        bool const active = group == QPalette::Active;
        palette.setColor(group, QPalette::Text, textColor());
        palette.setColor(group, QPalette::WindowText, textColor());
        palette.setColor(group, QPalette::ButtonText, textColor());
        // The global theme's fill is the same red as its text; as a background it would hide the
        // text, so the normal grey stands in.
        palette.setColor(group, QPalette::Base, textFillColor() == Qt::red ? grey(42) : textFillColor());
        palette.setColor(group, QPalette::Window, grey(31));
        palette.setColor(group, QPalette::Button, normalGradientTop());
        palette.setColor(group, QPalette::Highlight, selectionHighlightColor(active));
        palette.setColor(group, QPalette::HighlightedText, selectedTextColor(active));
        palette.setColor(group, QPalette::Dark, strokeColor());
        palette.setColor(group, QPalette::Mid, sliderTrackColor());
    }
    // The loop sets the active and inactive groups only. Disabled text has a fixed dimmer grey, so
    // it does not turn red under the global theme.
    palette.setColor(QPalette::Disabled, QPalette::Text, grey(96));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, grey(96));
    palette.setColor(QPalette::Disabled, QPalette::Base, grey(42));
    return palette;
}

void PropertiesTheme::useThemeKey(QWidget* widget, QString const& key) {
    widget->setPalette(paletteForKey(key));
    themedWidgets().emplace_back(widget, key);
}

} // namespace VtEditor
