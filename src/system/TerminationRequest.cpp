// SPDX-License-Identifier: MIT
#include "system/TerminationRequest.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace swh {
namespace {

// The handler writes to [1] and an event loop watches [0]; both stay -1 when pipe2 fails, and the
// handler then writes nothing.
int signalPipe[2] = {-1, -1};

// Set by the handler, so each must be a lock-free atomic to be safe there.
std::atomic<int> firstSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnSignal(int number) {
    int none = 0;
    // Only a change away from 0 succeeds, so the first signal stays recorded: a SIGINT after a
    // SIGTERM still leaves SIGTERM.
    firstSignal.compare_exchange_strong(none, number, std::memory_order_relaxed);
    // write() may set errno, so it is restored for the code the signal interrupted.
    const int saved = errno;
    const char byte = 1;
    if (signalPipe[1] >= 0) [[maybe_unused]]
        const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

int CatchTerminationSignals() {
    static bool installed = false;
    if (installed)
        return signalPipe[0];
    installed = true;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        signalPipe[0] = signalPipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes the calls the signal interrupted instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    return signalPipe[0];
}

bool TerminationRequested() {
    return firstSignal.load(std::memory_order_relaxed) != 0;
}

int TerminationSignal() {
    return firstSignal.load(std::memory_order_relaxed);
}

int TerminationExitStatus() {
    // SIGTERM (15) gives 143; before any signal this is 128.
    return 128 + TerminationSignal();
}

void SetTerminationRequestedForTesting(bool requested) {
    firstSignal.store(requested ? SIGTERM : 0, std::memory_order_relaxed);
}

} // namespace swh
