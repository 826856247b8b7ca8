// The error a document operation hands back to its caller: a code in one of two domains. Reading a
// project fails in the OSStatus domain, a package that cannot be opened in the Cocoa domain (the
// names say which family of codes a caller compares against). Plain value.
#pragma once

#include <string>

namespace VtEditor {

struct DocumentError {
    enum class Domain { None, Cocoa, OSStatus };

    Domain domain = Domain::None;
    int code = 0;
    // Why, in the words of whatever refused ("unexpected end of document at line 67, column 10");
    // empty when nothing more is known. Not part of the error's identity.
    std::string reason;

    static DocumentError cocoa(int code) { return {Domain::Cocoa, code, {}}; }
    static DocumentError osStatus(int code) { return {Domain::OSStatus, code, {}}; }
    bool operator==(DocumentError const& other) const { return domain == other.domain && code == other.code; }
};

// Codes of the document errors.
inline constexpr int kProjectReadErrorCode = -19;    // the project document does not read
inline constexpr int kProjectWriteErrorCode = -20;   // the project document could not be written
inline constexpr int kProjectVerifyErrorCode = 237;  // a written document does not read back
inline constexpr int kPackageOpenErrorCode = -32000; // a package without a readable project
inline constexpr int kPackageChangedErrorCode = -48; // the package's document changed on disk since
inline constexpr int kPackageInUseErrorCode = -49;   // another window shows the package
inline constexpr int kSaveCancelledErrorCode = -128; // the user (or a close) cancelled the save

} // namespace VtEditor
