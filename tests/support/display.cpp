/*
 * Provides the X display that drawing needs: a DISPLAY already set is kept, otherwise an Xvfb
 * child is started and its number exported through DISPLAY. The child reports that number over a
 * pipe, so reading it also waits until the server is up. An exit handler stops the child.
 */
#include "tests/support/display.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace lumeko::testing {
namespace {

pid_t xvfbPid = 0;

void StopXvfb() {
    if (xvfbPid <= 0) return;
    kill(xvfbPid, SIGTERM);
    waitpid(xvfbPid, nullptr, 0);
    xvfbPid = 0;
}

// -displayfd lets Xvfb choose a free display and report it, so parallel test processes never
// fight over a number.
bool StartXvfb(std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe for Xvfb";
        return false;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        why = "cannot fork Xvfb";
        return false;
    }
    if (pid == 0) {
        // The death signal covers a parent killed before its exit handlers run; the getppid check
        // catches one that died before prctl took effect.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        freopen("/dev/null", "w", stderr);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held this end open, a failed Xvfb would never give the read end of file.
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        waitpid(pid, nullptr, 0);
        why = "Xvfb did not start (is the xvfb package installed?)";
        return false;
    }
    xvfbPid = pid;
    std::atexit(StopXvfb);
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace

bool EnsureDisplay(std::string& why) {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') return true;
    return StartXvfb(why);
}

}  // namespace lumeko::testing
