// The sharing export's client of the sharing service: owns one sharing interface object, calls its
// operations in the order an upload needs, answers true or false, and shows the user an alert for
// every failure that left an error record. Main thread only; every call blocks until the interface
// answers, and the alerts are modal.
#pragma once

#include "editor/SharevaleCommunicator/ISharevaleApi.h"

#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace KryRemoteSdk {

class SharevaleCommunicator {
public:
    // Takes ownership of the interface object.
    explicit SharevaleCommunicator(ISharevaleApi* api);
    ~SharevaleCommunicator();
    SharevaleCommunicator(SharevaleCommunicator const&) = delete;
    SharevaleCommunicator& operator=(SharevaleCommunicator const&) = delete;

    // Whether the service answers, through a temporary communicator of its own.
    static bool canConnectToSharevale();

    bool initialize(KryGuid const* secretKey, KryGuid const* apiKey);
    // initialize with the keys the defaults hold, the secret one read afresh for the call and wiped;
    // false, without a request, when either is not set.
    bool initializeWithProgramKeys();
    bool logIn(std::u32string const& email, std::u32string const& password);
    bool uploadFile(std::u32string const& path, std::vector<std::u32string> const* supportingFiles);
    bool cancelUpload(int uploadId);
    // 0 running, 1 complete, 2 failed (the alert has been shown); progress in percent.
    int getUploadStatus(int uploadId, float* progress);
    std::u32string getURLStringFromID(int uploadId);
    std::u32string getEmbedStringFromID(int uploadId);

    ISharevaleApi* api() const { return m_api.get(); }

    // The service's keys, read into the caller's buffer from the defaults "SV_API_KEY" and
    // "SV_SECRET_KEY" each time they are needed: false, the buffer zeroed, when the default is not set
    // or is not 36 characters long. The program holds no key of its own.
    static bool copyApiKey(KryGuid& key);
    static bool buildSecretKey(KryGuid& key);
    static char const* const apiKeyDefault;
    static char const* const secretKeyDefault;

    // The API address: the default "SV_API" when it is set, else the service's own.
    static QString apiAddress();
    // The service's web address, as the messages name it ("www.sharevale.com").
    static QString webAddress();

    // The alerts' object names, by which tests find them.
    static char const* const errorAlertName;
    static char const* const blankFieldAlertName;

    // The title and message of an error code, as the error alert shows them (before translation).
    struct ErrorTexts {
        QString title;
        QString message;
        bool logged = false;
    };
    static ErrorTexts errorTexts(unsigned long code);

private:
    // The alert for the last error the interface recorded (the lost connection when none).
    void showErrorAlert();

    std::unique_ptr<ISharevaleApi> m_api;
};

} // namespace KryRemoteSdk
