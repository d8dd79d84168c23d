/*
 * Carries SIGTERM and SIGINT from the signal handler to the main run loop through a pipe.
 * Installing creates the pipe and its watcher thread once, and both stay for later installs. The
 * mutex guards the task, while the handler touches only an atomic descriptor.
 */
#include "host/TerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>

#include "core/Log.h"
#include "core/RunLoop.h"

namespace host {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

struct Watch {
    std::mutex mutex;
    std::function<void()> onSignal;
    int pipe[2] = {-1, -1};
    bool started = false;
};

Watch& watch() {
    static Watch shared;
    return shared;
}

std::atomic<int> writeEnd{-1};

void noteSignal(int number) {
    // The handler may interrupt code that is about to read errno, and write() can change it, so
    // the value is put back.
    const int saved = errno;
    const char byte = static_cast<char>(number);
    if (int fd = writeEnd.load(std::memory_order_relaxed); fd >= 0) (void)!::write(fd, &byte, 1);
    errno = saved;
}

void watchPipe(int readEnd) {
    char byte = 0;
    for (;;) {
        ssize_t count = ::read(readEnd, &byte, 1);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        std::function<void()> task;
        {
            std::lock_guard lock(watch().mutex);
            // The task is copied under the lock and posted outside it. A replacement therefore
            // applies from the next signal read.
            task = watch().onSignal;
        }
        core::Log::write(byte == SIGINT ? "Interrupted; terminating" : "Asked to terminate; terminating");
        if (task) core::RunLoop::main().post(task);
    }
}

bool startWatching(Watch& state) {
    if (state.started) return true;
    if (::pipe2(state.pipe, O_CLOEXEC) != 0) {
        core::Log::error("TerminationSignals: no pipe for the signals");
        return false;
    }
    // The write end is published before install() sets the handlers, so the first signal already
    // finds the pipe.
    writeEnd.store(state.pipe[1]);
    std::thread(watchPipe, state.pipe[0]).detach();
    state.started = true;
    return true;
}

}  // namespace

void TerminationSignals::install(std::function<void()> onSignal) {
    Watch& state = watch();
    std::lock_guard lock(state.mutex);
    if (!startWatching(state)) return;
    state.onSignal = std::move(onSignal);
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals) ::sigaction(number, &action, nullptr);
}

void TerminationSignals::uninstall() {
    Watch& state = watch();
    std::lock_guard lock(state.mutex);
    for (int number : kSignals) ::signal(number, SIG_DFL);
    state.onSignal = nullptr;
}

}  // namespace host
