/*
 * Runs the openssl program as child processes to fill a folder with a throwaway CA, a server
 * certificate signed by it and a separate self-signed certificate. The constructor does all the
 * work: it writes the extension file, runs the commands through runQuietly and keeps either
 * success or the first failure for ok() and error(). The files stay in the folder afterwards.
 */
#include "httpclienttest/TestCertificateAuthority.h"

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace VtHttpTest {

int runQuietly(std::initializer_list<std::string> arguments) {
    // The list's strings are const while argv needs writable char pointers, hence the copies. argv
    // points into words, so words must not change until the spawn is done. The list must hold at
    // least the program name, which is looked up on PATH.
    std::vector<std::string> words(arguments);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int const spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child is reaped. A child ended
    // by a signal has no exit status and gives -1.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TestCertificateAuthority::TestCertificateAuthority(std::filesystem::path folder)
    : m_folder(std::move(folder)) {
    std::filesystem::create_directories(m_folder);
    auto const f = [this](char const* name) { return (m_folder / name).string(); };
    {
        // The enclosing block closes the stream, so the text has left its buffer before openssl
        // opens the file.
        std::ofstream ext(f("server.ext"));
        ext << "basicConstraints=CA:FALSE\n"
               "keyUsage=critical,digitalSignature,keyEncipherment\n"
               "extendedKeyUsage=serverAuth\n"
               "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
    }
    std::string const curve = "ec_paramgen_curve:prime256v1";
    struct Step {
        char const* what;
        int status;
    };
    // The commands run while this array is initialised, in the order listed: signing needs the
    // CA's files and the request. A failure does not stop the later ones; the loop below reports
    // the first.
    Step const steps[] = {
        {"the test CA", runQuietly({"openssl", "req",
                                    "-x509",   "-newkey",
                                    "ec",      "-pkeyopt",
                                    curve,     "-nodes",
                                    "-keyout", f("ca.key"),
                                    "-out",    f("ca.pem"),
                                    "-days",   "2",
                                    "-subj",   "/CN=Veltrano Test CA",
                                    "-addext", "basicConstraints=critical,CA:TRUE",
                                    "-addext", "keyUsage=critical,keyCertSign,cRLSign"})},
        {"the server's request",
         runQuietly({"openssl", "req", "-newkey", "ec", "-pkeyopt", curve, "-nodes", "-keyout",
                     f("server.key"), "-out", f("server.csr"), "-subj", "/CN=127.0.0.1"})},
        {"the server's certificate",
         runQuietly({"openssl", "x509", "-req", "-in", f("server.csr"), "-CA", f("ca.pem"), "-CAkey",
                     f("ca.key"), "-CAcreateserial", "-out", f("server.pem"), "-days", "2", "-extfile",
                     f("server.ext")})},
        {"the untrusted certificate",
         runQuietly({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", curve, "-nodes", "-keyout",
                     f("untrusted.key"), "-out", f("untrusted.pem"), "-days", "2", "-subj", "/CN=127.0.0.1",
                     "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"})},
    };
    for (Step const& step : steps) {
        if (step.status != 0) {
            m_error = std::string("openssl could not make ") + step.what;
            return;
        }
    }
    m_ok = true;
}

} // namespace VtHttpTest
