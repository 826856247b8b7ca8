// Converts a written movie into the output file through the movie export component the settings
// name (the post-process dictionary's "subType": 'MooV' QuickTime, 'mpg4' MP4), reporting the
// conversion's progress and, at its end, one final report. Made for one conversion, run once on
// the caller's thread, which receives the reports.
#pragma once

#include "export/PropertyList.h"

#include <string>

namespace VtRenderLib {

class ExporterProgressHandler;

class QTMoviePostProcessor {
public:
    // The attributes hold "QTMovieExport", "QTMovieExportType", "QTMovieExportManufacturer" and
    // "QTMovieExportSettings" as far as the settings give them. The handler may be null.
    QTMoviePostProcessor(std::string sourcePath, std::string destinationPath, PlistDictionary attributes,
                         ExporterProgressHandler* handler);

    // Throws VtRenderLibException naming the reason when the conversion fails (no component of
    // that type, an unreadable source, a failed write); the destination is then incomplete.
    void doExport();

    // The component's four-character type as the attributes give it (a number or four letters);
    // 0 when absent.
    static std::uint32_t exportType(PlistDictionary const& attributes);

private:
    void progressUpdate(double fraction);
    void finishExport();

    std::string m_srcPath;
    std::string m_destPath;
    PlistDictionary m_attributes;
    ExporterProgressHandler* m_progressHandler;
};

} // namespace VtRenderLib
