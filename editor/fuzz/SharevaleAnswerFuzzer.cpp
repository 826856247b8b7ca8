// Feeds arbitrary bytes as the sharing service's answer (head and body, FuzzAnswer.h) to what its
// client makes of them: a call's record or error record, and an upload's final answer. An answer with
// an error record never gives a record too; a record comes only from a 200 whose body is a JSON object;
// an upload answer that is not a 2xx always gives an error record, with a code.
#include "FuzzAnswer.h"
#include "editor/SharevaleCommunicator/SharevaleProxy.h"

#include <cstddef>
#include <cstdint>
#include <optional>

using SharevaleFramework::SharevaleProxy;
using SharevaleFramework::SVRecord;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    VtHttp::Response const answer = VtFuzzAnswer::answerOf(data, size);
    std::optional<SVRecord> error;
    std::optional<SVRecord> const record =
        SharevaleProxy::recordOfAnswer("Sharevale.Upload.CreateSession", answer, error);
    if (record && (error || answer.status != 200))
        __builtin_trap();
    if (error && !error->contains("code"))
        __builtin_trap();
    // What the calls read of a record: the session, a group and the media set's values.
    if (record) {
        (void)record->value("session").toString();
        (void)record->value("mediaGroup").toMap().value("id").toString();
        (void)record->value("mediaSetId").toString();
    }
    std::optional<SVRecord> const refused = SharevaleProxy::errorOfUploadAnswer(answer);
    if (refused.has_value() == answer.isSuccess())
        __builtin_trap();
    if (refused && !refused->contains("code"))
        __builtin_trap();
    return 0;
}
