// The sharing service as the sharing export sees it: sign-in, folders, one upload with its files, the
// upload's status and links, and the last error, each operation answering a status code. Texts cross
// it as zero-terminated strings of 32-bit characters. The owner deletes an implementation through the
// virtual destructor. Main thread only, unless an implementation says otherwise.
#pragma once

#include <cstddef>

namespace KryRemoteSdk {

using KryWChar = char32_t;
// A GUID-form text of exactly 36 characters and its terminating zero.
using KryGuid = KryWChar[37];

// Status codes of every operation.
enum : unsigned long {
    kSdkSuccess = 0,
    kSdkFailed = 1,      // failed without an error record
    kSdkErrorRecord = 2, // failed with an error record (GetError reports it); from GetError: none recorded
    kSdkNotSupported = 6,
};

using SvsFolderPrivacyLevel = int;
using SvsFileRole = int;
using SvsWebsiteLocation = int;
using SdkTransmitState = int;
// The one transmit state this interface's implementation reports: the upload is complete.
constexpr SdkTransmitState kSdkTransmitComplete = 5;

class ISdkListener;
class ISvsEnumerator;

class ISharevaleApi {
public:
    virtual ~ISharevaleApi() = default;

    virtual unsigned long Initialize(KryWChar const* apiAddress, unsigned short port,
                                     KryGuid const* secretKey, KryGuid const* apiKey,
                                     ISdkListener const* listener, unsigned long reserved) = 0;
    virtual unsigned long LogIn(KryGuid const* session, unsigned long reserved) = 0;
    virtual unsigned long LogIn(KryWChar const* email, KryWChar const* password, KryGuid* userId,
                                unsigned long reserved) = 0;
    virtual unsigned long LogInToWebsite(unsigned long reserved) = 0;
    virtual unsigned long GetLoggedInUrl(SvsWebsiteLocation location, KryWChar const* page, KryWChar* url,
                                         unsigned long* length) = 0;
    virtual unsigned long CreateAccount(KryWChar const* email, KryWChar const* password, KryWChar const* name,
                                        KryWChar const* country, unsigned long reserved) = 0;
    virtual unsigned long GetCountryCodes(ISvsEnumerator** countries, unsigned long reserved) = 0;
    virtual unsigned long GetFolders(ISvsEnumerator** folders, unsigned long reserved) = 0;
    virtual unsigned long CreateFolder(KryGuid const* parent, KryWChar const* name,
                                       KryWChar const* description, SvsFolderPrivacyLevel privacy,
                                       KryWChar const* extra, unsigned long flags, KryGuid* folderId,
                                       unsigned long reserved) = 0;
    virtual unsigned long InitializeUpload(KryGuid const* folderId, unsigned long* uploadId) = 0;
    virtual unsigned long AddFileToUpload(unsigned long uploadId, KryWChar const* path, SvsFileRole role,
                                          KryWChar const* const* supportingFiles) = 0;
    virtual unsigned long SetRdtData(unsigned long uploadId, KryWChar const* data) = 0;
    virtual unsigned long StartUpload(unsigned long uploadId, unsigned long reserved) = 0;
    virtual unsigned long CancelUpload(unsigned long uploadId, unsigned long reserved) = 0;
    virtual unsigned long UninitializeUpload(unsigned long uploadId) = 0;
    virtual unsigned long GetUploadStatus(unsigned long uploadId, SdkTransmitState* state, double* progress,
                                          double* rate, unsigned long* remaining) = 0;
    virtual unsigned long GetUploadAccessInfo(unsigned long uploadId, KryWChar const** url,
                                              unsigned long* urlLength, KryWChar const** embedCode,
                                              unsigned long* embedLength, unsigned long reserved) = 0;
    virtual unsigned long SendInvitation(unsigned long uploadId, KryWChar const* const* addresses,
                                         unsigned long count, unsigned long reserved) = 0;
    virtual unsigned long GetError(unsigned long* code, KryWChar* message, unsigned long* length) = 0;
    virtual unsigned long Uninitialize() = 0;
};

} // namespace KryRemoteSdk
