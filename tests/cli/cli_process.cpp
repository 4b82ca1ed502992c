/*
 * Starts ampliq-cli with pipes on its standard streams and collects what it prints and how it
 * ends. The constructor spawns the child; a test then either talks to it through Write and
 * ReadLine or lets RunCli feed it all at once, and both ways end in Finish. Output gathers in two
 * buffers that all readers share, so bytes read early are kept for later calls. A descriptor of -1
 * marks a closed stream, which poll skips, and a pid of -1 a child already waited for.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace ampliq::cli::testing {

namespace {

// Reads errno, so nothing that may change it can come between the failed call and this one.
void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string(what) + " failed: errno " + std::to_string(errno));
}

// Setting -1 makes a second close harmless and tells the read loops that the stream has ended.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Reads what is there from fd into buffer; closes fd at the end of output.
void Drain(int& fd, std::string& buffer) {
    char chunk[65536];
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count > 0) {
        buffer.append(chunk, static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
        CloseFd(fd);
    }
}

}  // namespace

CliProcess::CliProcess(const std::vector<std::string>& arguments, const char* outputFile) {
    // A child that exits before reading all its input must not kill the test.
    ::signal(SIGPIPE, SIG_IGN);

    // Close-on-exec keeps the test's own ends out of the child. If it inherited the write end of
    // its input, it would never see that input end.
    int in[2], out[2], err[2];
    Check(
        ::pipe2(in, O_CLOEXEC) == 0 && ::pipe2(out, O_CLOEXEC) == 0 && ::pipe2(err, O_CLOEXEC) == 0,
        "pipe2");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    if (outputFile != nullptr) {
        // Without O_CREAT the file must already exist.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile, O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    }
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

    // The child starts with SIGPIPE as a shell would leave it, not ignored
    // as it is here, so that tests see how it meets a closed pipe.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    std::string program = AMPLIQ_CLI_PATH;
    argv.push_back(program.data());
    // posix_spawn wants writable strings. argv points into these copies, so they must stay
    // unchanged until the spawn.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const int spawned =
        ::posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    in_ = in[1];
    out_ = out[0];
    // The file takes the output, so there is no pipe for Finish to wait on.
    if (outputFile != nullptr) CloseFd(out_);
    err_ = err[0];
    // posix_spawn returns its error instead of setting errno, and the closes above may have
    // changed errno, so it is set just before Check.
    errno = spawned;
    Check(spawned == 0, "posix_spawn of " AMPLIQ_CLI_PATH);
    ::fcntl(in_, F_SETFL, O_NONBLOCK);
}

// Ends a child that Finish has not waited for, such as after a failed assertion, and reaps it.
CliProcess::~CliProcess() {
    CloseFd(in_);
    CloseFd(out_);
    CloseFd(err_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

// Returns when all bytes are in the pipe, but reads no output meanwhile. Large inputs belong in
// RunCli, or both sides could block on full pipes.
void CliProcess::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        pollfd ready{.fd = in_, .events = POLLOUT, .revents = 0};
        ::poll(&ready, 1, -1);
        const ssize_t written = ::write(in_, bytes.data(), bytes.size());
        if (written < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        Check(written >= 0, "write to the child");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::optional<std::string> CliProcess::ReadLine(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (const std::size_t end = outBuffer_.find('\n'); end != std::string::npos) {
            std::string line = outBuffer_.substr(0, end + 1);
            outBuffer_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // An unfinished last line stays in the buffer, where Finish picks it up.
        if (out_ < 0 || left.count() <= 0) return std::nullopt;
        pollfd ready{.fd = out_, .events = POLLIN, .revents = 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) > 0) Drain(out_, outBuffer_);
    }
}

void CliProcess::CloseInput() {
    CloseFd(in_);
}

void CliProcess::CloseOutput() {
    CloseFd(out_);
}

CliResult CliProcess::Finish() {
    CloseInput();
    // Both outputs are read to their end before waitpid, since a child blocked on a full pipe
    // would never exit.
    while (out_ >= 0 || err_ >= 0) {
        pollfd ready[2] = {{.fd = out_, .events = POLLIN, .revents = 0},
                           {.fd = err_, .events = POLLIN, .revents = 0}};
        if (::poll(ready, 2, -1) < 0) continue;
        if (ready[0].revents != 0) Drain(out_, outBuffer_);
        if (ready[1].revents != 0) Drain(err_, errBuffer_);
    }
    CliResult result{std::move(outBuffer_), std::move(errBuffer_), -1};
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // The pid may now be reused, so the destructor must not kill it.
    pid_ = -1;
    // A child ended by SIGPIPE, signal 13, gives 141.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

CliResult RunCli(const std::vector<std::string>& arguments, std::string_view input,
                 const char* outputFile) {
    CliProcess process(arguments, outputFile);
    // Feed the input while collecting output, so that neither side can
    // fill its pipe and wait for the other.
    while (!input.empty() && process.in_ >= 0) {
        pollfd ready[3] = {{.fd = process.in_, .events = POLLOUT, .revents = 0},
                           {.fd = process.out_, .events = POLLIN, .revents = 0},
                           {.fd = process.err_, .events = POLLIN, .revents = 0}};
        if (::poll(ready, 3, -1) < 0) continue;
        if (ready[0].revents & (POLLERR | POLLHUP)) break;  // it stopped reading
        if (ready[0].revents & POLLOUT) {
            // The pipe does not block, so a write takes what fits and the rest waits for the next
            // pass.
            const ssize_t written = ::write(process.in_, input.data(), input.size());
            if (written > 0) input.remove_prefix(static_cast<std::size_t>(written));
            if (written < 0 && errno == EPIPE) break;
        }
        if (ready[1].revents != 0) Drain(process.out_, process.outBuffer_);
        if (ready[2].revents != 0) Drain(process.err_, process.errBuffer_);
    }
    return process.Finish();
}

}  // namespace ampliq::cli::testing
