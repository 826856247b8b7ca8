/*
 * Builds the site's request addresses, headers and Atom documents, and turns each answer into a
 * value or a YouTubeError. A network call runs inside guarded(), which converts a thrown
 * HttpError; an answer that did arrive then goes to feedOfAnswer() or entryOfAnswer(), or post()
 * checks its status. Answers are parsed by one small reader, readLinks(), which keeps just the
 * root's name, its links and the video id. The user name and password are the state guarded by the
 * lock, because the owner's thread may replace them while a worker builds headers. The agent and
 * developer key have no lock and must be set before calls start.
 */
#include "editor/YouTubeUploader/YouTubeService.h"

#include "httpclient/HttpError.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cctype>
#include <filesystem>

namespace VtEditor {

namespace {

// Also used for a 2xx answer whose body could not be parsed, so the code can be 200. With an empty
// body the text key is left out altogether, and readers of userInfo must look it up with find().
YouTubeError errorOfAnswer(VtHttp::Response const& answer) {
    YouTubeError error;
    error.code = static_cast<int>(answer.status);
    if (!answer.body.empty())
        error.userInfo[YouTubeError::kServerErrorTextKey] = answer.body;
    return error;
}

// Here the code is the HTTP client's own failure code rather than a status of the site; both kinds
// travel in the same field.
YouTubeError errorOfTransport(VtHttp::HttpError const& failure) {
    YouTubeError error;
    error.code = failure.code();
    error.userInfo[YouTubeError::kServerErrorTextKey] = failure.what();
    return error;
}

struct ReadLinks {
    std::vector<std::pair<std::string, std::string>> links; // rel, href of the root's links
    std::string videoId;
    QString root;
};

// Walks the document once, with the root element at depth 1 and its children at depth 2. A
// document that is not well formed gives nullopt, even if links were already collected.
std::optional<ReadLinks> readLinks(std::string const& document) {
    QXmlStreamReader reader(QByteArray::fromStdString(document));
    ReadLinks out;
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 1)
                out.root = reader.name().toString();
            // Only direct children of the root count. In a feed, the links of the contained
            // entries sit at depth 3 (feed, entry, link) and must not be mistaken for the feed's
            // own.
            if (depth == 2 && reader.name() == u"link")
                out.links.emplace_back(reader.attributes().value("rel").toString().toStdString(),
                                       reader.attributes().value("href").toString().toStdString());
            // The id is taken at whatever depth it appears, and the first non-empty one wins.
            // name() is the local name, so the element matches whatever its namespace prefix is.
            if (reader.name() == u"videoid" && out.videoId.empty()) {
                out.videoId = reader.readElementText().trimmed().toStdString();
                // readElementText() has already consumed the end tag, so the branch below never
                // sees it. Without this step the depth would stay one too high and later links of
                // the root would be skipped.
                --depth;
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    // The loop also stops on a parse error, such as a body cut off in the middle, so reaching the
    // end does not prove that the document was complete.
    if (reader.hasError())
        return std::nullopt;
    return out;
}

// The first link with the relation wins; an empty string means there is none, and callers test for
// that.
std::string linkOf(ReadLinks const& read, std::string const& relation) {
    for (auto const& [rel, href] : read.links)
        if (rel == relation)
            return href;
    return {};
}

} // namespace

// The address builders append paths that begin with a slash, so trailing ones are cut here: an
// address ending in "//" loses both.
YouTubeService::YouTubeService(std::string apiAddress) : m_api(std::move(apiAddress)) {
    while (!m_api.empty() && m_api.back() == '/')
        m_api.pop_back();
}

// Name and password change under one lock, so commonHeaders() never pairs a new name with an old
// password.
void YouTubeService::setUserCredentials(std::string user, std::string password) {
    std::lock_guard const lock(m_credentialsLock);
    m_user = std::move(user);
    m_password = std::move(password);
}

std::string YouTubeService::username() const {
    std::lock_guard const lock(m_credentialsLock);
    return m_user;
}

std::string YouTubeService::password() const {
    std::lock_guard const lock(m_credentialsLock);
    return m_password;
}

std::string YouTubeService::userFeedAddress(std::string const& user) const {
    return m_api + "/feeds/api/users/" + user;
}

std::string YouTubeService::uploadsFeedAddress(std::string const& user) const {
    return userFeedAddress(user) + "/uploads";
}

// The client name is a query value and has to be percent-encoded: "My App" becomes "My%20App".
std::string YouTubeService::uploadAddress(std::string const& user, std::string const& clientName) const {
    return m_api + "/resumable/feeds/api/users/" + user +
           "/uploads?client=" + QString::fromStdString(clientName).toUtf8().toPercentEncoding().toStdString();
}

std::vector<VtHttp::Header> YouTubeService::commonHeaders() const {
    std::string credentials;
    {
        // Held only while the pair is copied; the encoding below works on the copy.
        std::lock_guard const lock(m_credentialsLock);
        credentials = m_user + ":" + m_password;
    }
    std::vector<VtHttp::Header> headers{
        {"Authorization", "Basic " + QByteArray::fromStdString(credentials).toBase64().toStdString()},
        {"User-Agent", m_userAgent}};
    // Without a developer key the request goes without the header; the site answers as it will.
    if (!m_developerKey.empty())
        headers.push_back({"X-GData-Key", "key=" + m_developerKey});
    headers.push_back({"GData-Version", "2"});
    return headers;
}

// Only HttpError becomes a YouTubeError; other exceptions pass through. An answer with an error
// status is not a failure here, so callers still have to check it.
template <class Call> std::optional<YouTubeError> YouTubeService::guarded(Call&& call) {
    try {
        call();
    } catch (VtHttp::HttpError const& failure) {
        return errorOfTransport(failure);
    }
    return std::nullopt;
}

std::variant<YouTubeFeed, YouTubeError> YouTubeService::fetchFeed(std::string const& address) {
    VtHttp::Response answer;
    if (auto error = guarded([&] { answer = m_client.perform({"GET", address, commonHeaders(), ""}); }))
        return *error;
    return feedOfAnswer(answer);
}

// A 2xx status is not enough: a body that is not a feed, for example an HTML page, is reported as
// an error with that status and the body as its text.
std::variant<YouTubeFeed, YouTubeError> YouTubeService::feedOfAnswer(VtHttp::Response const& answer) {
    if (!answer.isSuccess())
        return errorOfAnswer(answer);
    std::optional<YouTubeFeed> feed = readFeed(answer.body);
    if (!feed)
        return errorOfAnswer(answer);
    return *feed;
}

std::variant<YouTubeVideoEntry, YouTubeError>
YouTubeService::insertEntry(std::string const& uploadAddress, YouTubeVideoEntry const& entry,
                            std::filesystem::path const& movie, std::string const& mimeType,
                            std::string const& slug, Progress const& progress) {
    // The size is needed for the session's headers, so an unreadable movie is reported before any
    // request is sent.
    std::error_code sizeError;
    auto const size = std::filesystem::file_size(movie, sizeError);
    if (sizeError)
        return YouTubeError::withText(VtHttp::HttpError::kFileUnreadable, "Cannot read " + movie.string());
    std::vector<VtHttp::Header> headers = commonHeaders();
    headers.push_back({"Content-Type", "application/atom+xml; charset=UTF-8"});
    headers.push_back({"Slug", slug});
    // These two headers describe the movie that follows later, while Content-Type describes the
    // Atom document sent in this request.
    headers.push_back({"X-Upload-Content-Length", std::to_string(size)});
    headers.push_back({"X-Upload-Content-Type", mimeType});
    VtHttp::Response answer;
    if (auto error = guarded([&] {
            VtHttp::Response const opened =
                m_client.perform({"POST", uploadAddress, std::move(headers), entryDocument(entry)});
            std::string const session = opened.header("Location");
            // The movie can only be sent to the session address in the Location header. Without
            // one, the opening answer itself is kept as the result: a 401 becomes an error with
            // code 401, and a 200 without Location succeeds only if its body is an entry.
            if (!opened.isSuccess() || session.empty()) {
                answer = opened;
                return;
            }
            answer = m_client.uploadFile(session, movie, mimeType, progress);
        }))
        return *error;
    return entryOfAnswer(answer);
}

std::variant<YouTubeVideoEntry, YouTubeError> YouTubeService::entryOfAnswer(VtHttp::Response const& answer) {
    if (!answer.isSuccess())
        return errorOfAnswer(answer);
    std::optional<YouTubeVideoEntry> uploaded = readEntry(answer.body);
    if (!uploaded)
        return errorOfAnswer(answer);
    return *uploaded;
}

std::optional<YouTubeError> YouTubeService::post(std::string const& address,
                                                 std::vector<VtHttp::Header> headers, std::string body) {
    // The common headers come first and the caller's are appended, with no check for duplicates.
    std::vector<VtHttp::Header> all = commonHeaders();
    all.insert(all.end(), headers.begin(), headers.end());
    VtHttp::Response answer;
    if (auto error = guarded([&] {
            answer = m_client.perform({"POST", address, std::move(all), std::move(body)});
        }))
        return error;
    if (!answer.isSuccess())
        return errorOfAnswer(answer);
    return std::nullopt;
}

std::string YouTubeService::mimeTypeForPath(std::filesystem::path const& path) {
    std::string extension = path.extension().string();
    // Lower-casing lets "Clip.MOV" match ".mov". The unsigned char parameter matters because
    // std::tolower is undefined for negative values other than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Row {
        char const* extension;
        char const* type;
    } const rows[] = {{".mp4", "video/mp4"},       {".m4v", "video/x-m4v"}, {".mov", "video/quicktime"},
                      {".avi", "video/x-msvideo"}, {".flv", "video/x-flv"}, {".wmv", "video/x-ms-wmv"},
                      {".mpg", "video/mpeg"},      {".mpeg", "video/mpeg"}, {".3gp", "video/3gpp"}};
    for (Row const& row : rows)
        if (extension == row.extension)
            return row.type;
    return "video/mp4";
}

std::string YouTubeService::entryDocument(YouTubeVideoEntry const& entry) {
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.writeStartDocument();
    // Namespaces declared before the first start element are written on that element, so these
    // calls must precede the "entry" start for the prefixes to land on the root.
    xml.writeDefaultNamespace("http://www.w3.org/2005/Atom");
    QString const media = "http://search.yahoo.com/mrss/";
    QString const yt = "http://gdata.youtube.com/schemas/2007";
    xml.writeNamespace(media, "media");
    xml.writeNamespace(yt, "yt");
    xml.writeStartElement("http://www.w3.org/2005/Atom", "entry");
    xml.writeStartElement(media, "group");
    YouTubeMediaGroup const& group = entry.mediaGroup;
    // The writer escapes the text, so titles and descriptions may hold characters such as & and <.
    auto const plain = [&](char const* name, std::string const& text) {
        xml.writeStartElement(media, name);
        xml.writeAttribute("type", "plain");
        xml.writeCharacters(QString::fromStdString(text));
        xml.writeEndElement();
    };
    plain("title", group.title);
    plain("description", group.description);
    auto const category = [&](std::string const& scheme, std::string const& value) {
        xml.writeStartElement(media, "category");
        xml.writeAttribute("scheme", QString::fromStdString(scheme));
        xml.writeCharacters(QString::fromStdString(value));
        xml.writeEndElement();
    };
    category(group.categoryScheme, group.category);
    category(group.developerTagScheme, group.developerTag);
    std::string keywords;
    // Joined with a comma and a space: "cat" and "dog" give "cat, dog".
    for (std::string const& word : group.keywords)
        keywords += (keywords.empty() ? "" : ", ") + word;
    xml.writeTextElement(media, "keywords", QString::fromStdString(keywords));
    if (group.isPrivate)
        xml.writeEmptyElement(yt, "private");
    // Closes the media group; the access controls below are children of the entry, not of the
    // group.
    xml.writeEndElement();
    for (YouTubeAccessControl const& control : entry.accessControls) {
        // Attributes written after an empty element still belong to it, until the next element is
        // started.
        xml.writeEmptyElement(yt, "accessControl");
        xml.writeAttribute("action", QString::fromStdString(control.action));
        xml.writeAttribute("permission", QString::fromStdString(control.permission));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return document.toStdString();
}

// Fills only the id and the two links; the media group and access controls of the result stay
// empty. A missing link leaves an empty string and is not a failure.
std::optional<YouTubeVideoEntry> YouTubeService::readEntry(std::string const& document) {
    std::optional<ReadLinks> const read = readLinks(document);
    if (!read || read->root != u"entry")
        return std::nullopt;
    YouTubeVideoEntry entry;
    entry.videoId = read->videoId;
    entry.alternateLink = linkOf(*read, "alternate");
    entry.captionTracksLink = linkOf(*read, kCaptionTracksRelation);
    return entry;
}

// A feed without a post link still counts as a feed, so a caller that wants to post has to check
// postLink for emptiness.
std::optional<YouTubeFeed> YouTubeService::readFeed(std::string const& document) {
    std::optional<ReadLinks> const read = readLinks(document);
    if (!read || read->root != u"feed")
        return std::nullopt;
    return YouTubeFeed{linkOf(*read, kPostRelation)};
}

} // namespace VtEditor
