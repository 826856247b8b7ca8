// A persistent reference to a file that finds the file again after it was moved or renamed on its
// file system: the path it was made from with the file's device and inode, and the facts that tell
// the file from a later one given the same inode (its birth time where the file system keeps one,
// else its size and modification time). Resolving looks at the
// recorded path first, then for the same inode on the same device (the volume's Trash folders, then
// the folders around the old place up to three levels, nearest first, a bounded number of entries),
// and says whether the file was found at a new place. Its bytes are stored by callers as data. Any thread;
// one object per thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VtEditor {

class VeskAlias {
public:
    using Data = std::vector<std::uint8_t>;

    // None when nothing exists at the path.
    static std::optional<VeskAlias> aliasWithPath(std::string const& path);
    // None for bytes that are no alias record.
    static std::optional<VeskAlias> aliasWithData(Data const& data);

    Data aliasData() const;
    // The file's current path, or none when it cannot be found. `changed`, when given, is true exactly
    // when the file was found at a new place; the record then holds that place.
    std::optional<std::string> fullPathWasChanged(bool* changed);

    std::string const& recordedPath() const { return m_path; }

    // Whether the path lies inside a Trash folder of its volume (the user's Trash for the home
    // volume, ".Trash/<uid>" or ".Trash-<uid>" at the top of another).
    static bool isPathInTrash(std::string const& path);

    // What identifies the file besides its place.
    struct Identity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t birthNanoseconds = 0; // 0 when the file system keeps none
        std::uint64_t size = 0;
        std::int64_t modifiedNanoseconds = 0;
        bool sameFile(Identity const& other) const;
    };

private:
    VeskAlias(std::string path, Identity identity) : m_path(std::move(path)), m_identity(identity) {}

    std::string m_path;
    Identity m_identity;
};

} // namespace VtEditor
