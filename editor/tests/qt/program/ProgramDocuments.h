// A project package's document as the program would read it back, for the program's tests that
// check what a save wrote; and the package the sharing roads share.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZuMediaLib {
class ZuProject;
}

namespace ProgramDocuments {

// The project of the document, its media found under the package; null when it does not read.
std::shared_ptr<ZuMediaLib::ZuProject> readPackageProject(std::filesystem::path const& document,
                                                          std::filesystem::path const& package);

// What the sharing roads' package holds: a canvas of `width` x `height`, a movie with its sound of
// `seconds` on the first two tracks (in the package's "recordings" folder, or beside the package), a
// caption clip named `captionName` over `captionTicks` with its captions (tick, text) on the third,
// and the timeline's markers (tick, title).
struct SharePackage {
    float width = 640.0f;
    float height = 480.0f;
    int seconds = 2;
    bool movieInPackage = true;
    std::string captionName = "One";
    long long captionTicks = 60;
    std::vector<std::pair<long long, std::string>> captions;
    std::vector<std::pair<long long, std::string>> markers;
};

// Writes "Road.vlproj" in the folder at 30/1 and gives its path.
std::filesystem::path writeSharePackage(std::filesystem::path const& folder, SharePackage const& shape);

// A package for the roads that move a clip from track to track: "Tracks.vlproj" at 30/1, a canvas of
// 640 x 480 and three tracks, the picture of a two-second movie on the first from the start, that of
// a one-second movie on the second from the start, and the third empty. Its path.
std::filesystem::path writeTracksPackage(std::filesystem::path const& folder);

// A way a package's project document is damaged past reading, and what its reader says of it.
struct DamagedDocument {
    std::string name;
    std::string bytes;
    // A part of the reason the editor gives; empty where the reader's words are its own business.
    std::string reason;
};
// The damaged forms of a written project document: cut short, empty, random bytes, NULs, an attribute
// the root does not take, a rate that is no number, a rate of 0/0.
std::vector<DamagedDocument> damagedDocuments(std::string const& written);

} // namespace ProgramDocuments
