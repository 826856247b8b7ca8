/*
 * Keeps one process-wide provider of filter names behind a mutex. Readers get a shared pointer, so
 * a provider replaced in the meantime lives on until its last holder lets go.
 */
#include "medialib/platform/ImageFilterCatalogue.h"

#include <mutex>

namespace VtMediaLib::platform {

namespace {

class EmptyImageFilterCatalogue : public ImageFilterCatalogue {
public:
    std::vector<std::string> filterNamesInCategory(ImageFilterCategory) const override { return {}; }
};

struct Registry {
    std::mutex mutex;
    std::shared_ptr<ImageFilterCatalogue const> provider;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

std::shared_ptr<ImageFilterCatalogue const> ImageFilterCatalogue::provider() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Filled on demand, so that callers get a usable provider even after setProvider stored an
    // empty pointer.
    if (!r.provider)
        r.provider = std::make_shared<EmptyImageFilterCatalogue>();
    return r.provider;
}

void ImageFilterCatalogue::setProvider(std::shared_ptr<ImageFilterCatalogue const> provider) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.provider = std::move(provider);
}

} // namespace VtMediaLib::platform
