/*
 * Keeps two property lists in step with their files through libplist. ProjectFileList holds the
 * parsed tree in memory: lookups go through getIndexForSrcPath, changes are made on the tree's own
 * nodes, and the whole tree is then written out again. It has to be read successfully before the
 * other operations do anything, which the factory function sees to. RecordingsUsedList holds plain
 * strings instead and puts them back into the file's dictionary when a project is added. In both,
 * an absent file counts as an empty list, while one that cannot be read leaves no list to work on.
 */
#include "editor/core/project/ProjectFileList.h"

#include "editor/core/project/PackageFiles.h"
#include "editor/core/util/VeskAlias.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <plist/plist.h>
#include <strings.h>
#include <system_error>

namespace VtEditor {

namespace fs = std::filesystem;

namespace {

constexpr char kFilesArray[] = "ProjFilesArray";
constexpr char kSourceInfo[] = "SourceInfoDict";
constexpr char kSourcePath[] = "SourceInfoDict_SrcPath";
constexpr char kAliasData[] = "SourceInfoDict_SrcAliasData";
constexpr char kDestPath[] = "DestPath";
constexpr char kUsedArray[] = "usedFileListArray";
constexpr char kNoList[] = " ERROR no project file read in or created, maybe called this before calling "
                           "readProjectFileList";

using PackageFiles::PlistRef;

// The file's dictionary; null when it cannot be read or is not a dictionary.
PlistRef readDictionary(std::string const& path) {
    PlistRef root = PackageFiles::readPlist(path);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return nullptr;
    return root;
}

// Takes a null dictionary as well, so callers can pass on the result of a lookup that found
// nothing.
std::optional<std::string> stringItem(plist_t dictionary, char const* key) {
    plist_t const item = dictionary ? plist_dict_get_item(dictionary, key) : nullptr;
    if (!item || plist_get_node_type(item) != PLIST_STRING)
        return std::nullopt;
    return PackageFiles::stringOf(item);
}

std::optional<VeskAlias::Data> dataItem(plist_t dictionary, char const* key) {
    plist_t const item = dictionary ? plist_dict_get_item(dictionary, key) : nullptr;
    if (!item || plist_get_node_type(item) != PLIST_DATA)
        return std::nullopt;
    char* value = nullptr;
    uint64_t length = 0;
    plist_get_data_val(item, &value, &length);
    // libplist hands out an allocated copy of the bytes; they are copied once more into the vector
    // so that the buffer can be freed here.
    VeskAlias::Data data(value, value + length);
    std::free(value);
    return data;
}

plist_t dataNode(VeskAlias::Data const& data) {
    // plist_new_data copies the bytes, so a temporary may be passed in.
    return plist_new_data(reinterpret_cast<char const*>(data.data()), data.size());
}

// Compares byte by byte, so in UTF-8 paths only ASCII letters lose their case: "Clip.MOV" equals
// "clip.mov", but "É" and "é" differ.
bool equalIgnoringCase(std::string const& a, std::string const& b) {
    return a.size() == b.size() && ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

// Owns the whole tree as it was read, not just the known keys, so entries this code does not know
// survive a rewrite. Nodes fetched from it are borrowed and live only as long as their place in
// the tree.
struct ProjectFileList::List {
    PlistRef dictionary;
};

ProjectFileList::ProjectFileList(DocumentPath documentPath) : m_documentPath(std::move(documentPath)) {}

// Defined here because destroying m_list needs the complete List, which the header only declares.
ProjectFileList::~ProjectFileList() = default;

std::unique_ptr<ProjectFileList> ProjectFileList::initWithEditorDocument(DocumentPath documentPath) {
    if (!documentPath) {
        VtLog::error("initWithProjPath - passed in EditorDocument is NULL");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<ProjectFileList> list(new ProjectFileList(std::move(documentPath)));
    if (!list->readProjectFileList())
        return nullptr;
    return list;
}

std::string ProjectFileList::getProjectFileListPath() const {
    std::string package = m_documentPath();
    // The standard file functions do not expand "~": with HOME as "/home/u", "~/Demo.vlproj"
    // becomes "/home/u/Demo.vlproj". Without HOME the path stays as given.
    if (package.starts_with("~"))
        if (char const* home = std::getenv("HOME"))
            package = home + package.substr(1);
    return (fs::path(package) / "media" / "ProjFileList.xml").string();
}

bool ProjectFileList::readProjectFileList() {
    std::string const path = getProjectFileListPath();
    std::error_code ignored;
    // No file is created for a new list; that happens at the first write.
    if (!fs::exists(path, ignored)) {
        m_list = std::make_unique<List>();
        m_list->dictionary.reset(plist_new_dict());
        return true;
    }
    // Parsed into a local first, so that a failed read leaves the list held so far untouched.
    PlistRef dictionary = readDictionary(path);
    if (!dictionary) {
        VtLog::error("readProjectFileList - error reading project file list dictionary");
        return false;
    }
    m_list = std::make_unique<List>();
    m_list->dictionary = std::move(dictionary);
    return true;
}

bool ProjectFileList::writeProjectFileList() {
    if (!m_list)
        return false;
    std::string const path = getProjectFileListPath();
    std::error_code ignored;
    // The folder may not exist yet. An error here is ignored, since the result comes from the
    // write that follows.
    fs::create_directories(fs::path(path).parent_path(), ignored);
    return PackageFiles::writePlist(path, m_list->dictionary.get());
}

int ProjectFileList::getIndexForSrcPath(std::string const& path) const {
    if (!m_list) {
        VtLog::error("isFileListedWithPath", kNoList);
        return -1;
    }
    plist_t const files = plist_dict_get_item(m_list->dictionary.get(), kFilesArray);
    if (!files || plist_get_node_type(files) != PLIST_ARRAY)
        return -1;
    // An entry without a source path is passed over but still counts, so the result is the real
    // position in the array, as the removal and the path check need it.
    for (uint32_t i = 0; i < plist_array_get_size(files); ++i) {
        plist_t const info = plist_dict_get_item(plist_array_get_item(files, i), kSourceInfo);
        if (auto const listed = stringItem(info, kSourcePath); listed && equalIgnoringCase(*listed, path))
            return int(i);
    }
    return -1;
}

bool ProjectFileList::addFileWithSourcePath(std::string const& path) {
    if (!m_list) {
        VtLog::error("isFileListedWithPath", kNoList, " ", path);
        return false;
    }
    // A path that is already listed, in whatever letter case, is refused before an alias is made.
    if (getIndexForSrcPath(path) >= 0)
        return false;
    std::optional<VeskAlias> const alias = VeskAlias::aliasWithPath(path);
    if (!alias) {
        VtLog::error("couldn't make alias for srcPath = ", path);
        return false;
    }
    plist_t files = plist_dict_get_item(m_list->dictionary.get(), kFilesArray);
    if (!files || plist_get_node_type(files) != PLIST_ARRAY) {
        // Covers a missing array and a value of another type, which the new array replaces. The
        // dictionary owns the array once it is set, and `files` stays usable as a borrowed
        // pointer.
        files = plist_new_array();
        plist_dict_set_item(m_list->dictionary.get(), kFilesArray, files);
    }
    plist_t const info = plist_new_dict();
    plist_dict_set_item(info, kSourcePath, plist_new_string(path.c_str()));
    plist_dict_set_item(info, kAliasData, dataNode(alias->aliasData()));
    plist_t const entry = plist_new_dict();
    plist_dict_set_item(entry, kSourceInfo, info);
    plist_dict_set_item(entry, kDestPath, plist_new_string(path.c_str()));
    // Each node passes to its parent when it is set or appended, so nothing is freed here.
    plist_array_append_item(files, entry);
    writeProjectFileList();
    return true;
}

void ProjectFileList::removeFileWithSourcePath(std::string const& path) {
    if (!m_list) {
        VtLog::error("removeFileWithSourcePath", kNoList);
        return;
    }
    int const index = getIndexForSrcPath(path);
    if (index < 0)
        return;
    // Frees the entry together with its child nodes; pointers into it must not be used afterwards.
    plist_array_remove_item(plist_dict_get_item(m_list->dictionary.get(), kFilesArray), uint32_t(index));
    writeProjectFileList();
}

void ProjectFileList::updateOldSrcPath(std::string const& oldPath, std::string const& newPath) {
    if (!m_list) {
        VtLog::error("updateFileWithOldSourcePath", kNoList);
        return;
    }
    // Removing comes first because the two paths may differ only in case: with "/a/Clip.mov" still
    // listed, adding "/a/clip.mov" would be refused. The new entry goes to the end of the array.
    removeFileWithSourcePath(oldPath);
    addFileWithSourcePath(newPath);
}

// Looks the path up, resolves its stored alias and brings the entry up to date with the result.
// `changed` may be null. A path that is not listed comes back as given, without a look at whether
// the file exists.
std::optional<std::string> ProjectFileList::verifyAndFixSrcPath(std::string const& path, bool* changed) {
    if (!m_list) {
        VtLog::error("verifyAndFixSrcPath", kNoList);
        if (changed)
            *changed = false;
        return path;
    }
    int const index = getIndexForSrcPath(path);
    if (index < 0) {
        if (changed)
            *changed = false;
        return path;
    }
    plist_t const entry =
        plist_array_get_item(plist_dict_get_item(m_list->dictionary.get(), kFilesArray), uint32_t(index));
    plist_t const info = plist_dict_get_item(entry, kSourceInfo);
    std::optional<VeskAlias::Data> const data = dataItem(info, kAliasData);
    if (!info || !data)
        return path;
    std::optional<VeskAlias> alias = VeskAlias::aliasWithData(*data);
    bool moved = false;
    // An alias record that cannot be turned into an alias is treated like one that does not
    // resolve.
    std::optional<std::string> const resolved = alias ? alias->fullPathWasChanged(&moved) : std::nullopt;
    if (changed)
        *changed = moved;
    if (!resolved) {
        VtLog::error("verifyAndFixSrcPath - can't resolve alias for ", path);
        // This frees `entry` and `info`, so the function returns without touching them again.
        removeFileWithSourcePath(path);
        return std::nullopt;
    }
    // A trashed file still resolves, so it needs its own check, made before the entry could be
    // pointed at the Trash.
    if (isPathInTrash(*resolved)) {
        removeFileWithSourcePath(path);
        if (changed)
            *changed = false;
        return std::nullopt;
    }
    if (!moved)
        return path;
    // When only the letter case differs, the entry still matches and nothing is written, but the
    // caller does get the new spelling.
    if (!equalIgnoringCase(*resolved, path)) {
        plist_dict_set_item(entry, kDestPath, plist_new_string(resolved->c_str()));
        plist_dict_set_item(info, kSourcePath, plist_new_string(resolved->c_str()));
        // If no new record can be made, the old one stays beside the new path.
        if (std::optional<VeskAlias> const fresh = VeskAlias::aliasWithPath(*resolved))
            plist_dict_set_item(info, kAliasData, dataNode(fresh->aliasData()));
        writeProjectFileList();
    }
    return resolved;
}

bool ProjectFileList::isPathInTrash(std::string const& path) {
    return VeskAlias::isPathInTrash(path);
}

std::vector<std::string> ProjectFileList::sourcePaths() const {
    std::vector<std::string> paths;
    plist_t const files = m_list ? plist_dict_get_item(m_list->dictionary.get(), kFilesArray) : nullptr;
    if (!files || plist_get_node_type(files) != PLIST_ARRAY)
        return paths;
    // Entries without a path are left out, so a position in the result need not match
    // getIndexForSrcPath.
    for (uint32_t i = 0; i < plist_array_get_size(files); ++i)
        if (auto const path =
                stringItem(plist_dict_get_item(plist_array_get_item(files, i), kSourceInfo), kSourcePath))
            paths.push_back(*path);
    return paths;
}

RecordingsUsedList RecordingsUsedList::initWithRecordingsPath(std::string const& bundlePath) {
    RecordingsUsedList list;
    list.m_bundlePath = bundlePath;
    list.m_listPath = (fs::path(bundlePath) / "UsedBy.xml").string();
    // The answer is not needed here: after a failed read m_projects is empty of a value, and the
    // other methods test for that.
    list.readUsedFileList();
    return list;
}

bool RecordingsUsedList::readUsedFileList() {
    std::error_code ignored;
    if (!fs::exists(m_listPath, ignored)) {
        m_projects.emplace();
        return true;
    }
    // Dropped before parsing, so that a failed second read does not leave the earlier projects in
    // place.
    m_projects.reset();
    PlistRef const dictionary = readDictionary(m_listPath);
    plist_t const array = dictionary ? plist_dict_get_item(dictionary.get(), kUsedArray) : nullptr;
    if (!array || plist_get_node_type(array) != PLIST_ARRAY)
        return false;
    m_projects.emplace();
    for (uint32_t i = 0; i < plist_array_get_size(array); ++i) {
        plist_t const item = plist_array_get_item(array, i);
        // Items that are not strings are skipped, and the next write leaves them out of the array.
        if (plist_get_node_type(item) != PLIST_STRING)
            continue;
        m_projects->push_back(PackageFiles::stringOf(item));
    }
    return true;
}

void RecordingsUsedList::addToUsedListProjectPath(std::string const& projectPath) {
    // Without this stop, a list that could not be read would be replaced by one holding only this
    // project.
    if (!m_projects) {
        VtLog::error(
            "RecordingsUsedList - addToUsedListProjectPath - can't get dictionary or file list array so "
            "can't add path, make sure you called initWithRecordingsPath before calling this method");
        return;
    }
    if (std::find(m_projects->begin(), m_projects->end(), projectPath) != m_projects->end())
        return;
    m_projects->push_back(projectPath);
    // The file is read again so that its other keys are kept; only the array of projects is
    // replaced.
    PlistRef dictionary = readDictionary(m_listPath);
    if (!dictionary)
        dictionary.reset(plist_new_dict());
    plist_t const array = plist_new_array();
    for (std::string const& path : *m_projects)
        plist_array_append_item(array, plist_new_string(path.c_str()));
    plist_dict_set_item(dictionary.get(), kUsedArray, array);
    PackageFiles::writePlist(m_listPath, dictionary.get());
}

int RecordingsUsedList::howManyProjectsAreUsingThisRecording() const {
    // A list that could not be read counts 0, just as an empty one does.
    return m_projects ? int(m_projects->size()) : 0;
}

} // namespace VtEditor
