// Where one recording's files go: the bundle folder (the output folder followed by the bundle name,
// both kept in folder form) and the screen and camera movies in it. The facade creates the folder
// before the capture engine writes into it and removes the outputs after an abort. Used on the
// facade's thread.
#pragma once

#include "krystreamdata/RecordingFiles.h"
#include "recorderlib/String.h"

#include <string>

namespace RecorderLib {

class RecorderSettings;

class RecordingBundle {
public:
    static constexpr char const* ScreenFileName = KryStreamData::RecordingFiles::ScreenMovie;
    static constexpr char const* CameraFileName = KryStreamData::RecordingFiles::CameraMovie;
    static constexpr char const* ProjectFileName = KryStreamData::RecordingFiles::Project;

    // Without settings every path is empty.
    explicit RecordingBundle(RecorderSettings const* settings) : m_settings(settings) {}

    string folder() const;
    // The folder followed by the file name.
    string filePath(string const& fileName) const;

    // Creates the folder and every missing parent with permissions 0777 (less the umask); false
    // when it cannot be made, cannot be written into or the path is empty, with why in `why`.
    bool create(std::string* why = nullptr) const;
    // Removes each of the two movies and then the folder with everything in it, where they exist.
    void removeOutputs(string const& screenFilePath, string const& cameraFilePath) const;

private:
    RecorderSettings const* m_settings;
};

} // namespace RecorderLib
