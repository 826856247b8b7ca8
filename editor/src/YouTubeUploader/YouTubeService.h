// Our client of the video site's data API (the wire is YouTubeUploader/PROTOCOL.md), over the HTTPS
// client. The uploader owns one per sign-in and calls it from its worker thread: every call blocks
// and answers the server's data or a YouTubeError; cancel() may come from any thread and ends the
// running call and every later one.
#pragma once

#include "editor/YouTubeUploader/YouTubeError.h"
#include "httpclient/HttpsClient.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace VtEditor {

struct YouTubeMediaGroup {
    std::string title;
    std::string description;
    std::vector<std::string> keywords;
    std::string category;
    std::string categoryScheme;
    std::string developerTag;
    std::string developerTagScheme;
    bool isPrivate = false;
};

struct YouTubeAccessControl {
    std::string action;
    std::string permission;
};

struct YouTubeVideoEntry {
    YouTubeMediaGroup mediaGroup;
    std::vector<YouTubeAccessControl> accessControls;
    // What the site answers for an uploaded video.
    std::string videoId;
    std::string alternateLink;
    std::string captionTracksLink;
};

struct YouTubeFeed {
    std::string postLink;
};

class YouTubeService {
public:
    static constexpr char const* kCategoryScheme = "http://gdata.youtube.com/schemas/2007/categories.cat";
    static constexpr char const* kDeveloperTagScheme =
        "http://gdata.youtube.com/schemas/2007/developertags.cat";
    static constexpr char const* kCaptionTracksRelation =
        "http://gdata.youtube.com/schemas/2007#video.captionTracks";
    static constexpr char const* kPostRelation = "http://schemas.google.com/g/2005#post";
    // The player's plain-HTTP host of the embed code.
    static constexpr char const* kPlayerHost = "www.youtube.com";

    using Progress = std::function<void(std::uint64_t delivered, std::uint64_t total)>;

    explicit YouTubeService(std::string apiAddress);

    void setUserAgent(std::string agent) { m_userAgent = std::move(agent); }
    void setDeveloperKey(std::string key) { m_developerKey = std::move(key); }
    void setUserCredentials(std::string user, std::string password);
    std::string username() const;
    std::string password() const;
    void setRetryWait(VtHttp::HttpsClient::Wait wait) { m_client.setWait(std::move(wait)); }

    // Addresses of the API.
    std::string userFeedAddress(std::string const& user) const;
    std::string uploadsFeedAddress(std::string const& user) const;
    std::string uploadAddress(std::string const& user, std::string const& clientName) const;

    std::variant<YouTubeFeed, YouTubeError> fetchFeed(std::string const& address);
    // Opens an upload session with the entry's details and streams the movie into it.
    std::variant<YouTubeVideoEntry, YouTubeError>
    insertEntry(std::string const& uploadAddress, YouTubeVideoEntry const& entry,
                std::filesystem::path const& movie, std::string const& mimeType, std::string const& slug,
                Progress const& progress);
    // POSTs the body with the signed-in authorization; nullopt when the server took it.
    std::optional<YouTubeError> post(std::string const& address, std::vector<VtHttp::Header> headers,
                                     std::string body);

    void cancel() { m_client.cancel(); }

    // The MIME type for a movie's path ("video/mp4" when the extension says nothing).
    static std::string mimeTypeForPath(std::filesystem::path const& path);
    // The entry's Atom document, as the upload session is opened with it.
    static std::string entryDocument(YouTubeVideoEntry const& entry);
    // The site's answer for an uploaded video; nullopt when it is not an entry.
    static std::optional<YouTubeVideoEntry> readEntry(std::string const& document);
    static std::optional<YouTubeFeed> readFeed(std::string const& document);
    // What the calls make of the site's answer: a 2xx holding a feed (an uploaded entry), else the error
    // of its status with the body as the server's text.
    static std::variant<YouTubeFeed, YouTubeError> feedOfAnswer(VtHttp::Response const& answer);
    static std::variant<YouTubeVideoEntry, YouTubeError> entryOfAnswer(VtHttp::Response const& answer);

private:
    std::vector<VtHttp::Header> commonHeaders() const;
    template <class Call> std::optional<YouTubeError> guarded(Call&& call);

    std::string m_api;
    std::string m_userAgent;
    std::string m_developerKey;
    mutable std::mutex m_credentialsLock;
    std::string m_user;
    std::string m_password;
    VtHttp::HttpsClient m_client;
};

} // namespace VtEditor
