// The statistics loader of recording bundles: a folder with the extension "vlrec" that the recorder
// fills with its movies, sound files, side data files and a "project.xml" laying them out. The loader
// reads that document and reports one track per clip of it: the movies as video tracks (a screen
// movie with the recording's side files) and the sound clips as audio tracks. Made once at start-up
// and registered with MediaFileStats::addStatsLoader; it keeps no state between calls.
#pragma once

#include "medialib/clipbin/StatsLoader.h"

#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {

class ChangedFileHandler;
class MissingFileHandler;

class LumrecStatsLoader : public StatsLoader {
public:
    LumrecStatsLoader();
    LumrecStatsLoader(LumrecStatsLoader const&) = delete;
    LumrecStatsLoader& operator=(LumrecStatsLoader const&) = delete;
    ~LumrecStatsLoader() override;

    // A directory holding "project.xml"; any failure on the way answers false.
    bool canOpenFile(std::string const& path) override;
    // Throws IOException when the path is no bundle, and lets the project reader's errors and the
    // refusal of still-image clips (VtMediaLibException) through.
    void loadStats(std::string const& path, MediaFileStats* stats) override;

    // Asked for a member of a bundle (its movie, a sound file) that is missing or cannot be read, with
    // the member's path inside the bundle; its answer is taken as a document's reader takes it. Unset,
    // a missing member ends the read, naming it. The caller keeps the handler while bundles load.
    void setMissingFileHandler(MissingFileHandler* handler) { m_missingFileHandler = handler; }

    static bool validScreenVideoFilename(std::string const& name);
    static bool validCameraVideoFilename(std::string const& name);
    static bool validMicrophoneAudioFilename(std::string const& name);
    static bool validSystemAudioFilename(std::string const& name);
    static std::vector<std::string> const& validSystemAudioFilenames();
    static std::string lumrecExtension();
    // The screen movie's name in a bundle the recorder makes.
    static std::string screenMovieFilename();

private:
    std::unique_ptr<ChangedFileHandler> m_changedFileHandler;
    MissingFileHandler* m_missingFileHandler = nullptr;
};

} // namespace VtMediaLib
