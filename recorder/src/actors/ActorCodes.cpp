/*
 * Rethrows the exception being handled to sort it by type, so it must be called inside a catch
 * block: elsewhere the bare throw ends the program.
 */
#include "recorder/actors/ActorCodes.h"

#include <exception>

namespace KryCapture {

std::string describeCurrentException() {
    try {
        throw;
    } catch (std::exception const& error) {
        return error.what();
    } catch (int code) {
        return "error code " + std::to_string(code);
    } catch (...) {
        return "an exception of unknown type";
    }
}

} // namespace KryCapture
