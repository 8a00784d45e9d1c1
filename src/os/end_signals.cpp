#include "os/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace os::end_signals {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int pipeEnds[2] = {-1, -1};
volatile std::sig_atomic_t pending = 0;

// Async-signal-safe: a byte into the pipe, or, for a second signal, the default action.
void Handle(int signal) {
    if (pending != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    pending = signal;
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

int Install() {
    if (pipeEnds[0] >= 0) return pipeEnds[0];
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return -1;
    }
    struct sigaction action {};
    action.sa_handler = Handle;
    sigemptyset(&action.sa_mask);
    // A file being written goes on being written: the run ends once the step is done.
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
    return pipeEnds[0];
}

int Take() {
    unsigned char byte = 0;
    if (pipeEnds[0] < 0 || ::read(pipeEnds[0], &byte, 1) != 1) return 0;
    return byte;
}

void EndBy(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);  // a signal that is blocked or ignored: the status that says it
}

}  // namespace os::end_signals
