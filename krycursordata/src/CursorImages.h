// The cursor images a clip shows, read from the recording's cursor data file in one go when the
// clip's cursor renderer is made, so that drawing never opens the file. Immutable once read, held
// by shared pointer; any thread may ask it.
#pragma once

#include "krycursordata/CursorData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KryCursorData {

class CursorImages {
public:
    // Reads the image of each id from the file. A file that cannot be opened holds nothing; one
    // that cannot be read keeps what was read before the fault and tells it by error().
    static std::shared_ptr<CursorImages const> read(std::string const& path,
                                                    std::vector<std::uint64_t> const& ids);

    // Whether the file could be opened.
    bool opened() const { return m_opened; }
    // The file's format word, as Reader::format(); 0 for a file that could not be opened.
    std::uint32_t format() const { return m_format; }
    // The image stored for the id; empty when the file holds none or it was not asked for.
    std::shared_ptr<CursorData> image(std::uint64_t id) const;
    // The reader's message when the file could not be read; empty otherwise.
    std::string const& error() const { return m_error; }

private:
    bool m_opened = false;
    std::uint32_t m_format = 0;
    std::map<std::uint64_t, std::shared_ptr<CursorData>> m_images;
    std::string m_error;
};

} // namespace KryCursorData
