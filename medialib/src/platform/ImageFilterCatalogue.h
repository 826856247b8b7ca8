// The names of the image filters the renderer offers, by category (transitions,
// video filters, generators), each an ordered list of UTF-8 names. The effect
// library reads them once while it loads; the renderer registers its provider
// before that. Without a provider every list is empty. Any thread may call.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib::platform {

enum class ImageFilterCategory { Transition, Video, Generator };

class ImageFilterCatalogue {
public:
    virtual ~ImageFilterCatalogue() = default;

    // In the provider's own order; possibly empty.
    virtual std::vector<std::string> filterNamesInCategory(ImageFilterCategory category) const = 0;

    // The registered provider, or one that knows no filters.
    static std::shared_ptr<ImageFilterCatalogue const> provider();
    // An empty pointer puts the empty provider back. Only effect libraries
    // loaded afterwards see the change.
    static void setProvider(std::shared_ptr<ImageFilterCatalogue const> provider);
};

} // namespace VtMediaLib::platform
