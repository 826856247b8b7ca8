// The editor's defaults file as the program's tests prepare and read it, through Qt's own settings
// (a list of unfinished recordings is a map, which the file holds in Qt's form). Kept apart from the
// tests that read the X server's screen: the X headers' macros clash with Qt's.
#pragma once

#include <filesystem>
#include <string>

namespace ProgramDefaults {

// Enters the bundle in the defaults' list of unfinished recordings, as a recording's start does.
void addUnfinishedRecording(std::filesystem::path const& defaultsFile, std::filesystem::path const& bundle);
bool hasUnfinishedRecordings(std::filesystem::path const& defaultsFile);
// A start without documents opens an untitled project (not the recorder's window) unless the
// defaults already say what a start opens.
void startWithUntitledProjectUnlessSet(std::filesystem::path const& defaultsFile);
// Writes the desktop's shared list of recent files (recently-used.xbel) with a text file and the
// project in it, as another program writes it: the editor's recent projects are the project.
void writeSharedRecentList(std::filesystem::path const& file, std::filesystem::path const& project);
// Stores one text default under the key, as the editor's own defaults hold texts.
void setText(std::filesystem::path const& defaultsFile, std::string const& key, std::string const& value);
// Makes the recorder window's next recording one of a recent region: the rectangle of the first
// screen (1920 x 1080 points unless given), its top-left corner at (x, y) from the screen's top left.
void setRecentRegion(std::filesystem::path const& defaultsFile, int x, int y, int width, int height,
                     int screenWidth = 1920, int screenHeight = 1080);

} // namespace ProgramDefaults
