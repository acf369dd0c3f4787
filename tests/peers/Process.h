// Runs a program with an argument vector (never a shell) for tests: feeds it
// standard input, collects its output and exit status. Also starts
// long-running helper processes (local servers) that are stopped by id.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace tw::peers {

struct ProcessResult {
    int exitCode = -1;  // -1 when the program could not be started or was killed
    std::string out;
    std::string err;
};

// Runs argv[0] (searched on PATH) to its end.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input = "");

// True when a program of that name is on PATH.
bool haveProgram(const std::string& name);

// Node as the oracle of the script language's behaviour: runs `script`
// (node -e) over `input` and gives the lines it printed; the error output
// instead, as the only line, when it failed.
struct NodeLines {
    bool ok = false;
    std::vector<std::string> lines;
};
NodeLines nodeLines(const std::string& script, const std::string& input);

// A child process that runs until stopped (or until this object dies).
// Its standard output is a pipe read by readLine().
class Child {
public:
    Child() = default;
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool start(const std::vector<std::string>& argv);
    // Blocks until the child writes one line (without the newline); empty
    // when it closed its output.
    std::string readLine();
    // True when readLine() would not block (a whole line is waiting, or the
    // child closed its output); never waits.
    bool lineReady();
    void stop();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int outFd_ = -1;
    std::string buffer_;
};

}  // namespace tw::peers
