// The recorder error file: one XML property list, "recorderError.txt" in a temporary folder of this
// user's alone, that tells the editor after exit code 31 what went wrong ("errorCode",
// "localizedError", "localizedRecovery"). Each writer replaces the whole file; the editor reads and
// deletes it. Callable from any thread; concurrent writers leave one complete file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace VtRecorder {

class RecorderErrorFile {
public:
    static constexpr char const* kFileName = "recorderError.txt";

    // The file in $TMPDIR when that is a folder of this user's that nobody else may enter (the editor
    // starts the recorder with its private temporary folder there); else in the user's private folder
    // ($XDG_RUNTIME_DIR/veltrano, or a folder of this user's own under $TMPDIR or /tmp), so that no other
    // login can prepare or take the name. Empty, logged, when no such folder can be had.
    static std::string path();

    // The cases the recorder process itself writes.
    static void writeDiskFullWhileRecording();
    static void writeDiskFullBeforeRecording();
    // `errorText` is the facade's error text, a byte string (UTF-8 as a rule).
    static void writeFolderNotCreated(std::string const& errorText);
    static void writeRecordingDataMissing(std::string const& errorText);
    // The desktop did not share its screen (a Wayland session's portal): `why` says how it refused,
    // "the choice was cancelled" when the user cancelled its dialog.
    static void writeScreenNotShared(std::string const& why);
    // A recording kept nothing: `why` says what it lacked and what the user can do.
    static void writeNothingRecorded(std::string const& why);
    // The connection to the X display was lost while the recorder ran.
    static void writeDisplayLost();

    // Writes the dictionary: "errorCode" only when given. The texts are English keys already looked
    // up for a translation (this platform installs none). A file that cannot be written is logged;
    // the recorder's exit code says the rest.
    static void write(std::optional<std::int64_t> errorCode, std::string const& localizedError,
                      std::string const& localizedRecovery);

    // The bytes as text: valid UTF-8 stays as it is, any other byte is read as Latin-1, so every
    // error text reaches the editor.
    static std::string textFromBytes(std::string const& bytes);
};

} // namespace VtRecorder
