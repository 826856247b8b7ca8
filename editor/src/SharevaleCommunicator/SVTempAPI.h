// The sharing interface over our sharing-service client: the operations the sharing export needs
// (start-up with the alive check, sign-in, the folder, one upload on its own thread, its status and
// links, the last error); every other operation answers "not supported". One object serves one
// export; main thread only (the upload itself runs on the thread of its SVProgress).
#pragma once

#include "editor/SharevaleCommunicator/ISharevaleApi.h"
#include "editor/SharevaleCommunicator/SVProgress.h"
#include "editor/SharevaleCommunicator/SharevaleProxy.h"

#include <QVariantMap>
#include <memory>
#include <optional>
#include <string>

namespace KryRemoteSdk {

class SVTempAPI : public ISharevaleApi {
public:
    SVTempAPI();
    // Stops a running upload and waits for its thread.
    ~SVTempAPI() override;

    unsigned long Initialize(KryWChar const* apiAddress, unsigned short port, KryGuid const* secretKey,
                             KryGuid const* apiKey, ISdkListener const* listener,
                             unsigned long reserved) override;
    unsigned long LogIn(KryGuid const* session, unsigned long reserved) override;
    unsigned long LogIn(KryWChar const* email, KryWChar const* password, KryGuid* userId,
                        unsigned long reserved) override;
    unsigned long LogInToWebsite(unsigned long reserved) override;
    unsigned long GetLoggedInUrl(SvsWebsiteLocation location, KryWChar const* page, KryWChar* url,
                                 unsigned long* length) override;
    unsigned long CreateAccount(KryWChar const* email, KryWChar const* password, KryWChar const* name,
                                KryWChar const* country, unsigned long reserved) override;
    unsigned long GetCountryCodes(ISvsEnumerator** countries, unsigned long reserved) override;
    unsigned long GetFolders(ISvsEnumerator** folders, unsigned long reserved) override;
    unsigned long CreateFolder(KryGuid const* parent, KryWChar const* name, KryWChar const* description,
                               SvsFolderPrivacyLevel privacy, KryWChar const* extra, unsigned long flags,
                               KryGuid* folderId, unsigned long reserved) override;
    unsigned long InitializeUpload(KryGuid const* folderId, unsigned long* uploadId) override;
    // Throws std::runtime_error "Error creating FSRef" when the movie cannot be opened.
    unsigned long AddFileToUpload(unsigned long uploadId, KryWChar const* path, SvsFileRole role,
                                  KryWChar const* const* supportingFiles) override;
    unsigned long SetRdtData(unsigned long uploadId, KryWChar const* data) override;
    unsigned long StartUpload(unsigned long uploadId, unsigned long reserved) override;
    unsigned long CancelUpload(unsigned long uploadId, unsigned long reserved) override;
    unsigned long UninitializeUpload(unsigned long uploadId) override;
    unsigned long GetUploadStatus(unsigned long uploadId, SdkTransmitState* state, double* progress,
                                  double* rate, unsigned long* remaining) override;
    unsigned long GetUploadAccessInfo(unsigned long uploadId, KryWChar const** url, unsigned long* urlLength,
                                      KryWChar const** embedCode, unsigned long* embedLength,
                                      unsigned long reserved) override;
    unsigned long SendInvitation(unsigned long uploadId, KryWChar const* const* addresses,
                                 unsigned long count, unsigned long reserved) override;
    unsigned long GetError(unsigned long* code, KryWChar* message, unsigned long* length) override;
    unsigned long Uninitialize() override;

    // The remembered values: "SV_EMAIL", "SV_MEDIAGROUP", "SV_MEDIASET".
    QVariantMap const& values() const { return m_values; }
    std::optional<SharevaleFramework::SVRecord> const& lastError() const { return m_lastError; }
    SharevaleFramework::SVProgress* progress() const { return m_progress.get(); }

private:
    void keepError(std::optional<SharevaleFramework::SVRecord> const& error);

    std::shared_ptr<SharevaleFramework::SharevaleProxy> m_server;
    QVariantMap m_values;
    std::unique_ptr<SharevaleFramework::SVProgress> m_progress;
    std::optional<SharevaleFramework::SVRecord> m_lastError;
    // The access texts handed out, valid until the next call.
    std::u32string m_urlText;
    std::u32string m_embedText;
};

} // namespace KryRemoteSdk
