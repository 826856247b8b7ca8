// libFuzzer target: any bytes as a recovery index. The reader must end with records, an end or its
// label error, and never read or allocate past what the index holds.
#include "moviewriter/QTRecoveryIndex.h"
#include "vtbase/KryException.h"

#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::vector<std::uint8_t> bytes(data, data + size);
    std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "r");
    if (stream == nullptr)
        return 0;
    VtRenderLib::QTRecoveryIndex reader(stream, std::int64_t(size));
    std::uint32_t width, height;
    if (reader.readHeader(width, height)) {
        try {
            while (reader.readNext()) {
                if (reader.position() > std::int64_t(size))
                    __builtin_trap();
            }
        } catch (VtBase::KryException const&) {
            // an unknown label: the reader's one error
        }
    }
    std::fclose(stream);
    return 0;
}
