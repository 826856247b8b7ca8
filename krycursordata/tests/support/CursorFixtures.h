// Cursor files for the tests of the programs that read recordings.
#pragma once

#include <string>

namespace KryCursorDataTest {

// The side of the cursor writeRedCursorFile writes; its hot spot is in the middle.
constexpr int kRedCursorSide = 12;

// A cursor file as the recorder writes it: one opaque red square cursor image, shown from the start of
// the recording. Throws std::runtime_error when the file cannot be written.
void writeRedCursorFile(std::string const& path);

} // namespace KryCursorDataTest
