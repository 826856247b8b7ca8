/*
 * Converts one movie by handing the two paths, the type code and the settings data to the
 * platform's converter. The fractions it reports go to the handler, and its error becomes the
 * library's own exception.
 */
#include "export/QTMoviePostProcessor.h"

#include "export/Exporter.h"
#include "export/platform/MovieConverter.h"
#include "rendering/core/VtRenderLibException.h"

namespace VtRenderLib {

QTMoviePostProcessor::QTMoviePostProcessor(std::string sourcePath, std::string destinationPath,
                                           PlistDictionary attributes, ExporterProgressHandler* handler)
    : m_srcPath(std::move(sourcePath)), m_destPath(std::move(destinationPath)),
      m_attributes(std::move(attributes)), m_progressHandler(handler) {}

// A number wins over text. Text counts only with exactly four characters, packed first letter
// highest: "mpg4" gives 0x6D706734.
std::uint32_t QTMoviePostProcessor::exportType(PlistDictionary const& attributes) {
    if (auto number = attributes.integerValue("QTMovieExportType"))
        return static_cast<std::uint32_t>(*number);
    if (auto text = attributes.stringValue("QTMovieExportType"); text && text->size() == 4) {
        std::uint32_t code = 0;
        // Through unsigned char, since a negative char would be sign-extended and overwrite the
        // letters already shifted up.
        for (char c : *text)
            code = code << 8 | static_cast<unsigned char>(c);
        return code;
    }
    return 0;
}

void QTMoviePostProcessor::doExport() {
    try {
        // Null when the attributes hold no settings; the converter then gets empty data.
        PlistData const* settings = m_attributes.dataValue("QTMovieExportSettings");
        platform::convertMovie(
            m_srcPath, m_destPath, exportType(m_attributes),
            [this](double fraction) { progressUpdate(fraction); }, settings ? *settings : PlistData());
    } catch (platform::MovieConverterError const& e) {
        throw VtRenderLibException(std::string("Movie conversion failed: ") + e.what());
    }
    // Reached only when nothing was thrown, so a failed conversion sends no final report.
    finishExport();
}

void QTMoviePostProcessor::progressUpdate(double fraction) {
    if (m_progressHandler)
        m_progressHandler->exporterProgressUpdate(false, fraction, "");
}

void QTMoviePostProcessor::finishExport() {
    if (m_progressHandler)
        m_progressHandler->exporterProgressUpdate(true, 1.0, "");
}

} // namespace VtRenderLib
