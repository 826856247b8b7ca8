// The functions expressions may call, by name: the sixteen builtins and the user functions that
// "defun" stores. The process-wide library is made on first use and never destroyed; parsing
// against it is not made for concurrent callers.
#pragma once

#include <map>
#include <memory>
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

private:
    ExpressionLibrary();

    FunctionMap m_functions;
    static ExpressionLibrary* s_library;
};

} // namespace ZuMediaLib
