// The caption library's entry point: reads SRT and SAMI files into caption points and writes points
// into either format, talking to the program through its ICaptionApp. A file is written beside its
// target and renamed in, so a failed write leaves nothing (or the old file) at the path. One object
// per read or write, used on one thread.
#pragma once

#include "capscribe/CaptionTypes.h"

#include <string>
#include <vector>

namespace CapscribeNS {

class ICaptionApp;

// Results of readFile and writeFile.
enum CapscribeResult {
    CS_OK = 0,
    CS_CANNOT_OPEN = 1,
    CS_BAD_FORMAT = 2,   // not a caption file, or a damaged one; nothing is delivered
    CS_WRITE_FAILED = 3, // the target is unchanged
    CS_UNKNOWN_TYPE = 4, // no format for the file name's extension
    CS_CANCELLED = 5,    // the program chose no language
    CS_BAD_POINTS = 6,   // a negative start or duration
};

// File types by name.
enum CapscribeFileType {
    CS_TYPE_UNKNOWN = -1,
    CS_TYPE_SRT = 0,
    CS_TYPE_SAMI = 2,
};

class CapscribeFactory {
public:
    explicit CapscribeFactory(ICaptionApp* app);

    // The style a file gets when the program sets none.
    CAPTION_SPEC getDefaultSpec() const;
    // By the extension, letter case aside: ".srt" SRT, ".smi" and ".sami" SAMI.
    int getFileTypeFromName(std::string const& path) const;
    // By the content: a file that opens with a SAMI element is SAMI, any other is read as SRT. On
    // success the points reach the program through handleList, a SAMI file's texts in the form
    // asked for (plain text unless the program converts the mark-up itself); SRT cues that cannot
    // be read are left out and counted (lastSkippedCount).
    int readFile(std::string const& path, SamiText samiText = SamiText::Plain);
    // The format by the path's extension. Points with blank texts are left out; lines of a text that
    // hold nothing are dropped so that they cannot end an SRT cue. A SAMI file's texts are taken in
    // the form given: plain text is escaped, mark-up the program made is written as mark-up.
    int writeFile(std::string path, std::vector<CAPTION_POINT> points, CAPTION_SPEC spec,
                  SamiText samiText = SamiText::Plain);

    // The last read's or write's failure in words (empty after success).
    std::string const& lastError() const { return m_lastError; }
    // What the last read left out of a file it read: the number of cues it skipped (0 when it read
    // every one) and the first one's line and fault.
    int lastSkippedCount() const { return m_skippedCount; }
    std::string const& lastSkippedFirst() const { return m_skippedFirst; }

private:
    ICaptionApp* m_app;
    std::string m_lastError;
    int m_skippedCount = 0;
    std::string m_skippedFirst;
};

} // namespace CapscribeNS
