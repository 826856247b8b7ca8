// A screen-metadata loader for tests: serves recorded streams from memory by path, records each
// call and can be told which paths exist and which fail to read. Installed by a test (and
// removed again) through ScreenMetaData::setLazyLoader; one test thread uses it.
#pragma once

#include "medialib/parameters/ParameterInstances.h"
#include "medialib/timeline/FileRepresentation.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenMetaDataLoader.h"

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace VtTest {

// Tests fill the maps and path sets first, and the load overrides then all go through one private
// template that picks the map by value type. The overrides are const, so the logs they write to
// are mutable.
class MemoryScreenMetaDataLoader : public VtMediaLib::ScreenMetaDataLoader {
public:
    // Pairs of tick and value, turned into keyframes in the order given.
    template <class T> using Records = std::vector<std::pair<long long, T>>;
    using RectList = std::list<VtMediaLib::Rect<float>>;

    // One entry per load. The operation is the name of the called method, which tells apart
    // methods that read from the same map.
    struct Call {
        std::string operation;
        std::string path;
        std::string name;
    };

    // --- what the "file system" holds ---
    void addFile(std::string const& path) { existing.insert(path); }
    // Serving the same path and type again replaces the earlier records, while records of
    // different types can share a path. T is deduced from a Records vector but must be named when
    // a braced list is passed.
    template <class T> void serve(std::string const& path, Records<T> records) {
        addFile(path);
        recordsOf<T>()[path] = std::move(records);
    }
    // The path exists, but reading it throws.
    void failOn(std::string const& path) {
        addFile(path);
        // Failure takes precedence over served records, because the load checks this set first.
        failing.insert(path);
    }

    // Like the other overrides, this one ignores the edit rate and passes its own name on for the
    // log.
    std::shared_ptr<VtMediaLib::Parameter<VtMediaLib::Rect<float>>>
    loadRects(std::string const& file, std::string const& name,
              std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
              std::weak_ptr<const VtMediaLib::ProjectEditRate>) const override {
        return load<VtMediaLib::Rect<float>>("loadRects", file, name, owner);
    }
    std::shared_ptr<VtMediaLib::Parameter<VtMediaLib::Point>>
    loadPoints(std::string const& file, std::string const& name,
               std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
               std::weak_ptr<const VtMediaLib::ProjectEditRate>) const override {
        return load<VtMediaLib::Point>("loadPoints", file, name, owner);
    }
    std::shared_ptr<VtMediaLib::Parameter<int>>
    loadInts(std::string const& file, std::string const& name,
             std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
             std::weak_ptr<const VtMediaLib::ProjectEditRate>) const override {
        return load<int>("loadInts", file, name, owner);
    }
    // Here each keyframe carries a whole list of rectangles, not a single one.
    std::shared_ptr<VtMediaLib::Parameter<RectList>>
    loadRectCollection(std::string const& file, std::string const& name,
                       std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
                       std::weak_ptr<const VtMediaLib::ProjectEditRate>) const override {
        return load<RectList>("loadRectCollection", file, name, owner);
    }
    std::shared_ptr<VtMediaLib::Parameter<double>>
    loadDoubles(std::string const& file, std::string const& name,
                std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
                std::weak_ptr<const VtMediaLib::ProjectEditRate>) const override {
        return load<double>("loadDoubles", file, name, owner);
    }
    std::shared_ptr<VtMediaLib::Parameter<std::string>>
    loadStrings(std::string const& file, std::string const& name,
                std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
                std::weak_ptr<const VtMediaLib::ProjectEditRate>) const override {
        return load<std::string>("loadStrings", file, name, owner);
    }
    // Reads the same map as loadStrings, so strings served for a path are returned by both. Only
    // the logged operation shows which one was called.
    std::shared_ptr<VtMediaLib::Parameter<std::string>>
    loadCursorImagePaths(std::string const& file, std::string const& name,
                         std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
                         std::weak_ptr<const VtMediaLib::ProjectEditRate>) const override {
        return load<std::string>("loadCursorImagePaths", file, name, owner);
    }
    // Shares its records with loadDoubles in the same way.
    std::shared_ptr<VtMediaLib::Parameter<double>>
    loadCursorOpacity(std::string const& file, std::string const& name,
                      std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
                      std::weak_ptr<const VtMediaLib::ProjectEditRate>) const override {
        return load<double>("loadCursorOpacity", file, name, owner);
    }

    bool fileExists(std::string const& path) const override {
        // Logged before the answer is known, so queries for unknown and empty paths are recorded
        // as well.
        existsQueries.push_back(path);
        return !path.empty() && existing.count(path) > 0;
    }

    // Both sets are open to tests. A path put straight into the failing set makes loads throw
    // while fileExists still answers false, which failOn avoids by adding it to both.
    std::set<std::string> existing;
    std::set<std::string> failing;
    // Kept in call order and not cleared by the loader, so a test that checks a later phase has to
    // clear it or compare sizes.
    mutable std::vector<Call> calls;
    mutable std::vector<std::string> existsQueries;

private:
    template <class T> std::map<std::string, Records<T>>& recordsOf() {
        // Going through a const pointer selects the const overload, since a plain call would
        // recurse into this one. The cast then removes only the const that was added here.
        return const_cast<std::map<std::string, Records<T>>&>(
            static_cast<MemoryScreenMetaDataLoader const*>(this)->recordsOf<T>());
    }
    template <class T> std::map<std::string, Records<T>> const& recordsOf() const {
        // The branches return references to different map types, so this must be if constexpr: an
        // ordinary if would not compile. The last branch fits only RectList, and another type
        // ending up there is a compile error. A new value type needs its own map and a branch
        // here.
        if constexpr (std::is_same_v<T, int>)
            return m_ints;
        else if constexpr (std::is_same_v<T, double>)
            return m_doubles;
        else if constexpr (std::is_same_v<T, std::string>)
            return m_strings;
        else if constexpr (std::is_same_v<T, VtMediaLib::Point>)
            return m_points;
        else if constexpr (std::is_same_v<T, VtMediaLib::Rect<float>>)
            return m_rects;
        else
            return m_rectLists;
    }

    // Logs the call, throws for a failing path and otherwise builds a parameter from the stored
    // records. A path without records of this type gives a parameter to which no keyframes were
    // added, not null and not an error, so only fileExists tells an unknown path from an empty
    // one.
    template <class T>
    std::shared_ptr<VtMediaLib::Parameter<T>> load(char const* operation, std::string const& file,
                                                   std::string const& name,
                                                   std::weak_ptr<const VtMediaLib::ThreadSafe> owner) const {
        // Logged before the failure check, so loads that throw are recorded too.
        calls.push_back({operation, file, name});
        if (failing.count(file))
            throw std::runtime_error("unreadable side file " + file);
        auto parameter = std::make_shared<VtMediaLib::LeftParameter<T>>(owner, name, nullptr);
        auto const& all = recordsOf<T>();
        auto const found = all.find(file);
        // Records of {0, 1.5} and {5, 2.5}, for example, become two keyframes, at ticks 0 and 5.
        if (found != all.end())
            for (auto const& [tick, value] : found->second)
                parameter->addKeyFrame(VtMediaLib::RationalTime(tick), value, VtMediaLib::RationalTime(0));
        return parameter;
    }

    // One map per value type, since Records differs for each. The template recordsOf chooses among
    // them.
    std::map<std::string, Records<int>> m_ints;
    std::map<std::string, Records<double>> m_doubles;
    std::map<std::string, Records<std::string>> m_strings;
    std::map<std::string, Records<VtMediaLib::Point>> m_points;
    std::map<std::string, Records<VtMediaLib::Rect<float>>> m_rects;
    std::map<std::string, Records<RectList>> m_rectLists;
};

// Installs a loader for the life of a test and removes it again.
class ScopedLazyLoader {
public:
    // The loader is passed on as a raw pointer and not deleted here, so it must outlive this
    // object. Declaring it first in the test ensures that.
    explicit ScopedLazyLoader(VtMediaLib::ScreenMetaDataLoader* loader) {
        VtMediaLib::ScreenMetaData::setLazyLoader(loader);
    }
    // Resets to no loader and not to the one installed before, so after a nested scope ends the
    // outer loader is no longer in place.
    ~ScopedLazyLoader() { VtMediaLib::ScreenMetaData::setLazyLoader(nullptr); }
    // Not copyable, because the first copy to be destroyed would remove the loader while the other
    // still counts on it.
    ScopedLazyLoader(ScopedLazyLoader const&) = delete;
    ScopedLazyLoader& operator=(ScopedLazyLoader const&) = delete;
};

// The movie clip a recording's side files lie beside.
class FixedFileRepresentation : public VtMediaLib::FileRepresentation {
public:
    // The parameter has the same name as the member: the name outside the parentheses is the
    // member, the one inside the parameter.
    explicit FixedFileRepresentation(std::string container) : container(std::move(container)) {}
    std::string fileName() const override { return container; }
    std::string containerFileName() const override { return container; }
    // Public and read on each call, so a test that changes it changes both file names at once.
    std::string container;
};

} // namespace VtTest
