/*
 * Starts helper programs with vfork and execvpe, and reaps them with waitpid. spawn() is the one
 * place a child is made: TestProcess::start() keeps the pid it returns for running(),
 * raisePriority() and stop(), while runProgram() blocks until its child ends and hands back the
 * exit status. In a TestProcess, m_pid above zero means a child not yet reaped; running() and
 * stop() set it to -1 once waitpid has collected the child, so a pid the system may give to
 * another process is not signalled later.
 */
#include "support/TestProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace KryCaptureTest {

namespace {

// keepFd is the one descriptor above 2 that stays open in the child, under the same number;
// outputFd becomes its standard output. With -1 nothing extra is kept and output goes to
// /dev/null.
pid_t spawn(std::vector<std::string> const& argv, std::vector<std::pair<std::string, std::string>> const& env,
            int keepFd, int outputFd) {
    // Everything the child needs is made before the fork: only async-signal-safe calls follow it.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string line(*entry);
        bool replaced = false;
        // The "=" belongs to the match: an override of HOME must drop "HOME=/root" but keep
        // "HOMEPAGE=x".
        for (auto const& item : env)
            replaced = replaced || line.rfind(item.first + "=", 0) == 0;
        if (!replaced)
            environment.push_back(line);
    }
    for (auto const& [name, value] : env)
        environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& line : environment)
        envp.push_back(line.data());
    envp.push_back(nullptr);
    std::vector<char*> args;
    for (auto const& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    // vfork, not fork: the child shares the test program's memory until it runs the program, so the
    // kernel neither copies the page tables of a sanitizer-sized address space at each start nor tears
    // the copy down again at the exec. The child only makes system calls on what was made above.
    pid_t pid = vfork();
    if (pid != 0) {
        close(null);
        return pid;
    }
    // A test program that is killed takes its servers with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(null, 0);
    // dup2 clears close-on-exec on the copy, so 0, 1 and 2 survive the exec although null was
    // opened with O_CLOEXEC.
    dup2(outputFd >= 0 ? outputFd : null, 1);
    dup2(null, 2);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd)
            close(fd);
    execvpe(args[0], args.data(), envp.data());
    // _exit, not exit: the child still shares the parent's memory, and exit would run the parent's
    // exit handlers and flush its streams. runProgram() then reports 127 for a program that could
    // not be run.
    _exit(127);
}

} // namespace

bool TestProcess::raisePriority(int priority) {
    if (m_pid <= 0)
        return false;
    sched_param parameters{};
    parameters.sched_priority =
        std::clamp(priority, sched_get_priority_min(SCHED_RR), sched_get_priority_max(SCHED_RR));
    rlimit niceLimit{};
    // RLIMIT_NICE counts upwards from nice 20: a limit of 30 allows 20 - 30 = -10, and 40 or more
    // allows -20. A result of 0 or above is no gain, so setpriority is then not tried.
    int const lowestNice = ::getrlimit(RLIMIT_NICE, &niceLimit) != 0 ? 0
                           : niceLimit.rlim_cur == RLIM_INFINITY
                               ? -20
                               : std::max(-20, 20 - int(std::min<rlim_t>(niceLimit.rlim_cur, 40)));
    bool raised = false;
    // With an error code the iterator does not throw when the folder of a child that has ended
    // cannot be opened; the loop then runs zero times and the answer is false.
    std::error_code error;
    for (auto const& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(m_pid) + "/task", error)) {
        pid_t const tid = pid_t(std::atoi(task.path().filename().c_str()));
        if (::sched_setscheduler(tid, SCHED_RR, &parameters) == 0 ||
            (lowestNice < 0 && ::setpriority(PRIO_PROCESS, id_t(tid), lowestNice) == 0))
            raised = true;
    }
    return raised;
}

bool TestProcess::start(std::vector<std::string> const& argv,
                        std::vector<std::pair<std::string, std::string>> const& env, int keepOutputFd) {
    // A second start ends and reaps the earlier child first, else its pid would be lost.
    stop();
    m_pid = spawn(argv, env, keepOutputFd, -1);
    return m_pid > 0;
}

bool TestProcess::running() {
    if (m_pid <= 0)
        return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

void TestProcess::stop() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    // Up to 100 looks 20 ms apart give the program about two seconds to end by itself before
    // SIGKILL.
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

int runProgram(std::vector<std::string> const& argv,
               std::vector<std::pair<std::string, std::string>> const& env, std::string* output) {
    int fds[2] = {-1, -1};
    if (output != nullptr && pipe(fds) != 0)
        return -1;
    pid_t pid = spawn(argv, env, -1, output != nullptr ? fds[1] : -1);
    if (output != nullptr) {
        // The parent's copy of the write end must go first, or read would never see the end of the
        // output. Reading comes before waitpid because a child that fills the pipe blocks until
        // somebody empties it.
        close(fds[1]);
        char chunk[4096];
        ssize_t n = 0;
        while ((n = read(fds[0], chunk, sizeof chunk)) > 0)
            output->append(chunk, size_t(n));
        close(fds[0]);
    }
    if (pid <= 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool programExists(std::string const& name) {
    char const* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (access((std::filesystem::path(folder) / name).c_str(), X_OK) == 0)
            return true;
    return false;
}

} // namespace KryCaptureTest
