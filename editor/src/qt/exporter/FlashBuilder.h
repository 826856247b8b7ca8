// Turns a produced MP4 movie into a small web site: a page folder with "index.html" and a media
// folder holding the movie, the player's files, a poster of the first frame, the player's
// configuration and, when the project has captions or a table of contents, an XMP side file (with
// table-of-contents thumbnails). The page and the configuration are template files whose "$VT_"
// tokens are replaced. One build at a time; main thread (the frame generator's).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VtEditor {

class FrameGenerator;

class FlashBuilder {
public:
    // True when the page was built. A file that is not a folder where the page folder or the media
    // folder goes fails the build unless replaceFilesInTheWay (the user agreed to replace the page).
    static bool makeFlashPage(std::string const& pageFolder,
                              std::shared_ptr<FrameGenerator const> const& frameGenerator,
                              std::string const& templateFolder, std::string const& contentPath,
                              int heightBuffer, double durationSeconds, bool withTOC,
                              bool replaceFilesInTheWay = false);

    // A file or folder name of the page as the "FlashWrapper" table gives it.
    static std::string name(std::string const& key);

    // The page template's lines with the tokens replaced (the page values of one build).
    struct PageValues {
        std::string content;
        int width = 0;
        int height = 0;
        std::string mediaFolderName = "media";
        bool autostart = false;
        // Empty: the page has no XMP file.
        std::string xmp;
        // The script beside the page that hands it the XMP's text; empty: none (its line goes).
        std::string xmpScript;
    };
    static std::string makePage(std::string const& templateText, PageValues const& values);
    // The script that gives a page the XMP's text as VtPage.xmpText. A page opened from disk may not
    // read a file beside it, but it runs the scripts it names.
    static std::string makeXmpScript(std::string const& xmpText);
    // The configuration template with the tokens replaced.
    static std::string makeConfig(std::string const& templateText, std::string const& content,
                                  double durationSeconds, int width, int height);

    static std::string const& rootDirectory() { return s_rootDirectory; }
    static std::string const& mediaDirectory() { return s_mediaDirectory; }

private:
    static std::string s_rootDirectory;
    static std::string s_mediaDirectory;
};

} // namespace VtEditor
