// A project made from one movie as a user makes it: a canvas of the given size at 30 frames a second,
// the mixer that holds pictures and sound together with a picture track and a sound track, and the
// movie loaded as a source with its picture and its sound laid whole on them from time 0.
#pragma once

#include <memory>
#include <string>

namespace VtMediaLib {
class InternalProject;
}

namespace VtTest {

// Throws std::runtime_error when the movie does not load or lacks pictures or sound.
std::shared_ptr<VtMediaLib::InternalProject> projectOfMovie(std::string const& path, int width, int height);

} // namespace VtTest
