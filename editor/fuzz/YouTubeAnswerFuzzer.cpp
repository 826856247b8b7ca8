// Feeds arbitrary bytes as the video site's answer (head and body, FuzzAnswer.h) to what its client
// makes of them: the feed of a sign-in or caption-tracks answer, the uploaded entry of an upload's final
// answer, and, for an error, the title and message the user is shown, read from the status and the
// server's text (a plain word or an XML error document). A result comes only from a 2xx; an error has
// the answer's status as its code and a title and message to show.
#include "FuzzAnswer.h"
#include "editor/YouTubeUploader/YouTubeError.h"
#include "editor/YouTubeUploader/YouTubeService.h"

#include <cstddef>
#include <cstdint>
#include <variant>

using namespace VtEditor;

namespace {

void check(VtHttp::Response const& answer, YouTubeError const* error) {
    if (!error)
        return;
    if (error->code != static_cast<int>(answer.status))
        __builtin_trap();
    YouTubeErrorDictionary const shown = convertYoutubeErrorToDictionary(*error);
    if (shown.errorTitle.isEmpty() || shown.errorMessage.isEmpty() || shown.errorCode != error->code)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    VtHttp::Response const answer = VtFuzzAnswer::answerOf(data, size);
    std::variant<YouTubeFeed, YouTubeError> const feed = YouTubeService::feedOfAnswer(answer);
    if (!answer.isSuccess() && std::holds_alternative<YouTubeFeed>(feed))
        __builtin_trap();
    check(answer, std::get_if<YouTubeError>(&feed));
    std::variant<YouTubeVideoEntry, YouTubeError> const entry = YouTubeService::entryOfAnswer(answer);
    if (!answer.isSuccess() && std::holds_alternative<YouTubeVideoEntry>(entry))
        __builtin_trap();
    check(answer, std::get_if<YouTubeError>(&entry));
    return 0;
}
