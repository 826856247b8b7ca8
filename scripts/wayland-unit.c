/* Preloaded into GNOME Shell by the tests' Wayland session (scripts/wayland-session.sh): tells the shell
 * that it runs in a systemd user unit, so that it asks the session's stand-in for systemd
 * (scripts/wayland-units) whether IBus is a unit of its own instead of starting ibus-daemon itself.
 * The shell's children do not inherit it. */
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

__attribute__((constructor)) static void vt_unit_not_inherited(void) {
    unsetenv("LD_PRELOAD");
}

int sd_pid_get_user_unit(pid_t pid, char** unit) {
    if (pid != 0 && pid != getpid())
        return -ENODATA;
    *unit = strdup("vt-wayland-session.service");
    return *unit ? 0 : -ENOMEM;
}
