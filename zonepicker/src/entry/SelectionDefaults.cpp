/*
 * Keeps the selection's choices in the application's settings, opening a QSettings for each call
 * and holding no state here.
 */
#include "zonepicker/entry/SelectionDefaults.h"

#include <QSettings>

namespace Zonepicker {

namespace {

// Any key but showHelp, even an unknown one, reads as true until written.
bool registeredValue(QString const& key) {
    return key != SelectionDefaults::showHelp;
}

} // namespace

bool SelectionDefaults::boolForKey(QString const& key) {
    QSettings settings;
    QVariant const value = settings.value(key);
    if (!value.isValid())
        return registeredValue(key);
    return value.toBool();
}

void SelectionDefaults::setBoolForKey(QString const& key, bool value) {
    QSettings settings;
    settings.setValue(key, value);
}

std::optional<int> SelectionDefaults::integerForKey(QString const& key) {
    QSettings settings;
    QVariant const value = settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    bool number = false;
    // Parsing the text form accepts numbers stored as strings: "12" gives 12, "abc" gives none.
    int const found = value.toString().toInt(&number);
    return number ? std::optional<int>(found) : std::nullopt;
}

void SelectionDefaults::removeKey(QString const& key) {
    QSettings settings;
    settings.remove(key);
}

} // namespace Zonepicker
