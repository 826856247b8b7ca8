// The exception of the SWF reader's file layer: a read past the end or a failed transfer.
#pragma once

#include <exception>

class CFileException : public std::exception {
public:
    explicit CFileException(int error) : m_error(error) {}
    [[noreturn]] static void ThrowErrno(int error) { throw CFileException(error); }
    int error() const { return m_error; }
    char const* what() const noexcept override { return "SWF file read or write failed"; }

private:
    int m_error;
};
