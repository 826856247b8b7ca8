/*
 * Rebuilds the movies of an unfinished recording bundle on a worker thread while the calling
 * thread shows progress and serves events. recoverRecordingAtPath starts the worker and loops
 * until it reports the end; recoverOnWorker finds the movies present, passes them one by one to
 * recoverRecordingNamed and then has LumRec write the project. The threads share two atomics: the
 * worker sets m_done last, and the caller reads m_success only after the join. Nothing here calls
 * removeRecoveryFilesForRecordingAtPath, so deleting the indexes is a separate step for the
 * caller.
 */
#include "editor/core/project/RecordingRecoverer.h"

#include "editor/core/util/Localizer.h"
#include "lumrec/LumRec.h"
#include "moviewriter/QTRecovery.h"
#include "vtbase/Object.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

namespace VtEditor {

namespace fs = std::filesystem;

namespace {

std::string recoveryText(std::string const& key) {
    return Localizer::localizeString(key, "RecordingRecovery");
}

// Shows one movie's share of the whole: movie i of n at fraction f stands at (i + f) / n.
class MovieProgress : public VtRenderLib::QTRecovery::ProgressObserver {
public:
    MovieProgress(RecordingRecoveryView& view, int number, int count)
        : m_view(view), m_number(number), m_count(count) {}
    void updateProgress(double fraction) override {
        // With two movies, the second one half done stands at (1 + 0.5) / 2 * 100 = 75 percent.
        // The count is never zero, since a movie is only recovered from the loop over those found.
        m_view.setProgress((double(m_number) + fraction) / double(m_count) * 100.0);
    }

private:
    RecordingRecoveryView& m_view;
    int m_number;
    int m_count;
};

// Releases a reference-counted object when the scope ends.
struct Released {
    VtBase::Object* object;
    // Gives back the one reference taken by retain(), on the early returns too.
    ~Released() { object->release(); }
};

} // namespace

RecordingRecoverer::RecordingRecoverer(RecordingRecoveryView& view) : m_view(view) {}

bool RecordingRecoverer::recoverRecordingAtPath(std::string const& bundlePath) {
    m_done = false;
    m_view.show();
    std::string const label = recoveryText("Recovering file:");
    // The conversion posts its work to the main thread and waits for it: the main thread serves its
    // events until the worker is through.
    std::thread worker([this, bundlePath, label] { recoverOnWorker(bundlePath, label); });
    // Joining straight away would hang, with each thread waiting for the other. The end of the
    // work is noticed when the current slice of events returns, so up to about a second late.
    while (!m_done)
        m_view.serveEvents(1.0);
    worker.join();
    m_view.hide();
    if (m_success)
        return true;
    m_view.showFailure(recoveryText("Unable to recover recording"),
                       recoveryText("Veltrano is unable to recover the recording."));
    return false;
}

void RecordingRecoverer::recoverOnWorker(std::string const& bundlePath, std::string const& label) {
    try {
        // Only movies that exist count towards the progress: a bundle with just "camera.mov" has
        // it as movie 0 of 1, filling the whole range.
        std::vector<std::string> movies;
        std::error_code ignored;
        for (char const* name : {"screen.mov", "camera.mov"})
            if (fs::exists(fs::path(bundlePath) / name, ignored))
                movies.push_back(name);
        for (std::size_t i = 0; i < movies.size(); ++i) {
            m_view.setLabel(label + " " + movies[i]);
            recoverRecordingNamed(movies[i], bundlePath, int(i), int(movies.size()));
        }
        bool const hasScreen = std::find(movies.begin(), movies.end(), "screen.mov") != movies.end();
        bool const hasCamera = std::find(movies.begin(), movies.end(), "camera.mov") != movies.end();
        fs::path const bundle = fs::path(bundlePath).lexically_normal();
        // A trailing slash survives normalising and leaves an empty filename: "/rec/A/" then gives
        // the name "A" and the folder "/rec" through its parent path, the same as "/rec/A" does.
        fs::path const name = bundle.has_filename() ? bundle.filename() : bundle.parent_path().filename();
        fs::path const folder =
            bundle.has_filename() ? bundle.parent_path() : bundle.parent_path().parent_path();
        // The conversion leaves the process in the bundle's folder; the editor's relative paths keep
        // meaning what they meant.
        fs::path const workingFolder = fs::current_path(ignored);
        try {
            LumRec::createProjectXML(name.string(), folder.string(), "screen.mov", "camera.mov", hasScreen,
                                     hasCamera, false);
        } catch (...) {
            // Restored here as well before the exception goes on to the outer handler, because the
            // working folder belongs to the whole process, not to this thread.
            if (!workingFolder.empty())
                fs::current_path(workingFolder, ignored);
            throw;
        }
        if (!workingFolder.empty())
            fs::current_path(workingFolder, ignored);
    } catch (std::exception const& exception) {
        VtLog::error("Exception thrown while recovering files : ", exception.what());
        m_success = false;
    }
    // Stays the last statement, after m_success is settled: it ends the caller's loop.
    m_done = true;
}

bool RecordingRecoverer::recoverRecordingNamed(std::string const& movieName, std::string const& bundlePath,
                                               int number, int count) {
    fs::path const bundle(bundlePath);
    fs::path const movie = bundle / movieName;
    fs::path const stem = fs::path(movieName).stem();
    // For "screen.mov" the index is "screen.bif" and the output "screenRecovered.mov", all in the
    // bundle, so the rename below stays within one folder.
    fs::path const index = bundle / fs::path(movieName).replace_extension("bif");
    fs::path const output = bundle / (stem.string() + "Recovered" + fs::path(movieName).extension().string());
    MovieProgress progress(m_view, number, count);
    auto* recovery = new VtRenderLib::QTRecovery(index.string(), movie.string(), output.string(), &progress);
    recovery->retain();
    // Declared after the progress observer and therefore destroyed before it: the reference is
    // released while the observer still exists.
    Released const release{recovery};
    if (!recovery->recoverQTMovie())
        return false;
    // One rename over the unfinished movie: the bundle holds a movie of that name at every moment.
    std::error_code error;
    fs::rename(output, movie, error);
    if (error) {
        VtLog::error("Unable to put the recovered movie in place of ", movie.string(), ": ", error.message());
        return false;
    }
    return true;
}

bool RecordingRecoverer::removeRecoveryFilesForRecordingAtPath(std::string const& bundlePath) {
    std::error_code ignored;
    fs::remove(fs::path(bundlePath) / "screen.bif", ignored);
    fs::remove(fs::path(bundlePath) / "camera.bif", ignored);
    return true;
}

} // namespace VtEditor
