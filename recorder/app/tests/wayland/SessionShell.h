#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VtRecorderTest {

// A bash that has sourced a script of scripts/ (the Wayland session's, the private X server's) and
// runs the caller's commands one at a time; it ends when the object goes, after what its EXIT trap
// does.
class SessionShell {
public:
    explicit SessionShell(std::string const& script) {
        int input[2], output[2];
        if (::pipe(input) != 0 || ::pipe(output) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(input[0], 0);
            ::dup2(output[1], 1);
            ::close(input[1]);
            ::close(output[0]);
            ::execlp("bash", "bash", "-s", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(input[0]);
        ::close(output[1]);
        m_in = ::fdopen(input[1], "w");
        m_out = ::fdopen(output[0], "r");
        run("source '" + script + "'");
    }
    ~SessionShell() {
        if (m_in != nullptr)
            std::fclose(m_in);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        if (m_out != nullptr)
            std::fclose(m_out);
    }

    // Runs the command and answers its exit status, and what it printed in output.
    int run(std::string const& command, std::string* output = nullptr) {
        if (m_in == nullptr || m_out == nullptr)
            return -1;
        std::fprintf(m_in, "%s 2>&1\necho \"@done $?\"\n", command.c_str());
        std::fflush(m_in);
        std::array<char, 4096> line{};
        while (std::fgets(line.data(), int(line.size()), m_out) != nullptr) {
            std::string text(line.data());
            if (text.rfind("@done ", 0) == 0)
                return std::atoi(text.c_str() + 6);
            if (output != nullptr)
                *output += text;
        }
        return -1;
    }

    std::string variable(std::string const& name) {
        std::string value;
        run("printf '%s\\n' \"$" + name + "\"", &value);
        if (!value.empty() && value.back() == '\n')
            value.pop_back();
        return value;
    }

private:
    pid_t m_pid = -1;
    FILE* m_in = nullptr;
    FILE* m_out = nullptr;
};

} // namespace VtRecorderTest
