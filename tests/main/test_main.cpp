// The main of the shared test programs (cmake/Helpers.cmake, tw_add_test):
// each program holds the tests of several CTest entries, and an entry runs
// only its own sources' tests. The entry is the name the program was started
// under (a link named after it beside the program) or --tw_test=NAME; under
// the program's own name every test runs. A --gtest_filter given as well
// narrows the entry's tests further, as it would in a program of their own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "test_programs.h"

namespace {

// GoogleTest's filter syntax: positive patterns, then '-' and negative ones,
// each ':'-separated, with '*' and '?'.
bool globMatch(const char* p, const char* s) {
    if (*p == '\0') return *s == '\0';
    if (*p == '*') return globMatch(p + 1, s) || (*s != '\0' && globMatch(p, s + 1));
    if (*s != '\0' && (*p == '?' || *p == *s)) return globMatch(p + 1, s + 1);
    return false;
}

bool anyMatch(const std::string& patterns, const std::string& name) {
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(':', start);
        if (end == std::string::npos) end = patterns.size();
        if (globMatch(patterns.substr(start, end - start).c_str(), name.c_str())) return true;
        start = end + 1;
    }
    return false;
}

bool filterMatches(const std::string& filter, const std::string& name) {
    size_t dash = filter.find('-');
    std::string positive = dash == std::string::npos ? filter : filter.substr(0, dash);
    std::string negative = dash == std::string::npos ? "" : filter.substr(dash + 1);
    // Appended rather than assigned: GCC 12 warns (-Wrestrict, a false
    // positive of its string headers, GCC bug 105329) when a literal is
    // assigned to this string at -O2.
    if (positive.empty()) positive.push_back('*');
    return anyMatch(positive, name) && !anyMatch(negative, name);
}

// The source path as compiled (absolute, or relative under ccache's base
// directory) ends with the entry's path relative to the source tree.
bool sameSource(std::string_view compiled, std::string_view listed) {
    if (compiled.size() < listed.size()) return false;
    if (compiled.substr(compiled.size() - listed.size()) != listed) return false;
    return compiled.size() == listed.size() || compiled[compiled.size() - listed.size() - 1] == '/';
}

const tw::test::TestProgram* findEntry(std::string_view name) {
    for (const auto* p = tw::test::kTestPrograms; p->name; ++p)
        if (name == p->name) return p;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // The entry's name, from --tw_test=NAME (taken out of the arguments, so
    // death tests re-run the program without it) or the program's name.
    std::string_view entryName = argc > 0 ? std::string_view(argv[0]) : std::string_view();
    if (auto slash = entryName.rfind('/'); slash != std::string_view::npos) entryName.remove_prefix(slash + 1);
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], "--tw_test=", 10) == 0)
            entryName = argv[i] + 10;
        else
            args.push_back(argv[i]);
    }
    args.push_back(nullptr);
    int n = static_cast<int>(args.size()) - 1;
    testing::InitGoogleMock(&n, args.data());

    if (const auto* entry = findEntry(entryName)) {
        const std::string given = GTEST_FLAG_GET(filter);
        std::string chosen;
        auto* unit = testing::UnitTest::GetInstance();
        for (int s = 0; s < unit->total_test_suite_count(); ++s) {
            const auto* suite = unit->GetTestSuite(s);
            for (int t = 0; t < suite->total_test_count(); ++t) {
                const auto* info = suite->GetTestInfo(t);
                bool own = false;
                for (const char* const* src = entry->sources; *src && !own; ++src) own = sameSource(info->file(), *src);
                std::string full = std::string(suite->name()) + "." + info->name();
                if (!own || !filterMatches(given, full)) continue;
                if (!chosen.empty()) chosen += ':';
                chosen += full;
            }
        }
        // An entry none of whose tests were found (its sources compiled under
        // other names, say) would pass without running anything.
        if (chosen.empty() && given == "*") {
            fprintf(stderr, "test entry %s: none of its sources' tests is in %s\n", entry->name,
                    tw::test::kProgramName);
            return 1;
        }
        // An empty filter would run every test.
        GTEST_FLAG_SET(filter, chosen.empty() ? std::string("-*") : chosen);
    } else if (!entryName.empty() && std::strncmp(argv[0], "/proc/", 6) != 0 &&
               entryName != tw::test::kProgramName) {
        fprintf(stderr, "no test entry %.*s in %s\n", static_cast<int>(entryName.size()), entryName.data(),
                tw::test::kProgramName);
        return 2;
    }
    return RUN_ALL_TESTS();
}
