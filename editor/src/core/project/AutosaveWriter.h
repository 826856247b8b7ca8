// Writes a project's autosave document ("~project.xml") on a thread of its own, so that the interface
// goes on while the document is made and written. The document is made under the project's read
// lock; an edit made meanwhile does not wait for the whole document: the writer lets the lock go,
// and once the edit is done begins the document again, so that it holds the edit. One write at a
// time; the owner (the document, on the editing thread) takes each result before a save, a
// clean-up or its end.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class AutosaveWriter {
public:
    AutosaveWriter() = default;
    // Waits for a running write.
    ~AutosaveWriter();
    AutosaveWriter(AutosaveWriter const&) = delete;
    AutosaveWriter& operator=(AutosaveWriter const&) = delete;

    // Starts writing the project's autosave into the package; `written` is called on the writer's
    // thread when it is done. False, and nothing started, while the last write still runs.
    bool start(std::shared_ptr<ZuMediaLib::ZuProject const> project, std::string const& packagePath,
               std::function<void()> written = {});
    bool writing() const { return m_writing.load(); }
    // Waits for the write started last and answers its result (0, or the document file's error code)
    // with its package, once; none when there is no result to take.
    struct Result {
        int code = 0;
        std::string packagePath;
        // How often the document was begun again after an edit.
        int restarts = 0;
    };
    std::optional<Result> take();

private:
    int write(ZuMediaLib::ZuProject const& project, std::string const& packagePath);

    std::thread m_thread;
    std::atomic<bool> m_writing{false};
    Result m_result;
};

} // namespace VtEditor
