// A plug-in for the plug-in loader's tests, built once per kind: the build names its principal class
// (VT_TEST_PLUGIN_CLASS), says whether it answers yes when initialised (VT_TEST_PLUGIN_ACCEPTS) and
// whether it exports its terminate operation (VT_TEST_PLUGIN_TERMINATES). It counts the calls it gets,
// for the tests to read through the "VtTestPlugin_" functions.
#include <string>

#define VT_TEST_PLUGIN_JOIN2(a, b) a##b
#define VT_TEST_PLUGIN_JOIN(a, b) VT_TEST_PLUGIN_JOIN2(a, b)
#define VT_TEST_PLUGIN_SYMBOL(suffix) VT_TEST_PLUGIN_JOIN(VT_TEST_PLUGIN_CLASS, suffix)
#define VT_TEST_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

int initializeCalls = 0;
int terminateCalls = 0;
std::string bundle;

} // namespace

VT_TEST_PLUGIN_EXPORT int VT_TEST_PLUGIN_SYMBOL(_initializePlugin)(char const* bundlePath) {
    ++initializeCalls;
    bundle = bundlePath ? bundlePath : "";
    return VT_TEST_PLUGIN_ACCEPTS;
}

#if VT_TEST_PLUGIN_TERMINATES
VT_TEST_PLUGIN_EXPORT void VT_TEST_PLUGIN_SYMBOL(_terminatePlugin)() {
    ++terminateCalls;
}
#endif

VT_TEST_PLUGIN_EXPORT int VtTestPlugin_initializeCalls() {
    return initializeCalls;
}

VT_TEST_PLUGIN_EXPORT int VtTestPlugin_terminateCalls() {
    return terminateCalls;
}

VT_TEST_PLUGIN_EXPORT char const* VtTestPlugin_bundlePath() {
    return bundle.c_str();
}
