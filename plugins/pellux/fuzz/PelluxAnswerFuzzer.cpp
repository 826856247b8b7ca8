// Feeds arbitrary bytes as the lecture server's answer (head and body, FuzzAnswer.h) to what its client
// makes of them: the session of a sign-in, the new presentation's id and the published address. A value
// comes only from an answer of the status its request expects; any other status is a failure with the
// error the plug-in reports, which always has a description and a recovery suggestion.
#include "FuzzAnswer.h"
#include "PelluxServerClient.h"

#include <cstddef>
#include <cstdint>

using namespace Pellux;

namespace {

void checkFailure(PelluxServerFailure const& failure, VtHttp::Response const& answer) {
    if (failure.error.localizedDescription.isEmpty() ||
        failure.error.userInfo.value("NSLocalizedRecoverySuggestion").toString().isEmpty() ||
        failure.error.code != answer.status)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    VtHttp::Response const answer = VtFuzzAnswer::answerOf(data, size);
    try {
        PelluxSession const session = PelluxServerClient::sessionOfAnswer(answer);
        if (answer.status != 200 || session.token.isEmpty())
            __builtin_trap();
    } catch (PelluxServerFailure const& failure) {
        checkFailure(failure, answer);
    }
    for (auto const& [status, key] : {std::pair<long, char const*>{201, "id"}, {200, "url"}}) {
        try {
            (void)PelluxServerClient::valueOfAnswer(answer, status, key);
            if (answer.status != status)
                __builtin_trap();
        } catch (PelluxServerFailure const& failure) {
            checkFailure(failure, answer);
        }
    }
    return 0;
}
