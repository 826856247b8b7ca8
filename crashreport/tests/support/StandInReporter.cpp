// Stands in for KryCrashReporter in the crash-catching tests: records the argument it was started
// with and the hand-off file's bytes in the file named by $VT_STAND_IN_RECORD, then ends.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    char const* recordPath = std::getenv("VT_STAND_IN_RECORD");
    if (!recordPath)
        return 2;
    std::string handOff;
    if (argc > 1) {
        std::ifstream file(argv[1], std::ios::binary);
        handOff.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::ofstream record(std::string(recordPath) + ".partial", std::ios::binary);
    record << (argc > 1 ? argv[1] : "") << "\n" << handOff;
    record.close();
    std::rename((std::string(recordPath) + ".partial").c_str(), recordPath);
    return 0;
}
