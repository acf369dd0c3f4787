// 1,000 row inserts committed in one transaction on an encrypted database,
// the way a save writes a frame's worth of rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "rt/io/ByteArray.h"
#include "rt/sql/SQLConnection.h"

namespace {

// Only the transaction loop is timed; the directory, the database and the table are made once
// before it.
void BM_ThousandInsertsOneTransaction(benchmark::State& state) {
    // mkdtemp overwrites the X's in place, so it needs a writable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "tarnwick-bench-XXXXXX").string();
    std::string dir = mkdtemp(tmpl.data());
    rt::ByteArray key = rt::ByteArray::fromString("7093815K264#5718");
    auto c = rt::SQLConnection::make();
    c->open(dir + "/bench.m", rt::SQLMode::Create, false, 1024, &key);
    auto create = rt::SQLStatement::make();
    create->sqlConnection = c;
    create->text =
        "CREATE TABLE IF NOT EXISTS XGameDbPet ([id] int PRIMARY KEY AUTOINCREMENT NOT NULL,[mid] int,"
        "[nnickname] String,[lvl] String,[exp] String,[skills] Object);";
    create->execute();
    // One statement serves every row: each pass overwrites all five parameters before executing.
    auto ins = rt::SQLStatement::make();
    ins->sqlConnection = c;
    ins->text = "INSERT INTO XGameDbPet (mid, nnickname, lvl, exp, skills) VALUES (:mid, :n, :lvl, :exp, :sk);";
    rt::Value skills = rt::Value::array({101, "A3F9", 102, "B7C1"});
    for (auto _ : state) {
        // Rows of earlier iterations stay, so the table grows by 1,000 each time and mid repeats
        // 1000 to 1999; the column has no unique constraint.
        c->begin();
        for (int i = 0; i < 1000; ++i) {
            ins->parameters.set(":mid", 1000 + i);
            ins->parameters.set(":n", "小火龙");
            ins->parameters.set(":lvl", "0A1B2C");
            ins->parameters.set(":exp", "77F0E1D2");
            ins->parameters.set(":sk", skills);
            ins->execute();
        }
        c->commit();
    }
    // Counts rows, so the reported rate is inserts per second.
    state.SetItemsProcessed(state.iterations() * 1000);
    // Closed before its directory is deleted.
    c->close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ThousandInsertsOneTransaction)->Unit(benchmark::kMillisecond);

}  // namespace
