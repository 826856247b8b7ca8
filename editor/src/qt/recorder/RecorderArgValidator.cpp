/*
 * Decides from the argument list and the current default output whether a recording may launch.
 * The list is scanned for the system audio option first, and without it nothing else is checked.
 * With it, a device argument naming the loop-back device is refused with a text, and only then is
 * the default output looked at, which may run an alert.
 */
#include "editor/qt/recorder/RecorderArgValidator.h"

#include "editor/qt/recorder/RecorderAlert.h"
#include "editor/qt/recorder/Soundflower.h"

#include <array>

namespace VtEditor {

namespace {

// The recorder's device options: the short forms take their value attached or as the next
// argument, the long forms after "=" or as the next argument.
constexpr std::array<char const*, 2> kShortDeviceOptions = {"-a", "-v"};
constexpr std::array<char const*, 2> kLongDeviceOptions = {"--audioDeviceName", "--videoDeviceName"};

// The device name an argument carries; `takesNext` when the name is the next argument.
std::optional<QString> deviceValue(QString const& argument, bool* takesNext) {
    *takesNext = false;
    for (char const* option : kLongDeviceOptions) {
        QString const name = QString::fromLatin1(option);
        if (argument == name) {
            *takesNext = true;
            return std::nullopt;
        }
        // Including "=" in the match keeps a longer option that merely begins with this name from
        // being taken for it.
        if (argument.startsWith(name + QLatin1Char('=')))
            return argument.mid(name.size() + 1);
    }
    if (argument.startsWith(QStringLiteral("--")))
        return std::nullopt;
    for (char const* option : kShortDeviceOptions) {
        QString const name = QString::fromLatin1(option);
        if (argument == name) {
            *takesNext = true;
            return std::nullopt;
        }
        // The exact form was handled above, so something follows the two letters here: "-aMic"
        // gives "Mic".
        if (argument.startsWith(name))
            return argument.mid(name.size());
    }
    return std::nullopt;
}

} // namespace

bool RecorderArgValidator::namesLoopBackDevice(QStringList const& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        bool takesNext = false;
        std::optional<QString> value = deviceValue(arguments[i], &takesNext);
        // Advancing i consumes the value, so it is not read again as an option: in "-a", "-v",
        // "Soundflower" the "-v" is the name given to "-a", and the last argument counts as no
        // device. An option at the end of the list has no value and is passed over.
        if (takesNext && i + 1 < arguments.size())
            value = arguments[++i];
        if (value && Soundflower::isLoopBackName(*value))
            return true;
    }
    return false;
}

std::optional<QString> RecorderArgValidator::validate(QStringList const& arguments) {
    bool systemAudio = false;
    for (QString const& argument : arguments)
        systemAudio = systemAudio || argument.contains(QStringLiteral("--systemAudio"));
    if (systemAudio && namesLoopBackDevice(arguments))
        return recorderText(
            "Recording System Audio and Soundflower at the same time will result in duplicate "
            "tracks.",
            "RecorderArgValidator");
    if (!systemAudio || !Soundflower::isDefaultOutputDevice())
        return std::nullopt;
    Soundflower::runSoundflowerDefaultOutputDeviceAlert();
    // The default output is asked for again, since it may have changed while the alert ran. If it
    // is still the loop-back device, the empty text blocks the launch, which a nullopt would
    // allow.
    if (Soundflower::isDefaultOutputDevice())
        return QString();
    return std::nullopt;
}

} // namespace VtEditor
