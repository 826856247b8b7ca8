// The clips of a project that a movie would show with nothing drawn although no file of theirs was
// reported: a source left offline, or a recording whose own screen movie or sound is not where the
// render opens it. Either would come out black (and silent) without a word; the exporter names each
// clip with its file and refuses the project, or renders them offline when asked to. Main thread, while
// the project is read.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace VtMediaLib {
class Project;
class Source;
} // namespace VtMediaLib

namespace VtExporter {

class CLParser;

// A source that gives its clips no picture, with the file it lacks.
struct LackingSource {
    std::shared_ptr<VtMediaLib::Source const> source;
    std::string file;
};

// The online recordings of the project one of whose own files is not there, or was found unreadable
// while the project was read, with that file as the render opens it.
std::vector<LackingSource> incompleteRecordings(VtMediaLib::Project const& project, CLParser const& parser);

// The project's sources left offline, each with its file.
std::vector<LackingSource> offlineSources(VtMediaLib::Project const& project);

// One line for each clip of the timeline made from one of the sources: its name, where it starts and
// the file its source lacks ("the clip "take" at 1.50 s has no picture: /a/take.vlrec/screen.mov is
// missing").
std::vector<std::string> clipsWithoutPictures(VtMediaLib::Project const& project,
                                              std::vector<LackingSource> const& sources);

// What the exporter does with them once the project is read: each such clip is named on `out`, as an
// error that refuses the project (false) unless offline media are allowed; then the incomplete
// recordings are left offline, nothing drawn and silent, as a missing movie is.
bool settleClipsWithoutPictures(VtMediaLib::Project& project, CLParser const& parser, bool offlineAllowed,
                                std::ostream& out);

} // namespace VtExporter
