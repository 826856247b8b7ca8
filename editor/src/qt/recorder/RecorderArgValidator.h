// The last check of a recorder argument list before the launch: recording system audio together with
// a device argument that names the loop-back device would record the same sound twice, and system
// audio cannot be recorded while the loop-back device is the default output. Main thread (it may run
// the default-output alert).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace VtEditor {

class RecorderArgValidator {
public:
    // Nothing: launch. A text: show it ("Recorder Settings Warning") and do not launch. An empty
    // text: do not launch; the user has seen the default-output alert already.
    static std::optional<QString> validate(QStringList const& arguments);

    // Whether a device argument (the microphone's or the camera's name, attached, after "=" or as the
    // next argument) names the loop-back device. Only device names count: a folder or bundle that
    // happens to be called "Soundflower" does not.
    static bool namesLoopBackDevice(QStringList const& arguments);
};

} // namespace VtEditor
