// The region selection's choices kept in the host application's user defaults (QSettings of the
// application): "shouldShowMagnifier" (true), "shouldShowHelp" (false), "shouldShowVideoHelp" (true),
// "shouldShowSizeGuide" (true); the values in brackets are what a key reads before it was ever
// written. Also "DisplayDebugMode", the layout of the selection windows (absent: 0). Main thread.
#pragma once

#include <QString>
#include <optional>

namespace Zonepicker {

class SelectionDefaults {
public:
    static inline QString const showMagnifier = QStringLiteral("shouldShowMagnifier");
    static inline QString const showHelp = QStringLiteral("shouldShowHelp");
    static inline QString const showVideoHelp = QStringLiteral("shouldShowVideoHelp");
    static inline QString const showSizeGuide = QStringLiteral("shouldShowSizeGuide");
    static inline QString const displayDebugMode = QStringLiteral("DisplayDebugMode");

    static bool boolForKey(QString const& key);
    static void setBoolForKey(QString const& key, bool value);
    // The number under the key, none when it is absent or holds anything else.
    static std::optional<int> integerForKey(QString const& key);
    static void removeKey(QString const& key);
};

} // namespace Zonepicker
