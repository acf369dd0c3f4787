/*
 * Starts programs with posix_spawnp and joins their standard streams to pipes, in two ways.
 * runProcess takes a program to its end in one call: a single poll loop feeds the input and
 * collects both outputs, then the process is reaped; nodeLines builds on it. Child keeps a process
 * running, and its methods share the process id, the read end of the output pipe and a buffer of
 * bytes read but not yet handed out. readLine and lineReady both fill that buffer, so they can be
 * mixed in any order.
 */
#include "Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace tw::peers {

namespace {

// The pointers lead into the strings of argv, so argv must outlive the result and stay unchanged.
// The closing null is what tells posix_spawnp where the arguments end.
std::vector<char*> cArgs(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

}  // namespace

NodeLines nodeLines(const std::string& script, const std::string& input) {
    NodeLines out;
    const ProcessResult r = runProcess({"node", "-e", script}, input);
    out.ok = r.exitCode == 0;
    if (!out.ok) {
        out.lines.push_back(r.err);
        return out;
    }
    // Only text ended by a newline becomes a line: "a\nb\n" gives a and b, "a\nb" gives a alone.
    size_t start = 0;
    for (size_t nl; (nl = r.out.find('\n', start)) != std::string::npos; start = nl + 1)
        out.lines.push_back(r.out.substr(start, nl - start));
    return out;
}

bool haveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string dir = p.substr(start, end - start);
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
        // After the last entry end is p.size(), so start becomes p.size() + 1 and the loop ends.
        start = end + 1;
    }
    return false;
}

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input) {
    ProcessResult r;
    int in[2], out[2], err[2];
    // With O_CLOEXEC the child keeps only the copies made by adddup2 below. If it inherited in[1]
    // as well, it would never see the end of its own input.
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    auto args = cArgs(argv);
    pid_t pid;
    int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // The child has its copies by now. While the parent held out[1] or err[1], the reads below
    // could never reach the end of the output.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (rc != 0) {
        close(in[1]);
        close(out[0]);
        close(err[0]);
        return r;
    }
    // A child may exit before it has read all its input. The write then fails with an error, which
    // closes the pipe below, instead of ending the test program. The setting stays in force for
    // the whole process.
    signal(SIGPIPE, SIG_IGN);
    size_t written = 0;
    bool inOpen = true;
    if (input.empty()) {
        close(in[1]);
        inOpen = false;
    }
    bool outOpen = true, errOpen = true;
    // The loop runs until both outputs have ended, even if some input is still unwritten; in[1] is
    // closed after it in that case.
    while (outOpen || errOpen) {
        pollfd fds[3];
        int n = 0;
        if (outOpen) fds[n++] = {out[0], POLLIN, 0};
        if (errOpen) fds[n++] = {err[0], POLLIN, 0};
        if (inOpen) fds[n++] = {in[1], POLLOUT, 0};
        if (poll(fds, static_cast<nfds_t>(n), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < n; ++i) {
            // Any event counts, POLLHUP included: the read then gives what is left and finally 0,
            // which marks that stream as closed.
            if (!fds[i].revents) continue;
            if (fds[i].fd == in[1]) {
                ssize_t w = write(in[1], input.data() + written, input.size() - written);
                if (w > 0) written += static_cast<size_t>(w);
                if (w < 0 || written == input.size()) {
                    close(in[1]);
                    inOpen = false;
                }
                continue;
            }
            char buf[4096];
            ssize_t got = read(fds[i].fd, buf, sizeof buf);
            bool isOut = fds[i].fd == out[0];
            if (got <= 0) {
                (isOut ? outOpen : errOpen) = false;
            } else {
                (isOut ? r.out : r.err).append(buf, static_cast<size_t>(got));
            }
        }
    }
    if (inOpen) close(in[1]);
    close(out[0]);
    close(err[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

Child::~Child() { stop(); }

bool Child::start(const std::vector<std::string>& argv) {
    // A child started again replaces the running one, which would otherwise
    // be left behind holding the test's output open.
    stop();
    // Bytes left over from an earlier child must not pass for output of the new one.
    buffer_.clear();
    int out[2];
    if (pipe2(out, O_CLOEXEC)) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    auto args = cArgs(argv);
    int rc = posix_spawnp(&pid_, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        // After a failed spawn the id is unspecified; -1 keeps stop() from signalling an unrelated
        // process.
        pid_ = -1;
        return false;
    }
    outFd_ = out[0];
    return true;
}

std::string Child::readLine() {
    for (;;) {
        // One read can bring several lines. With "ab\ncd\n" buffered, this call returns ab and the
        // next returns cd without reading again.
        size_t nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        if (outFd_ < 0) return {};
        char buf[512];
        ssize_t got = read(outFd_, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // At the end of the output, text without a final newline is returned as a last line;
            // calls after that give an empty string.
            std::string rest = std::move(buffer_);
            buffer_.clear();
            return rest;
        }
        buffer_.append(buf, static_cast<size_t>(got));
    }
}

bool Child::lineReady() {
    // Reads on while bytes are waiting, since a read may bring only part of a line. The zero
    // timeout of poll makes it return false once the pipe is empty but still open.
    while (buffer_.find('\n') == std::string::npos) {
        if (outFd_ < 0) return true;
        pollfd p{outFd_, POLLIN, 0};
        int n = poll(&p, 1, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        char buf[512];
        ssize_t got = read(outFd_, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return true;  // closed: readLine gives what is left
        buffer_.append(buf, static_cast<size_t>(got));
    }
    return true;
}

// Waits without a time limit for the child to end after SIGTERM. Both members go back to -1, so a
// second call does nothing, and whole lines already in buffer_ can still be read.
void Child::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    if (outFd_ >= 0) {
        close(outFd_);
        outFd_ = -1;
    }
}

}  // namespace tw::peers
