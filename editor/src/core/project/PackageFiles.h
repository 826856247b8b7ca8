// The small files of project packages and the support folder: whole files written so that a reader
// sees either the old or the new content, never a part (a temporary file beside the target, flushed
// to the disk and renamed over it), and the property lists among them (the view settings, the
// autosave list) in their XML form. Main thread only, like the documents that use them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace VtEditor::PackageFiles {

// What a temporary file's name puts between its file's name and six characters of its own
// ("project.xml.saving-a1B2c3").
inline constexpr char const* temporaryMarker = ".saving-";

// Writes the bytes into a new temporary file beside the path and flushes it to the disk; the path of
// that file, or empty when it could not be written whole (nothing is left behind then). The file is
// locked until replaceWithTemporary or discardTemporary ends it.
std::string writeTemporaryBeside(std::string const& path, std::string_view bytes);
// The same with the bytes in pieces that follow each other.
std::string writeTemporaryBeside(std::string const& path, std::vector<std::string_view> const& pieces);
// Renames the temporary file over the path and flushes the folder; false when the rename failed (the
// temporary file is removed, the path keeps its old content).
bool replaceWithTemporary(std::string const& temporaryPath, std::string const& path);
// Why the calling thread's last write above failed, in the system's words ("No space left on
// device"); empty when it did not fail.
std::string lastWriteFailure();
// Removes a temporary file that is not to replace its file.
void discardTemporary(std::string const& temporaryPath);
// Whether a live process (this one included) holds the file's lock while it writes it.
bool isHeldByAWriter(std::string const& path);
// Removes the temporary files in the folder that no live writer holds: the leftovers of saves that
// were killed before they ended. The paths removed.
std::vector<std::string> removeLeftoverTemporaries(std::string const& folder);
// Both in one; false leaves the old file as it was.
bool writeFileAtomically(std::string const& path, std::string_view bytes);

// A property list's root node (libplist's), freed with the holder; null when the file is missing, is
// no plain file, does not parse, or is a binary list with U+0000 in a string or key.
struct PlistFree {
    void operator()(void* node) const;
};
using PlistRef = std::unique_ptr<void, PlistFree>;
PlistRef readPlist(std::string const& path);
// The text of a string node, whole (it may hold U+0000).
std::string stringOf(void* node);
// Writes the node as an XML property list, atomically.
bool writePlist(std::string const& path, void* root);

// A value of a property-list dictionary as the package's settings hold them.
using PlistValue = std::variant<std::int64_t, double, std::string, std::vector<std::int64_t>>;
using PlistDictionary = std::map<std::string, PlistValue>;

// The dictionary of an XML or binary property list; none when the file is missing or holds no
// dictionary. Values of other kinds are left out, as are reals that are not finite; numbers in arrays
// are truncated to integers, and an array holding a number no 64-bit integer holds is left out.
std::optional<PlistDictionary> readDictionary(std::string const& path);
bool writeDictionary(std::string const& path, PlistDictionary const& dictionary);
// A property list whose root is an array of strings; none when the file is missing or holds no array
// (other elements are left out).
std::optional<std::vector<std::string>> readStringArray(std::string const& path);
bool writeStringArray(std::string const& path, std::vector<std::string> const& strings);

// A number of the dictionary: a finite number or numeric string; none for anything else.
std::optional<double> numberValue(PlistDictionary const& dictionary, std::string const& key);

} // namespace VtEditor::PackageFiles
