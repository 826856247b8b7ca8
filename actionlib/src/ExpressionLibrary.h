// The functions expressions may call, by name: the sixteen builtins and the user functions that
// "defun" stores. The process-wide library is made on first use (by any thread) and never
// destroyed; a parse against it holds its mutex, since a project may be read on a thread of its own
// while the program's built-in actions are parsed on the main one.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace ZuMediaLib {

class Func;

class ExpressionLibrary {
public:
    using FunctionMap = std::map<std::string, std::shared_ptr<Func const>>;

    static ExpressionLibrary& get();
    // A new map holding only the builtins, for a parse that must not touch the process-wide library.
    static FunctionMap builtins();

    FunctionMap& functions() { return m_functions; }
    FunctionMap const& functions() const { return m_functions; }
    // Held while the process-wide library is read or changed.
    std::mutex& mutex() { return m_mutex; }

private:
    ExpressionLibrary();

    FunctionMap m_functions;
    std::mutex m_mutex;
    static ExpressionLibrary* s_library;
};

} // namespace ZuMediaLib
