// "unseeninput.txt": what a recording's desktop kept from the recorder, so that whoever opens the
// recording can say why a stream is empty rather than leave the user guessing. A Wayland desktop lets no
// ordinary program see the clicks, the keys or the front window. Plain text: "display wayland", then one
// "unseen <kind>" line for each kind (clicks, keys, frontmost); a reader skips the lines it does not
// know. A recording that saw everything has no such file. Any thread.
#pragma once

#include <optional>
#include <string>

namespace KryStreamData {

struct UnseenInput {
    // The display server the recording was made on ("wayland").
    std::string display;
    bool clicks = false;
    bool keys = false;
    bool frontmost = false;
    bool operator==(UnseenInput const&) const = default;
};

// What a Wayland desktop keeps from every program.
UnseenInput unseenOnWayland();

// False when the file cannot be created or written whole.
bool writeUnseenInputFile(std::string const& path, UnseenInput const& unseen);

// Nothing when the file is not there.
std::optional<UnseenInput> readUnseenInputFile(std::string const& path);

} // namespace KryStreamData
