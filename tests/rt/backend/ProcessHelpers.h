// Running the executable from tests: a scratch folder, a file's bytes, a
// shell command's exit status and standard output.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "TempDir.h"

namespace testproc {

// An empty folder of the test's own, named for the test (mkdtemp, 0700: a
// name made of the process id could be taken beforehand by another user).
// Made inside one folder of the process that is removed when the program
// ends, so a test that stops at a failed assertion leaves nothing behind.
inline std::filesystem::path tempDir(const std::string& name) {
    static const tw::peers::TempDir root;
    if (root.path().empty()) throw std::runtime_error("no temporary folder could be made");
    std::string tmpl = root.file(name + "-XXXXXX");
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder could be made in " + root.path());
    return tmpl;
}

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The exit status of a shell command (-1 when it did not exit normally).
inline int exitStatus(const std::string& cmd) {
    int r = std::system(cmd.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

// What a shell command writes on its standard output.
inline std::string runCapture(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

}  // namespace testproc
