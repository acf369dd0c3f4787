// An X server of a test's own: Xvfb on a display number it picks itself
// (-displayfd), so tests running side by side never share one. When Xvfb
// cannot be started, ok() is false and why() says so (tests skip with it).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace testproc {

class Xvfb {
public:
    // `screen` is the screen's size and depth ("1600x1000x24").
    explicit Xvfb(const std::string& screen = "1600x1000x24") {
        int fds[2];
        if (pipe(fds) != 0) {
            why_ = "pipe failed";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 1);
            dup2(devnull, 2);
            // Nothing else of the test's: a pipe the server kept open would
            // hold up whoever waits for its other end.
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != fds[1]) close(fd);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            why_ = "fork failed";
            close(fds[0]);
            return;
        }
        // Xvfb writes its display number when it is ready for clients (the
        // wait is only a safety net for a server that never gets there).
        std::string num;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 30000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            num += c;
        }
        close(fds[0]);
        if (num.empty()) {
            why_ = "Xvfb did not start (is the xvfb package installed? scripts/setup.sh installs it)";
            return;
        }
        number_ = num;
        display_ = ":" + num;
    }
    ~Xvfb() { stop(); }
    // Ends the server (its clients lose their connections); returns once
    // it is gone.
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool ok() const { return !display_.empty(); }
    // ":N"
    const std::string& display() const { return display_; }
    // The server's socket.
    std::string socketPath() const { return "/tmp/.X11-unix/X" + number_; }
    const std::string& why() const { return why_; }

private:
    pid_t pid_ = -1;
    std::string number_;
    std::string display_;
    std::string why_;
};

}  // namespace testproc
