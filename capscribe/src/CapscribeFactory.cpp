/*
 * Reads a caption file into points for the program and writes points to a file, picking the format
 * by content on a read and by extension on a write. A read loads all bytes, lets one parser fill a
 * local document, has the program choose among several languages, then delivers the style before
 * the points. Failures other than a cancelled choice leave their text in m_lastError and end the
 * call at once.
 */
#include "capscribe/CapscribeFactory.h"

#include "capscribe/CaptionText.h"
#include "capscribe/ICaptionApp.h"
#include "capscribe/SamiFormat.h"
#include "capscribe/SrtFormat.h"
#include "vtbase/platform/AtomicFile.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace CapscribeNS {

CapscribeFactory::CapscribeFactory(ICaptionApp* app) : m_app(app) {}

CAPTION_SPEC CapscribeFactory::getDefaultSpec() const {
    return CAPTION_SPEC();
}

int CapscribeFactory::getFileTypeFromName(std::string const& path) const {
    std::size_t const slash = path.find_last_of('/');
    std::size_t const dot = path.find_last_of('.');
    // The last dot counts only after the last slash: in "/a.srt/notes" it belongs to the
    // directory, so the type is unknown.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return CS_TYPE_UNKNOWN;
    std::string const extension = path.substr(dot + 1);
    if (equalsIgnoringCase(extension, "srt"))
        return CS_TYPE_SRT;
    if (equalsIgnoringCase(extension, "smi") || equalsIgnoringCase(extension, "sami"))
        return CS_TYPE_SAMI;
    return CS_TYPE_UNKNOWN;
}

int CapscribeFactory::readFile(std::string const& path, SamiText samiText) {
    m_lastError.clear();
    m_skippedCount = 0;
    m_skippedFirst.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_lastError = path + ": " + std::strerror(errno);
        return CS_CANNOT_OPEN;
    }
    std::string bytes;
    char buffer[65536];
    // The last, short chunk makes read() report failure while gcount() still holds its length:
    // 70000 bytes come as 65536, then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMaxFileBytes) {
            m_lastError = path + ": the file is too large for a caption file";
            return CS_BAD_FORMAT;
        }
    }
    if (in.bad()) {
        m_lastError = path + ": the file could not be read";
        return CS_CANNOT_OPEN;
    }

    CaptionDocument document;
    std::string error;
    SkippedCues skipped;
    bool const read = SamiFormat::looksLikeSami(bytes) ? SamiFormat::read(bytes, document, error, samiText)
                                                       : SrtFormat::read(bytes, document, error, skipped);
    if (!read) {
        m_lastError = path + ": " + error;
        return CS_BAD_FORMAT;
    }

    std::size_t chosen = 0;
    if (document.languages.size() > 1) {
        std::vector<std::string> names;
        for (CaptionLanguage const& language : document.languages)
            names.push_back(language.name);
        bool flag = false;
        int const index = m_app ? m_app->selectLanguage(names, flag) : 0;
        // Tested before the cast below, which would turn -1 into a huge index and report a bad
        // file instead of a cancel.
        if (index < 0)
            return CS_CANCELLED;
        if (static_cast<std::size_t>(index) >= names.size()) {
            m_lastError = path + ": no such language";
            return CS_BAD_FORMAT;
        }
        chosen = static_cast<std::size_t>(index);
    }
    if (m_app) {
        // Both calls get references into the local document, so the program must copy or move out
        // what it keeps.
        m_app->handleSpec(document.spec);
        m_app->handleList(document.languages[chosen].points, static_cast<int>(document.languages.size()));
    }
    // Set only on success, so a failed or cancelled read shows no skipped cues.
    m_skippedCount = skipped.count;
    m_skippedFirst = skipped.first;
    return CS_OK;
}

int CapscribeFactory::writeFile(std::string path, std::vector<CAPTION_POINT> points, CAPTION_SPEC spec,
                                SamiText samiText) {
    m_lastError.clear();
    int const type = getFileTypeFromName(path);
    if (type == CS_TYPE_UNKNOWN) {
        m_lastError = path + ": no caption format has this extension";
        return CS_UNKNOWN_TYPE;
    }
    // With both values capped, start plus duration stays far below the 64-bit limit when the SAMI
    // writer adds them.
    for (CAPTION_POINT const& point : points) {
        if (point.start < 0 || point.duration < 0 || point.start > kMaxMilliseconds ||
            point.duration > kMaxMilliseconds) {
            m_lastError = path + ": a caption has a negative or too large time";
            return CS_BAD_POINTS;
        }
    }
    // The type is already fixed, so a path the program alters here changes the target, not the
    // format.
    if (m_app && m_app->handleWrite(path))
        return CS_OK;
    std::string const bytes =
        type == CS_TYPE_SRT ? SrtFormat::write(points) : SamiFormat::write(points, spec, samiText);
    if (!VtBase::platform::writeFileAtomically(path, bytes, VtBase::platform::FileAccess::Shared)) {
        m_lastError = path + ": " + std::strerror(errno);
        return CS_WRITE_FAILED;
    }
    return CS_OK;
}

} // namespace CapscribeNS
