// One conversion of a recording bundle into its "project.xml": it carries the bundle's names and
// flags to the main thread and builds the project there with the model's own commands (nothing here
// writes XML by hand). Made and used by createProjectXML, one per conversion; the conversion runs on
// the main thread, changes the process's current directory on the way and leaves it at the folder
// that holds the bundle.
#pragma once

#include <memory>
#include <string>

namespace VtMediaLib {
class Source;
template <class T> class Rect;
} // namespace VtMediaLib

namespace LumRec {

class MainThreadProjectXMLCreator {
public:
    MainThreadProjectXMLCreator();
    ~MainThreadProjectXMLCreator();
    MainThreadProjectXMLCreator(MainThreadProjectXMLCreator const&) = delete;
    MainThreadProjectXMLCreator& operator=(MainThreadProjectXMLCreator const&) = delete;

    // Stores the arguments, clears the error and converts.
    void createProjectXMLWithLumrecName(std::string lumrecName, std::string path, std::string screenName,
                                        std::string cameraName, bool hasScreenFile, bool hasCameraMovFile,
                                        bool shouldBundleCameraAndMic);
    // The conversion, on the main thread: from another thread it waits until the main thread has
    // run it, and an error it met there is thrown here.
    void createProjectXML();
    // Empty, or the warning that part of the recording is missing.
    std::string const& error() const { return m_error; }

    // The file `fileName` of the bundle `lumrecName` in the folder `path`.
    static std::string makeNSStringLumrecPath(std::string const& path, std::string const& lumrecName,
                                              std::string const& fileName);
    // Widens `rect` to hold every track rectangle of the source's file.
    static void calcMixerDimensions(VtMediaLib::Source const& source, VtMediaLib::Rect<int>& rect);

private:
    void convert();

    std::string m_error;
    std::string m_lumrecName;
    std::string m_path;
    std::string m_screenName;
    std::string m_cameraName;
    bool m_hasScreenFile = false;
    bool m_hasCameraMovFile = false;
    bool m_shouldBundleCameraAndMic = false;
};

} // namespace LumRec
