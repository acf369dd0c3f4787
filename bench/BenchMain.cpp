// The benchmark programs' main: Google Benchmark's, except that a program
// whose case could not run (SkipWithError) ends with status 1, so `make
// bench` and whoever runs one program see that a row is missing.
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Shows every report through the reporter the flags choose
// (--benchmark_format) and counts the runs that ended in an error.
class BenchMainErrorCount : public benchmark::BenchmarkReporter {
public:
    // `shown` is the library's (it stays alive to the end of the program).
    explicit BenchMainErrorCount(benchmark::BenchmarkReporter* shown) : shown_(shown) {}
    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.error_occurred) ++errors;
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

    int errors = 0;

private:
    benchmark::BenchmarkReporter* shown_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BenchMainErrorCount reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.errors > 0 ? 1 : 0;
}
