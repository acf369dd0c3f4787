// Parse of a 100 KB JSON answer of the game server (a reply envelope whose
// data holds a list of player records).
#include <benchmark/benchmark.h>

#include <string>

#include "rt/io/Json.h"

namespace {

std::string makeAnswer() {
    std::string s = "{\"code\":0,\"d\":\"0123456789abcdef0123456789abcdef\",\"data\":{\"list\":[";
    for (int i = 0; s.size() < 100 * 1024; ++i) {
        if (i) s += ',';
        s += "{\"id\":" + std::to_string(100000 + i) + ",\"name\":\"玩家" + std::to_string(i) +
             "\",\"lv\":" + std::to_string(i % 300) + ",\"power\":" + std::to_string(i * 7919 % 1000003) +
             ".5,\"vip\":" + (i % 3 ? "true" : "false") + ",\"pets\":[1001,1002,1003],\"tag\":null}";
    }
    s += "]}}";
    return s;
}

void BM_Parse100KAnswer(benchmark::State& state) {
    const std::string answer = makeAnswer();
    for (auto _ : state) {
        rt::Value v = rt::json::parse(answer);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(answer.size()));
}
BENCHMARK(BM_Parse100KAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
