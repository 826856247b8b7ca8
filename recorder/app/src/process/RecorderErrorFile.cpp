/*
 * Builds a small property list and replaces the error file with it. Each named writer picks a
 * title and a text and ends in write(), which fills the dictionary, turns it into XML and has it
 * written atomically at path(). Text handed in by a caller of those writers goes through
 * textFromBytes first, because property list strings are UTF-8. A missing folder, a failed
 * conversion or a failed write is logged and not reported to the caller.
 */
#include "process/RecorderErrorFile.h"

#include "vtbase/KryException.h"
#include "vtbase/platform/AtomicFile.h"
#include "vtbase/platform/PrivateTempFolder.h"
#include "vtlog/Log.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <plist/plist.h>

namespace VtRecorder {

namespace {

// The English keys; no translation tables are installed on this platform, so each stands for itself.
char const* const kStoppedRecording = "Veltrano Stopped Recording";
char const* const kNoRemainingSpace =
    "You do not have any remaining disk space. Delete some files or choose a new default location to save "
    "the recordings in the Preferences dialog.";
char const* const kUnableToRecord = "Unable to Record";
char const* const kNotEnoughSpace =
    "You do not have enough free disk space to record. Delete some files or choose a new default location "
    "to save the recordings in the Preferences dialog.";
char const* const kUnableToCreateFolder = "Unable to Create Folder";
char const* const kRecordingDataMissing = "Recording Data Missing";
char const* const kScreenNotShared = "Unable to Record the Screen";
char const* const kNothingRecorded = "Nothing was recorded.";
char const* const kNothingWasRecorded = "Nothing Was Recorded";
char const* const kDisplayLost = "The connection to the X display was lost: the X server ended or cut the "
                                 "recorder off, and the recording stopped.";

// Freeing the dictionary frees its values too: plist_dict_set_item hands each node over to it, so
// the nodes made in write() need no owner of their own.
struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// libplist allocates the XML buffer, so its own function has to release it.
struct XmlDeleter {
    void operator()(char* xml) const { plist_to_xml_free(xml); }
};

// Length of the UTF-8 sequence that starts at `at`, 0 when it is not a valid one.
std::size_t utf8SequenceLength(std::string const& bytes, std::size_t at) {
    auto const byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    unsigned char const lead = byte(at);
    std::size_t length = 0;
    // The smallest value that needs a sequence of this length; anything below it was encoded
    // longer than necessary.
    unsigned min = 0;
    unsigned value = 0;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms of values below 0x80, and leads above F4 only
    // values beyond 0x10FFFF, so both fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, value = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is invalid; the test also keeps the loop below
    // within the string.
    if (at + length > bytes.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3 from the lead, and 3 << 6 |
        // 0x29 gives 0xE9.
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Well-formed bytes can still be invalid: E0 80 80 decodes to 0, below its minimum of 0x800,
    // and ED A0 80 to 0xD800, a surrogate.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::string RecorderErrorFile::path() {
    try {
        return VtBase::platform::PrivateTempFolder::temporaryFolder() + "/" + kFileName;
    } catch (VtBase::KryException const& error) {
        VtLog::error("recorder error file: no private folder for it: ", error.what());
        return {};
    }
}

// Both disk-full cases carry errorCode 1 and differ only in their texts; the other named writers
// leave the key out.
void RecorderErrorFile::writeDiskFullWhileRecording() {
    write(1, kStoppedRecording, kNoRemainingSpace);
}

void RecorderErrorFile::writeDiskFullBeforeRecording() {
    write(1, kUnableToRecord, kNotEnoughSpace);
}

void RecorderErrorFile::writeFolderNotCreated(std::string const& errorText) {
    write(std::nullopt, kUnableToCreateFolder, textFromBytes(errorText));
}

void RecorderErrorFile::writeRecordingDataMissing(std::string const& errorText) {
    write(std::nullopt, kRecordingDataMissing, textFromBytes(errorText));
}

void RecorderErrorFile::writeScreenNotShared(std::string const& why) {
    std::string text = textFromBytes(why);
    // The reason arrives worded for the middle of a sentence and opens one here: "the choice was
    // cancelled" becomes "The choice was cancelled. Nothing was recorded." The cast is needed
    // because toupper is undefined for negative char values.
    if (!text.empty())
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    write(std::nullopt, kScreenNotShared, text + ". " + kNothingRecorded);
}

void RecorderErrorFile::writeNothingRecorded(std::string const& why) {
    std::string text = textFromBytes(why);
    if (!text.empty())
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    // Only the full stop is added, as the title already says that nothing was recorded.
    write(std::nullopt, kNothingWasRecorded, text + ".");
}

void RecorderErrorFile::writeDisplayLost() {
    write(std::nullopt, kStoppedRecording, kDisplayLost);
}

void RecorderErrorFile::write(std::optional<std::int64_t> errorCode, std::string const& localizedError,
                              std::string const& localizedRecovery) {
    PlistPtr const dictionary(plist_new_dict());
    if (errorCode)
        plist_dict_set_item(dictionary.get(), "errorCode",
                            plist_new_uint(static_cast<std::uint64_t>(*errorCode)));
    plist_dict_set_item(dictionary.get(), "localizedError", plist_new_string(localizedError.c_str()));
    plist_dict_set_item(dictionary.get(), "localizedRecovery", plist_new_string(localizedRecovery.c_str()));
    // Starts as null, so that a conversion that yields no buffer is recognised by the test below.
    char* xmlBytes = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(dictionary.get(), &xmlBytes, &length);
    std::unique_ptr<char, XmlDeleter> const xml(xmlBytes);
    if (!xml) {
        VtLog::error("recorder error file: the property list could not be made");
        return;
    }

    // Written whole and renamed over the target: the editor never sees half a file, and a link planted
    // under the name is replaced, never followed. Only this user may read it.
    std::string const target = path();
    // path() has already logged why there is no folder.
    if (target.empty())
        return;
    if (!VtBase::platform::writeFileAtomically(target, std::string_view(xml.get(), length),
                                               VtBase::platform::FileAccess::Private))
        VtLog::error("recorder error file: cannot write ", target, ": ", std::strerror(errno));
}

std::string RecorderErrorFile::textFromBytes(std::string const& bytes) {
    std::string text;
    // A lower bound only: each byte that has to be converted grows into two.
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t const length = utf8SequenceLength(bytes, at);
        if (length > 0) {
            text.append(bytes, at, length);
            at += length;
        } else {
            // Only bytes from 0x80 up get here, since lower ones are valid sequences of length
            // one. The byte becomes the two-byte form of the same value: E9 gives C0 | 3 = C3 and
            // 80 | 29 = A9. Just one byte is consumed, so a valid sequence right after a stray
            // byte is still recognised.
            unsigned char const byte = static_cast<unsigned char>(bytes[at++]);
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

} // namespace VtRecorder
