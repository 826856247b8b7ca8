/*
 * Builds the recorder's gradients and turns them into style sheets. styleSheet asks the virtual
 * colour methods and normalGradient, so a theme changes its look by overriding those, and
 * hardEdgeStops gives all four stops the theme's alpha. ThemeManager owns the themes registered
 * with it and hands out plain pointers to them.
 */
#include "editor/qt/recorder/RecorderThemes.h"

#include <QWidget>

namespace VtEditor {

namespace {

QString rgba(QColor const& colour) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

QColor grey(int level) {
    return QColor(level, level, level);
}

} // namespace

QGradientStops GradientTheme::hardEdgeStops(QColor top, QColor upperMiddle, QColor lowerMiddle,
                                            QColor bottom) const {
    // Adding 0.5 rounds to the nearest step instead of cutting off: an alpha of 0.5 gives 127.5 +
    // 0.5 = 128.
    int const alpha = int(alphaValue() * 255.0 + 0.5);
    for (QColor* colour : {&top, &upperMiddle, &lowerMiddle, &bottom})
        colour->setAlpha(alpha);
    // The lower colour starts the smallest step after the upper one ends: a hard edge.
    return {{0.0, top}, {0.5, upperMiddle}, {0.5001, lowerMiddle}, {1.0, bottom}};
}

QGradientStops GradientTheme::normalGradient() const {
    return hardEdgeStops(grey(80), grey(60), grey(50), grey(30));
}

QString GradientTheme::styleSheet() const {
    QString stops;
    // Each stop brings its own leading comma, because the list is put straight after y2:1 in the
    // gradient's text.
    for (auto const& [position, colour] : normalGradient())
        stops += QStringLiteral(", stop:%1 %2").arg(position).arg(rgba(colour));
    QString const gradient = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1%1)").arg(stops);
    return QStringLiteral("QPushButton, QCheckBox, QLineEdit, QComboBox { color: %1; border: 1px solid %2; "
                          "background: %3; }")
        .arg(rgba(textColor()), rgba(strokeColor()), gradient);
}

void GradientTheme::apply(QWidget* widget) const {
    widget->setStyleSheet(styleSheet());
}

QGradientStops SoundInputTheme::normalGradient() const {
    return hardEdgeStops(grey(101), grey(84), grey(73), grey(60));
}

QGradientStops PauseTheme::normalGradient() const {
    return hardEdgeStops(grey(101), grey(84), grey(73), grey(60));
}

QGradientStops BlueTheme::normalGradient() const {
    return hardEdgeStops(QColor(80, 124, 253), QColor(45, 78, 226), QColor(29, 62, 237), QColor(5, 30, 200));
}

ThemeManager& ThemeManager::defaultManager() {
    static ThemeManager manager;
    return manager;
}

// Registering a key again destroys the theme it had, so a pointer from themeForKey is good only
// until then.
void ThemeManager::setTheme(std::unique_ptr<GradientTheme> theme, QString const& key) {
    m_themes[key] = std::move(theme);
}

// An unknown key gives null.
GradientTheme const* ThemeManager::themeForKey(QString const& key) const {
    auto const found = m_themes.find(key);
    return found == m_themes.end() ? nullptr : found->second.get();
}

} // namespace VtEditor
