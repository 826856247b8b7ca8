// Movies opened before a render graph asks for them. Opening a movie (its header read, its decoder
// started) takes a few milliseconds, and a render graph opens its clips' movies on the thread that
// builds it, which in the editor is the window's: the document's reading thread opens them ahead
// instead, and the first decoder of each file takes its movie from here, as it would have opened it.
// A movie waits detached from every thread; one whose file changed since is not handed out. The
// waiting movies are few (kMostWaiting), lie outside every cache's budget, and are closed by
// dropWaiting once the graph is built. Process-wide; any thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace VtMediaLib {
class Project;
}

namespace VtRenderLib {

class QuicktimeMovie;

class MoviesOpenedAhead {
public:
    // Movies that may wait at a time; a project of more files opens the others when asked for.
    static constexpr std::size_t kMostWaiting = 4;

    // Opens the movie at the path unless one waits for it already or kMostWaiting do. False when
    // nothing was opened; a file that cannot be opened is left to open when asked for, which then
    // fails as it always did.
    static bool open(std::string const& path);
    // Opens the files of the project's movie clips whose sources are online, in the order of its
    // mixers, tracks and clips, up to kMostWaiting. Call it where the project is used alone (the
    // thread that read it, before it is handed on).
    static void openMoviesOf(VtMediaLib::Project const& project);
    // The movie waiting for the path, attached to the calling thread; null when none waits or its
    // file changed since it was opened. A movie is taken once.
    static std::shared_ptr<QuicktimeMovie> take(std::string const& path);
    // Closes the movies nobody took.
    static void dropWaiting();
    // Movies waiting now.
    static std::size_t waiting();
};

} // namespace VtRenderLib
