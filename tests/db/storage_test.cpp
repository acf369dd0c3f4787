// The slot database end to end: real SQLCipher files in a temporary folder,
// frames stepped by hand, the sqlcipher and sqlite3 tools as outside readers.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <utility>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Process.h"
#include "SaveFixture.h"
#include "Syscalls.h"
#include "db/CDbExt.h"
#include "db/GameDbSysInt.h"
#include "db/GameDbSysObj.h"
#include "db/SaveUnit.h"
#include "db/XGameDbSysSolid.h"
#include "dragon/core/DgFrameLoops.h"
#include "dragon/core/DgSqlite.h"
#include "db/XGameDbTown.h"
#include "rt/core/Error.h"
#include "rt/core/Random.h"
#include "rt/platform/NativeApplication.h"
#include "rt/sql/SQLConnection.h"
#include "utl/DBValueHelp.h"
#include "utl/X2DBValueHelp.h"
#include "utl/XDBValueHelp.h"

namespace {

using namespace dbtest;
using rt::Value;
using tw::CDbExt;
using tw::DBValueHelp;
using tw::GameDb;

// Reads over a connection of its own rather than the game's, so it sees only what has been
// committed. The key can be replaced to check that a file does not open with another one, which
// shows as a thrown rt::Error.
Value peek(const std::string& path, const std::string& sql, const std::string& key = kKey) {
    return peekFile(path, sql, key);
}

// Integers of the player row are stored as codes made with the DMASK_PLY mask. Pet columns are
// decoded without a mask and material counts with the row's id, so this helper suits player
// columns only.
int32_t ply(const Value& v) { return DBValueHelp::decodeInt(v, CDbExt::DMASK_PLY); }

// Checks a new slot twice, first through the game's own tables and then through command-line tools
// that share no code with it.
TEST_F(SaveTest, FreshSlotCreatesAnEncryptedFileAtTheCurrentStructure) {
    // The quote would end an SQL string early if the name were pasted in unescaped, and the
    // Chinese characters take several bytes each. The name has to come back identical from both
    // readers.
    nick = "O'Neil的猫";
    auto db = openSlot(1);
    EXPECT_TRUE(db->new_create_db);
    ASSERT_TRUE(std::filesystem::exists(slotPath()));
    EXPECT_EQ(GameDb::sys->getTempExtVal(CDbExt::SYS_DB_STRUCT).toInt32(), 25);
    EXPECT_EQ(GameDb::sys->getTempExtVal(CDbExt::DB_CREATTIME).toNumber(), 1700000000000.0);
    EXPECT_EQ(GameDb::ext_obj->getTempExtVal(CDbExt::SYS_SERVERTIME_LOGIN).toNumber(), 1700000000000.0);
    EXPECT_EQ(newBuilds, 1) << "version 0 and no stamp: accepted, stamped";
    // The tools below open the file themselves, so the new rows have to be committed before they
    // look.
    GameDb::flushUpdate();

    // The default player row: the typed name, level 1, base values, nothing else.
    Value row = GameDb::playerDb->selectData();
    EXPECT_EQ(row["nnickname"].toString(), "O'Neil的猫");
    EXPECT_EQ(ply(row["lvl"]), 1);
    EXPECT_EQ(ply(row["bhp"]), 300);
    EXPECT_EQ(ply(row["gdex"]), 13);
    // A zero in a coded column is stored as SQL null, not as a code for 0, so the untouched
    // columns are compared with null. The column fcount is a plain number and holds a real 0.
    for (const char* c : {"age", "exp", "pro", "pro_exp", "gold", "age_add", "soul"}) EXPECT_TRUE(row[c].isNull()) << c;
    EXPECT_EQ(row["fcount"].toNumber(), 0);

    // A missing tool fails the test instead of skipping it, so the encryption checks cannot drop
    // out unnoticed.
    ASSERT_TRUE(tw::peers::haveProgram("sqlcipher") && tw::peers::haveProgram("sqlite3"))
        << "sqlcipher or sqlite3 command-line tool missing (scripts/setup.sh installs them)";
    // The key has to be the first statement, because SQLCipher needs it before the first read of
    // the file. The two SELECTs then print one line each, which gives exactly the expected output.
    auto withKey = tw::peers::runProcess(
        {"sqlcipher", slotPath()},
        std::string("PRAGMA key='") + kKey + "';\nSELECT val FROM GDBSysSolid WHERE id=109;\nSELECT nnickname FROM XGameDbPlayer;\n");
    EXPECT_EQ(withKey.exitCode, 0) << withKey.err;
    EXPECT_EQ(withKey.out, "25\nO'Neil的猫\n");
    // Without the key the same tool must show no stored value and must report that the file is no
    // database.
    auto noKey = tw::peers::runProcess({"sqlcipher", slotPath()}, "SELECT val FROM GDBSysSolid;\n");
    EXPECT_EQ(noKey.out.find("25"), std::string::npos);
    EXPECT_NE(noKey.err.find("not a database"), std::string::npos) << noKey.err;
    auto plain = tw::peers::runProcess({"sqlite3", slotPath()}, "SELECT val FROM GDBSysSolid;\n");
    EXPECT_NE(plain.exitCode, 0);
    EXPECT_NE(plain.err.find("not a database"), std::string::npos) << plain.err;
}

// The tests reach the open slot through static members of GameDb, so the object returned by
// openSlot can be ignored. It is GameDb::close that ends the first session.
TEST_F(SaveTest, ReopenedSlotIsNotNewAndTheVersionCheckChangesNothingMore) {
    openSlot(1);
    GameDb::close();
    auto db = openSlot(1);
    EXPECT_FALSE(db->new_create_db);
    EXPECT_EQ(GameDb::sys->getTempExtVal(CDbExt::SYS_VER).toInt32(), 3);
    EXPECT_EQ(GameDb::sys->getTempExtVal(CDbExt::SYS_VER_D).toNumber(), kBuild);
    // The count of 1 comes from the first open. The stamp already in the file equals kBuild, so
    // the second open has nothing to mark.
    EXPECT_EQ(newBuilds, 1) << "same build: no new-build mark on the second open";
}

TEST_F(SaveTest, SavesOfANewerBuildOrAnotherVersionAreRefusedUnchanged) {
    openSlot(1);
    // Any stamp above kBuild makes the file look as if a newer build had written it.
    GameDb::sys->updateObj(CDbExt::SYS_VER_D, kBuild + 86400000.0);
    GameDb::close();
    // Taken after the close, when the journal has been folded back into the main file. Comparing
    // all the bytes later shows that the refused open changed nothing at all.
    std::string before = fileBytes(slotPath());
    slot = 1;
    // The constructor opens the slot that the fixture's slot variable names. The version check is
    // a separate call, so the test makes it itself and sees the refusal, which also closes the
    // slot.
    GameDb db;
    EXPECT_FALSE(GameDb::checkVerAccess());
    EXPECT_FALSE(GameDb::isOpen());
    GameDb::close();
    EXPECT_EQ(fileBytes(slotPath()), before);

    {
        // The second reason for refusal is tested by itself: the build stamp stays right and only
        // the version number goes from 3 to 4.
        slot = 2;
        GameDb db2;
        ASSERT_TRUE(GameDb::checkVerAccess());
        GameDb::sys->updateObj(CDbExt::SYS_VER, 4);
        GameDb::close();
        GameDb db3;
        EXPECT_FALSE(GameDb::checkVerAccess());
    }
}

TEST_F(SaveTest, AnOlderStructureIsUpgradedAndCommittedAtOnce) {
    // A save of the oldest layout: its player lies in GDBPlayer, structure 7
    // in GDBExt, and it has none of the other old tables.
    {
        // The old save is built over a bare connection, so that GameDb meets the file for the
        // first time in the constructor below. It is closed first because GameDb needs the file to
        // itself.
        auto c = tw::DgSqlite::connect(slotPath(), kKey);
        c->exec("CREATE TABLE GDBExt (id INTEGER PRIMARY KEY, val INTEGER);", "t");
        c->exec("INSERT INTO GDBExt VALUES (109, 7);", "t");
        c->exec("CREATE TABLE GDBPlayer (id INTEGER PRIMARY KEY, nnickname TEXT, lvl REAL);", "t");
        // The level goes in as the plain number 40 and has to decode to 40 from the new player
        // table.
        c->exec("INSERT INTO GDBPlayer VALUES (1, 'old', 40);", "t");
        c->close();
    }
    GameDb db;
    EXPECT_FALSE(db.new_create_db) << "a player row in the old table makes it an existing save";
    // The structure number goes from 7 to 25 within the constructor, before the version check is
    // called.
    EXPECT_EQ(GameDb::structNumber(), 25);
    EXPECT_TRUE(GameDb::checkVerAccess());
    // Durable before any frame ran: the upgrade commits on its own.
    Value row = peek(slotPath(), "SELECT nnickname, lvl FROM XGameDbPlayer;")[0];
    EXPECT_EQ(row["nnickname"].toString(), "old");
    EXPECT_EQ(ply(row["lvl"]), 40);
    // The old table has to be gone once its row has moved, or the save would hold two player rows
    // in two places.
    EXPECT_EQ(peek(slotPath(), "SELECT count(*) AS n FROM sqlite_master WHERE name='GDBPlayer';")[0]["n"].toNumber(), 0);
    EXPECT_EQ(peek(slotPath(), "SELECT val FROM GDBSysSolid WHERE id=109;")[0]["val"].toNumber(), 25);
    EXPECT_TRUE(notices.empty());
}

// Two kinds of unreadable file, each compared byte for byte afterwards: one that is no database at
// all, and one that is a proper database under a different key.
TEST_F(SaveTest, DamagedOrWrongKeyFilesAreKeptAndReported) {
    {
        std::ofstream f(slotPath(), std::ios::binary);
        // The pattern is fixed and repeats every 256 bytes, so each run tests the same garbage.
        for (int i = 0; i < 9000; ++i) f.put(static_cast<char>(i * 7));
    }
    std::string garbage = fileBytes(slotPath());
    GameDb db;
    EXPECT_TRUE(GameDb::damaged);
    EXPECT_FALSE(GameDb::isOpen());
    // A slot that did not open has no version to accept, so the check has to answer false here
    // too.
    EXPECT_FALSE(GameDb::checkVerAccess());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], GameDb::TEXT_DAMAGED);
    EXPECT_EQ(fileBytes(slotPath()), garbage);

    // A small file of another key: never treated as a new save.
    {
        // This file is intact, but with the wrong key its pages cannot be told from garbage. It is
        // therefore expected to be reported as damaged, and its bytes must stay as they are.
        auto c = tw::DgSqlite::connect(slotPath(2), "0000000000000000");
        c->exec("CREATE TABLE t (a TEXT);", "t");
        c->close();
    }
    std::string other = fileBytes(slotPath(2));
    slot = 2;
    GameDb db2;
    EXPECT_TRUE(GameDb::damaged);
    EXPECT_EQ(fileBytes(slotPath(2)), other);
}

// A save another game has open (a second process of the same player) is
// told as in use, never as damaged, and opens nothing; once that game has
// closed it, or has been killed, the slot opens. Damaged stays for damaged
// files (above).
TEST_F(SaveTest, ASaveOpenInAnotherGameIsToldAsInUseAndOpensOnceThatGameLetsItGo) {
    openSlot(1);
    GameDb::playerDb->changeNickname("两个游戏");
    GameDb::flushUpdate();
    // The slot must be closed before the fork. An SQLite connection must not be carried into a
    // child process, and a flock held here would be shared with the child instead of standing
    // against it.
    GameDb::close();
    // Both ways of letting go have to free the slot: an orderly close, and a kill that leaves no
    // chance to clean up.
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "the other game killed" : "the other game closes the slot");
        // The child reports over ready that it has tried the slot, and waits on go for leave to
        // end. Without these two signals the parent might look before the slot is taken or after
        // it is freed.
        int ready[2], go[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(go), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Its ends only: a test that stops early ends it too.
            close(ready[0]);
            close(go[1]);
            GameDb other;
            const char ok = GameDb::isOpen() ? 'y' : 'n';
            (void)!write(ready[1], &ok, 1);
            // The child blocks here with the slot open until a byte arrives or the parent's end of
            // the pipe closes.
            char c = 0;
            (void)!read(go[0], &c, 1);
            // After SIGKILL no code of the child runs, so the system alone releases the lock, and
            // the next open has to cope with whatever journal is left.
            if (killed) kill(getpid(), SIGKILL);
            GameDb::close();
            // Ends the child without exit handlers or the fixture's destructors, which would
            // otherwise run a second time on the parent's temporary folder.
            _exit(0);
        }
        // With the parent's copy of the write end closed, a child that dies early makes the read
        // below return 0 and the test fail, instead of blocking for good.
        close(ready[1]);
        close(go[0]);
        // The other game is let go however this part ends.
        struct LetGo {
            int fd;
            void now() {
                // Makes a second call harmless. The destructor runs after the explicit now(), and
                // closing the same number twice could close a descriptor opened in between.
                if (fd < 0) return;
                (void)!write(fd, "g", 1);
                close(fd);
                fd = -1;
            }
            ~LetGo() { now(); }
        } letGo{go[1]};
        char ok = 0;
        ASSERT_EQ(read(ready[0], &ok, 1), 1);
        ASSERT_EQ(ok, 'y') << "the other game opened the slot";
        notices.clear();
        {
            // The refused object gets its own scope, so it is gone before the slot is opened again
            // below.
            GameDb db;
            EXPECT_TRUE(GameDb::inUse);
            EXPECT_FALSE(GameDb::damaged);
            EXPECT_FALSE(GameDb::isOpen());
            EXPECT_EQ(notices, std::vector<std::string>{GameDb::TEXT_IN_USE});
        }
        // The child has to be released before it is waited for, or both processes would wait for
        // each other.
        letGo.now();
        waitpid(pid, nullptr, 0);
        close(ready[0]);
        // Cleared again so that the last check covers only the successful open and not the in-use
        // notice just received.
        notices.clear();
        auto db = openSlot(1);
        EXPECT_TRUE(GameDb::isOpen());
        EXPECT_FALSE(GameDb::inUse);
        EXPECT_FALSE(db->new_create_db);
        EXPECT_EQ(GameDb::playerDb->selectData()["nnickname"].toString(), "两个游戏");
        EXPECT_TRUE(notices.empty()) << ::testing::PrintToString(notices);
        GameDb::close();
    }
}

// A game opening the slot while the slot's file is replaced (a restore's
// rename) between its open of the file and its lock: the game then holds
// the file the name names, not the one it replaced, so no third game can
// open the slot beside it. The game is stopped at its lock (traced) while
// the file is replaced, with the slot's own lock, as a restore does.
TEST_F(SaveTest, AGameHoldsTheFileTheSlotNamesThoughItWasReplacedAsItOpened) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "the test reads a stopped child's system call on x86-64 only";
#else
    openSlot(1);
    GameDb::close();
    // A copy of the closed slot opens with the same key and holds the same rows, yet it is a
    // different file on disk. Only the identity of the file changes in the rename below.
    const std::string replacement = dir.file("restored.m");
    std::filesystem::copy_file(slotPath(), replacement);
    int opened[2], go[2];
    ASSERT_EQ(pipe(opened), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(opened[0]);
        close(go[1]);
        // If tracing is not possible the child ends here, and the parent's first PTRACE_SYSCALL
        // fails instead of the test hanging.
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(4);
        // Stops the child before it touches the slot, so the parent can set its options and miss
        // no system call of the open.
        raise(SIGSTOP);
        GameDb db;
        const char ok = GameDb::isOpen() ? 'y' : 'n';
        (void)!write(opened[1], &ok, 1);
        char c = 0;
        (void)!read(go[0], &c, 1);
        GameDb::close();
        _exit(0);
    }
    close(opened[1]);
    close(go[0]);
    // Stepped from system call to system call up to the game's lock of the
    // slot's file, where the file is replaced; then let go.
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // TRACESYSGOOD adds 0x80 to the signal number of system call stops, which sets them apart from
    // a real SIGTRAP. EXITKILL ends the stopped child if the test process itself ends.
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool replaced = false;
    // Each system call stops the child twice, on entry and on return. The flag starts false, so
    // the first such stop turns it true and counts as an entry.
    for (bool entry = false; !replaced;) {
        ASSERT_EQ(ptrace(PTRACE_SYSCALL, pid, nullptr, 0), 0);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the game ended before its lock";
        // Stops for ordinary signals are passed over before the flag is flipped. Counting them
        // would swap entries and returns from then on.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) continue;
        entry = !entry;
        user_regs_struct regs{};
        // At the entry stop orig_rax holds the number of a call that has not run yet, so the file
        // can still be replaced before the lock is taken.
        if (!entry || ptrace(PTRACE_GETREGS, pid, nullptr, &regs) != 0 || regs.orig_rax != SYS_flock) continue;
        std::error_code ec;
        // The first argument, in rdi, is the descriptor to be locked. The link in /proc tells
        // which file it stands for, so locks on other files are passed over.
        const auto file = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(regs.rdi), ec);
        if (file != std::filesystem::path(slotPath())) continue;
        // Lives only to the end of this pass of the loop, so the lock is given up before the child
        // runs on. Kept longer, it would stand in the way of the child's own flock.
        tw::SlotLock restore;
        ASSERT_TRUE(restore.take(slotPath()) && restore.locked());
        std::filesystem::rename(replacement, slotPath());
        replaced = true;
    }
    // The child is still at the entry of its flock, which now runs on the descriptor of the
    // replaced file. From here it goes on untraced.
    ASSERT_EQ(ptrace(PTRACE_DETACH, pid, nullptr, 0), 0);
    char ok = 0;
    ASSERT_EQ(read(opened[0], &ok, 1), 1);
    close(opened[0]);
    EXPECT_EQ(ok, 'y') << "the game opened the slot";
    tw::SlotLock third;
    // This tells the two outcomes apart. Had the child kept its lock on the replaced file, the
    // file now under the slot's name would be free and this take would succeed.
    EXPECT_FALSE(third.take(slotPath())) << "the slot is held by the game that opened it";
    (void)!write(go[1], "g", 1);
    close(go[1]);
    // Waiting for the child's end makes sure that its lock is gone before the last take.
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(third.take(slotPath()) && third.locked()) << "and free once it closed";
#endif
}

// Three code formats are written to text columns and read back over another connection, so a
// column that turned codes into numbers would show as a wrong value or type.
TEST_F(SaveTest, CodesOfEveryGenerationSurviveAStringColumn) {
    openSlot(1);
    // Values whose codes look like numbers ("01234" would become 1234 in a
    // column of numeric affinity).
    std::vector<int32_t> vals = {1, -1, INT_MIN, INT_MAX, DBValueHelp::decodeInt("01234"),
                                 DBValueHelp::decodeInt("00000"), tw::X2DBValueHelp::decodeInt("09870")};
    // A fixed seed gives the same 200 values in each run, so a failing index can be found again.
    rt::seedRandom(7);
    // The factor is 2 to the power 32, and the cast through uint32_t folds the upper half into
    // negative numbers: 0.75 gives 3221225472, which becomes -1073741824.
    for (int i = 0; i < 200; ++i) vals.push_back(static_cast<int32_t>(static_cast<uint32_t>(rt::random() * 4294967296.0)));
    auto stmt = GameDb::_utl->statement("REPLACE INTO XGameDbTown ( id, lvl, tlvl ) VALUES( :id, :a, :b )");
    // The table is made on demand and has to exist before the first execute.
    GameDb::town->checkTable();
    for (size_t i = 0; i < vals.size(); ++i) {
        // Each row carries a DBValueHelp code in lvl. In tlvl the formats alternate by index,
        // X2DBValueHelp for odd rows and XDBValueHelp for even ones, and the reading loop has to
        // choose by the same rule.
        stmt->parameters = Value::object({{":id", static_cast<int>(i)},
                                          {":a", DBValueHelp::encodeInt(vals[i], 3)},
                                          {":b", i % 2 ? tw::X2DBValueHelp::encodeInt(vals[i], 3)
                                                       : tw::XDBValueHelp::encodeInt(vals[i])}});
        stmt->execute();
    }
    GameDb::flushUpdate();
    Value rows = peek(slotPath(), "SELECT id, lvl, tlvl, typeof(lvl) AS t FROM XGameDbTown ORDER BY id;");
    ASSERT_EQ(rows.length(), vals.size());
    for (size_t i = 0; i < vals.size(); ++i) {
        // The type seen by SQLite is checked as well as the value: a code must still be text, and
        // the value 0 must be null.
        EXPECT_EQ(rows[i]["t"].toString(), vals[i] ? "text" : "null");
        EXPECT_EQ(DBValueHelp::decodeInt(rows[i]["lvl"]), vals[i]) << i;
        int32_t b = i % 2 ? tw::X2DBValueHelp::decodeInt(rows[i]["tlvl"]) : tw::XDBValueHelp::decodeInt(rows[i]["tlvl"]);
        EXPECT_EQ(b, vals[i]) << i;
    }
    // The fifth value was decoded from this very code, so encoding it has to give back the same
    // five characters with the leading zero.
    EXPECT_EQ(DBValueHelp::encodeInt(vals[4]).toString(), "01234");
}

TEST_F(SaveTest, TwentyWritesOfOneRowInAFrameAreOneWriteAtTheNextDelayedTick) {
    openSlot(1);
    // The test player counts in reads how often the writer asks for its row. The test thereby sees
    // one write per tick and not just the final state.
    auto player = std::make_shared<TestPlayer>();
    Value p(player);
    // The experience runs from 100 to 119. Only the last value may reach the table, which is the
    // 119 expected at the end.
    for (int i = 0; i < 20; ++i) {
        player->row.exp = 100 + i;
        player->row.lvl = 5;
        GameDb::playerDb->updatePlayerFrequence(p);
    }
    // Twenty calls for one row leave a single entry in the queue, because pending writes are kept
    // per row.
    EXPECT_EQ(GameDb::_utl->pendingWrites(), 1u);
    int framesRun = 0;
    // The limit of 400 only keeps a writer that does not run from looping forever; the read count
    // after the loop then fails.
    while (player->reads == 0 && framesRun < 400) {
        frames(1);
        ++framesRun;
    }
    EXPECT_EQ(player->reads, 1);
    // Only an upper bound is checked, since the tick may come sooner than a full delay after the
    // queuing.
    EXPECT_LE(framesRun, tw::GameDbInternal::DELAY_FRAMES);
    // More than a whole further delay passes, so another tick must have come round. It has to find
    // the queue empty and leave the player unread.
    frames(tw::GameDbInternal::DELAY_FRAMES + 10);
    EXPECT_EQ(player->reads, 1) << "nothing queued since";
    Value row = GameDb::playerDb->selectData();
    EXPECT_EQ(ply(row["exp"]), 119) << "the state at the tick";
}

// Pets and materials go through the same delayed writer: many writes in a
// frame are one write per row at the next tick, carrying the state of that
// moment, and a material row that does not exist yet is created by it.
TEST_F(SaveTest, FrequentPetAndMaterialWritesLandOncePerTickWithTheStateAtTheTick) {
    openSlot(1);
    auto pet = std::make_shared<TestPet>();
    pet->row.mid = 24;
    pet->row.nnickname = "小火";
    pet->row.lvl = 3;
    pet->row.out = 1;
    GameDb::petDb->selectPetsBag();  // tables are made on first use
    // The insert puts the new row's id into the pet object, and the later updates and the lookup
    // by id depend on it.
    GameDb::petDb->insertPet(Value(pet));
    ASSERT_GT(pet->row.id, 0);
    GameDb::mtrDb->selectItemsArr();
    Value p(pet);
    // Taken after the insert, which may have read the pet too, so that only reads by the delayed
    // writer are counted.
    int readsBefore = pet->reads;
    for (int i = 0; i < 20; ++i) {
        pet->row.exp = 500 + i;
        pet->row.lvl = 4;
        GameDb::petDb->updatePetFrq(p);
        // The entry holds the amount and the cost of material 1001. The queue is given only the
        // id, so the numbers are looked up when the writer runs.
        counts[1001] = {i + 1, 2};
        GameDb::mtrDb->updateObjDelay(1001);
    }
    EXPECT_EQ(GameDb::_utl->pendingWrites(), 2u) << "one pending write per row";
    // The loop left the experience at 519 and the amount at 20. Finding 999 and 42 in the rows
    // proves that the values are read at the tick and not when queued.
    pet->row.exp = 999;  // changed after queuing, before the tick
    counts[1001] = {42, 5};
    frames(tw::GameDbInternal::DELAY_FRAMES + 1);
    EXPECT_EQ(pet->reads - readsBefore, 1);
    EXPECT_EQ(GameDb::_utl->pendingWrites(), 0u);

    Value rows = GameDb::petDb->selectPetByID(pet->row.id);
    ASSERT_EQ(rows.length(), 1u);
    Value pr = rows[0];
    EXPECT_EQ(DBValueHelp::decodeInt(pr["exp"]), 999) << "the state at the tick";
    EXPECT_EQ(DBValueHelp::decodeInt(pr["lvl"]), 4);
    Value mats = GameDb::mtrDb->selectItemsArr();
    ASSERT_EQ(mats.length(), 1u);
    EXPECT_EQ(mats[0]["id"].toNumber(), 1001);
    // The amount is coded with the material's own id as the mask, while the cost is a plain
    // number.
    EXPECT_EQ(DBValueHelp::decodeInt(mats[0]["count"], 1001), 42);
    EXPECT_EQ(mats[0]["cost"].toNumber(), 5);
}

TEST_F(SaveTest, AWriteIsInvisibleBeforeTheCommitTickAndPresentAfterIt) {
    openSlot(1);
    frames(1);
    GameDb::playerDb->changeNickname("新名字");
    // Each call reads the file over a separate connection. Reading through the game's own
    // connection would show the new name at once and prove nothing about the commit.
    auto name = [&] { return peek(slotPath(), "SELECT nnickname FROM XGameDbPlayer;")[0]["nnickname"].toString(); };
    EXPECT_EQ(name(), "阿宝");
    // One frame has already run, so COMMIT_FRAMES - 2 more end one short of the periodic commit.
    frames(tw::GameDbInternal::COMMIT_FRAMES - 2);
    EXPECT_EQ(name(), "阿宝") << "frame 59 after opening: not committed yet";
    frames(1);
    EXPECT_EQ(name(), "新名字") << "the commit of frame 60";
}

// A payment queued for the delayed writes (the coins on the player row) and
// what it bought written at once reach the file in one commit when the
// action ends, at the next frame; a periodic commit that comes first writes
// the queue too. Neither side is committed alone.
TEST_F(SaveTest, APaymentAndWhatItBoughtAreCommittedTogetherWhenTheActionEnds) {
    openSlot(1);
    frames(1);
    auto player = std::make_shared<TestPlayer>();
    player->row.lvl = 1;
    player->row.gold = 5000;
    GameDb::playerDb->updatePlayerFrequence(Value(player));
    // The flush writes the queued row as well and commits it, which gives both halves a known
    // starting state in the file.
    GameDb::flushUpdate();
    auto seen = [&] {
        Value r = peek(slotPath(), "SELECT nnickname, gold FROM XGameDbPlayer;")[0];
        return r["nnickname"].toString() + " " + std::to_string(ply(r["gold"]));
    };
    ASSERT_EQ(seen(), "阿宝 5000");
    // One purchase in the two forms the game uses: the coins are only queued, the name is written
    // at once into the open transaction. The commit asked for last has to take both.
    auto buy = [&](int32_t gold, const std::string& name) {
        player->row.gold = gold;
        GameDb::playerDb->updatePlayerFrequence(Value(player));
        GameDb::playerDb->changeNickname(name);
        GameDb::commitAfterAction();
    };
    buy(2500, "寄存了");
    EXPECT_EQ(seen(), "阿宝 5000") << "nothing committed in the middle of the action";
    frames(1);
    EXPECT_EQ(seen(), "寄存了 2500");
    EXPECT_EQ(GameDb::_utl->pendingWrites(), 0u);

    // Without the commit at the next frame, the periodic one (frame 60)
    // carries the queued payment with the purchase.
    auto once = std::exchange(tw::DgFrameLoops::once, nullptr);
    // Two frames have run since the opening, so these 57 bring the count to 59 and the next single
    // frame is the periodic commit.
    frames(tw::GameDbInternal::COMMIT_FRAMES - 3);
    buy(0, "又寄存了");
    EXPECT_EQ(seen(), "寄存了 2500");
    frames(1);
    EXPECT_EQ(seen(), "又寄存了 0");
    EXPECT_EQ(GameDb::_utl->pendingWrites(), 0u);
    // The handler is static and shared by later tests, so it has to be put back.
    tw::DgFrameLoops::once = once;
}

// A commit asked for inside a save unit waits for the unit's end: the unit
// taken back leaves nothing of it in the file (a commit half-way used to
// keep the writes made before it).
TEST_F(SaveTest, NoCommitFallsInsideASaveUnit) {
    openSlot(1);
    frames(1);
    GameDb::flushUpdate();
    auto name = [&] { return peek(slotPath(), "SELECT nnickname FROM XGameDbPlayer;")[0]["nnickname"].toString(); };
    {
        // This unit ends without done(), so its destructor takes back the writes made within it.
        tw::SaveUnit unit;
        GameDb::playerDb->changeNickname("半途");
        // A flush inside the unit may only note that a commit is wanted. Committed here, the name
        // could no longer be taken back.
        GameDb::flushUpdate();
        EXPECT_EQ(name(), "阿宝");
        GameDb::ext_obj->updateXInt(CDbExt::TOWN_EXP, 4321, CDbExt::TOWN_EXP);
    }
    EXPECT_EQ(GameDb::playerDb->selectData()["nnickname"].toString(), "阿宝") << "the unit was taken back whole";
    // The frame gives the postponed commit its chance to run, and it must not bring back anything
    // of the unit.
    frames(1);
    EXPECT_EQ(name(), "阿宝");
    {
        tw::SaveUnit unit;
        GameDb::playerDb->changeNickname("一起");
        GameDb::flushUpdate();
        // Marks the unit as complete, so its writes stay when the scope ends. The file itself
        // follows only at the next frame.
        unit.done();
    }
    EXPECT_EQ(name(), "阿宝") << "committed at the end of the action";
    frames(1);
    EXPECT_EQ(name(), "一起");
}

TEST_F(SaveTest, KillingTheProcessAfterACommitLosesNothingCommitted) {
    openSlot(1);
    // Closed before the fork so that the child opens the slot with a connection and a lock of its
    // own.
    GameDb::close();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        GameDb db;
        GameDb::playerDb->changeNickname("已保存");
        GameDb::ext_obj->updateXInt(CDbExt::TOWN_EXP, 4321, CDbExt::TOWN_EXP);
        GameDb::flushUpdate();
        // Written after the flush and left uncommitted. After the kill this name must be gone
        // while both values before it are still there.
        GameDb::playerDb->changeNickname("未保存");
        kill(getpid(), SIGKILL);
        // Reached only if the kill did not work; the parent then sees a normal exit and fails at
        // WIFSIGNALED.
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    auto db = openSlot(1);
    EXPECT_FALSE(db->new_create_db);
    EXPECT_EQ(GameDb::playerDb->selectData()["nnickname"].toString(), "已保存");
    // The value is read with the same last argument it was written with, since the code depends on
    // it.
    EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::TOWN_EXP, CDbExt::TOWN_EXP), 4321);
}

TEST_F(SaveTest, TheSaveJournalsAheadAndDeletingASlotTakesAKilledRunsJournalWithIt) {
    openSlot(1);
    // The journal mode is stored in the file, so a separate connection can report it.
    Value mode = peek(slotPath(), "PRAGMA journal_mode;");
    EXPECT_EQ(mode[0]["journal_mode"].toString(), "wal");
    {
        // Unlike the journal mode, synchronous belongs to the connection and is not stored. It is
        // therefore asked over a connection made by DgSqlite::connect, whose settings are under
        // test here.
        auto c = tw::DgSqlite::connect(slotPath(), kKey);
        auto s = rt::SQLStatement::make();
        s->sqlConnection = c;
        s->text = "PRAGMA synchronous;";
        s->execute();
        EXPECT_EQ(s->getResult()->data[0]["synchronous"].toNumber(), 1) << "NORMAL";
        c->close();
    }
    GameDb::close();

    // A run killed after its commit leaves its commits in the journal.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        GameDb db;
        GameDb::playerDb->changeNickname("被删除的");
        GameDb::flushUpdate();
        kill(getpid(), SIGKILL);
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The test needs this leftover journal. Without it, the checks after the deletion would pass
    // whatever deleteDb did with journals.
    ASSERT_TRUE(std::filesystem::exists(slotPath() + "-wal"));
    ASSERT_TRUE(GameDb::getDbFileModTime(1).has_value());

    // The main file, the -wal and the -shm have to go together. A journal left behind would lie
    // beside the next database of the same name.
    GameDb::deleteDb(1);
    EXPECT_FALSE(std::filesystem::exists(slotPath()));
    EXPECT_FALSE(std::filesystem::exists(slotPath() + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(slotPath() + "-shm"));
    auto db = openSlot(1);
    EXPECT_TRUE(db->new_create_db) << "a new slot, not the deleted one's journal";
    EXPECT_EQ(GameDb::playerDb->selectData()["nnickname"].toString(), nick);
}

TEST_F(SaveTest, PlayerPetAndMaterialRowsSurviveReopeningTheSlot) {
    openSlot(1);
    auto player = std::make_shared<TestPlayer>();
    // The numbers differ from one another, so two columns swapped on writing or reading would
    // show: 310 comes back as bhp, 14 as gatk, 57 as lvl and 42 as fcount.
    player->row = {310, 140, 155, 70, 61, 14, 12, 13, 2, 57, 123456, 3, 99, 987654, 42, {1, 2, 3, 4},
                   {5, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
    GameDb::playerDb->updatePlayerAll(Value(player));
    // This second write is only queued, so the level, experience and gold found after reopening
    // also show that closing the slot empties the queue.
    GameDb::playerDb->updatePlayerFrequence(Value(player));

    auto pet = std::make_shared<TestPet>();
    pet->row.mid = 24;
    pet->row.color = 4;
    pet->row.nnickname = "it's 小火";
    pet->row.lvl = 30;
    pet->row.loyal = 90;
    pet->row.base = {100, 20, 30, 40, 50, 6, 7, 8, 9, 10, 11};
    pet->row.growth = std::vector<int32_t>(11, 3);
    // Each pair is a skill and its level, stored flat with the level coded: 101, the code for 3,
    // 205, and null for the level 0. The checks on elements 0, 1 and 3 below follow from this.
    pet->row.skills = {{101, 3}, {205, 0}};
    GameDb::petDb->selectPetsBag();
    GameDb::petDb->insertPet(Value(pet));
    EXPECT_GT(pet->row.id, 0);
    // Changed after the insert, so these values can reach the file only through updatePet.
    pet->row.exp = 777;
    pet->row.age = 1;
    pet->row.ext_lvl = 3;
    pet->row.extLvFailBonus = 2;
    pet->row.out = 1;
    pet->row.eskill = Value::array({101});
    GameDb::petDb->updatePet(Value(pet));
    pet->row.skillBagLockTag = 5;
    // The extra data has its own writer. The 5 set just before comes back under the key sbe of the
    // ext column.
    GameDb::petDb->updatePetExt(Value(pet));

    GameDb::mtrDb->selectItemsArr();
    counts[1001] = {12, 3};
    counts[1002] = {0, 7};
    GameDb::mtrDb->updateObjDelay(1001);
    GameDb::mtrDb->updateObjDelay(1002);
    // Material 1001 is queued a second time on purpose; two rows and not three are expected after
    // reopening.
    GameDb::mtrDb->updateObjDelay(1001);
    // A select that finds no rows gives null and not an empty array, so callers have to test for
    // null before they use the length.
    EXPECT_TRUE(GameDb::mtrDb->selectItemsArr().isNull()) << "not written before the writer runs";
    GameDb::close();

    openSlot(1);
    Value row = GameDb::playerDb->selectData();
    EXPECT_EQ(ply(row["bhp"]), 310);
    EXPECT_EQ(ply(row["gatk"]), 14);
    EXPECT_EQ(ply(row["lvl"]), 57);
    EXPECT_EQ(ply(row["exp"]), 123456);
    EXPECT_EQ(ply(row["gold"]), 987654);
    EXPECT_EQ(row["fcount"].toNumber(), 42);
    Value soul = DBValueHelp::decodeArray(row["soul"], CDbExt::DMASK_PLY);
    ASSERT_EQ(soul.length(), 4u);
    EXPECT_EQ(soul[3].toNumber(), 4);
    // This array is coded without a mask, while soul uses the player mask. Its element 10 is the
    // last of the eleven written above.
    EXPECT_EQ(DBValueHelp::decodeArray(row["age_add"], 0)[10].toNumber(), 15);
    EXPECT_TRUE(row["age_add"][1].isNull()) << "a zero element is a null code";

    Value pets = GameDb::petDb->selectPetsBag();
    ASSERT_EQ(pets.length(), 1u);
    Value pr = pets[0];
    EXPECT_EQ(pr["id"].toNumber(), pet->row.id);
    EXPECT_EQ(pr["nnickname"].toString(), "it's 小火");
    EXPECT_EQ(pr["mid"].toNumber(), 24);
    EXPECT_EQ(pr["pos"].toNumber(), 1);
    EXPECT_EQ(DBValueHelp::decodeInt(pr["exp"]), 777);
    // Two numbers share one column: the failure bonus sits above the low 16 bits, so 2 * 65536 + 3
    // = 131075.
    EXPECT_EQ(DBValueHelp::decodeInt(pr["extLvl"]), 131075) << "3 with failure bonus 2";
    EXPECT_EQ(DBValueHelp::decodeArray(pr["base"])[0].toNumber(), 100);
    EXPECT_EQ(pr["skills"][0].toNumber(), 101);
    EXPECT_EQ(DBValueHelp::decodeInt(pr["skills"][1]), 3);
    EXPECT_TRUE(pr["skills"][3].isNull());
    EXPECT_EQ(pr["eskill"][0].toNumber(), 101);
    EXPECT_EQ(DBValueHelp::decodeInt(pr["ext"]["sbe"]), 5);
    EXPECT_FALSE(pr["ext"].has("talent"));
    EXPECT_TRUE(GameDb::petDb->selectPetsStore().isNull());

    Value mats = GameDb::mtrDb->selectItemsArr();
    ASSERT_EQ(mats.length(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        int32_t id = mats[i]["id"].toInt32();
        // Each row is decoded with its own id as the mask. Material 1002 has the amount 0, so an
        // empty amount has to survive as well.
        EXPECT_EQ(DBValueHelp::decodeInt(mats[i]["count"], id), counts[id].count);
        EXPECT_EQ(mats[i]["cost"].toNumber(), counts[id].cost);
    }
    GameDb::petDb->deletePet(pet->row.id);
    EXPECT_TRUE(GameDb::petDb->selectPetByID(pet->row.id).isNull());
}

TEST_F(SaveTest, StopRollsBackTellsThePlayerAndEndsSaving) {
    openSlot(1);
    // Commits the fresh slot first, so the rollback has a player row with the original name to
    // return to.
    GameDb::flushUpdate();
    GameDb::playerDb->changeNickname("不应保存");
    GameDb::stop(true);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], GameDb::TEXT_SAVING_STOPPED);
    // Writes through the tables now reach no file and do no harm.
    GameDb::playerDb->changeNickname("也不保存");
    GameDb::ext_obj->updateXInt(CDbExt::TOWN_ID, 5, 0);
    GameDb::flushUpdate();
    // Seventy frames go past the periodic commit at frame 60, which must do nothing with the slot
    // stopped.
    frames(70);
    GameDb stopped;
    EXPECT_FALSE(GameDb::isOpen()) << "nothing opens again in this run";
    // The flag keeps every later GameDb in this process from opening a file. The test clears it by
    // hand, as a new run of the game would start without it, to see what was saved.
    GameDb::ban = false;
    openSlot(1);
    EXPECT_EQ(GameDb::playerDb->selectData()["nnickname"].toString(), "阿宝");
    EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::TOWN_ID, 0), 0);
}

// Both writes are left unflushed here, one queued and one made at once, so only the opening of
// slot 2 can bring them into the file of slot 1.
TEST_F(SaveTest, OpeningAnotherSlotFlushesThePendingWritesAndStartsClean) {
    openSlot(1);
    auto player = std::make_shared<TestPlayer>();
    player->row.gold = 5000;
    GameDb::playerDb->updatePlayerFrequence(Value(player));
    GameDb::ext_obj->updateObj(CDbExt::TOWN_ID, Value("slot one"));
    auto second = openSlot(2);
    EXPECT_TRUE(second->new_create_db);
    // The same static ext_obj serves both slots, so values held for the first must be dropped when
    // the second opens.
    EXPECT_TRUE(GameDb::ext_obj->getTempExtVal(CDbExt::TOWN_ID).isNull()) << "nothing of slot 1 leaks";
    EXPECT_EQ(ply(peek(slotPath(1), "SELECT gold FROM XGameDbPlayer;")[0]["gold"]), 5000);
    EXPECT_EQ(peek(slotPath(1), "SELECT val FROM GDBSys WHERE id=11001;")[0]["val"].toString(), "slot one");
}

TEST_F(SaveTest, SuspendFlushesAndExitFlushesAndCloses) {
    openSlot(1);
    auto player = std::make_shared<TestPlayer>();
    player->row.lvl = 9;
    GameDb::playerDb->updatePlayerFrequence(Value(player));
    // No frame runs between the queued write and this event, so the level can reach the file only
    // through the handler of the event. The slot stays open for the second half.
    rt::broadcastEvent(rt::Event::DEACTIVATE);
    EXPECT_EQ(ply(peek(slotPath(), "SELECT lvl FROM XGameDbPlayer;")[0]["lvl"]), 9);

    player->row.lvl = 10;
    GameDb::playerDb->updatePlayerFrequence(Value(player));
    auto app = rt::NativeApplication::nativeApplication();
    // Here exit returns to the test instead of ending the process, and reset puts the application
    // object back for the tests that follow.
    app->exit(0);
    app->reset();
    EXPECT_FALSE(GameDb::isOpen());
    EXPECT_EQ(ply(peek(slotPath(), "SELECT lvl FROM XGameDbPlayer;")[0]["lvl"]), 10);
}

TEST_F(SaveTest, OldNamedFilesAreReKeyedAfterTheCopyIsChecked) {
    // The older naming puts the save at s1.m; the current name has an o in front, os1.m.
    std::string oldPath = dir.file("s1.m");
    {
        auto c = tw::DgSqlite::connect(oldPath, "8071946203587149");
        c->exec("CREATE TABLE t (a TEXT);", "t");
        c->exec("INSERT INTO t VALUES ('kept');", "t");
        c->close();
    }
    std::vector<std::pair<std::string, int>> named;
    // Reports that no slot has a name yet, which is why the check below gives slot 1 its default
    // name.
    tw::SaveEnv::slotName = [](int32_t) { return std::optional<std::string>(); };
    tw::SaveEnv::setSlotName = [&](const std::string& n, int32_t i) { named.emplace_back(n, i); };
    tw::FileDbHelp::create();
    EXPECT_FALSE(std::filesystem::exists(oldPath));
    EXPECT_EQ(peek(slotPath(), "SELECT a FROM t;")[0]["a"].toString(), "kept");
    // Proves that the file was encrypted anew and not merely renamed: the older key must no longer
    // open it.
    EXPECT_THROW(peek(slotPath(), "SELECT a FROM t;", "8071946203587149"), rt::Error);
    tw::FileDbHelp::inst->checkAllDbFile();
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0], std::make_pair(std::string("存档1"), 1));

    // An old file that the old key does not open stays where it is.
    std::string bad = dir.file("s2.m");
    {
        std::ofstream f(bad, std::ios::binary);
        f << std::string(3000, 'z');
    }
    tw::FileDbHelp::inst->checkDbFile("2", 2);
    EXPECT_TRUE(std::filesystem::exists(bad));
    EXPECT_FALSE(std::filesystem::exists(slotPath(2)));
    // The temporary copy must not stay behind after a failed conversion, nor appear under the
    // slot's current name.
    EXPECT_FALSE(std::filesystem::exists(slotPath(2) + ".tmp"));
    EXPECT_EQ(notices.back(), GameDb::TEXT_DAMAGED);
    // The second argument chooses the naming, 0 for the older one and 1 for the current one. With
    // no name given, the one set by setDbName is used.
    EXPECT_EQ(tw::FileDbHelp::inst->getDbNameFull("2", 0), "s2.m");
    tw::FileDbHelp::inst->setDbName("2");
    EXPECT_EQ(tw::FileDbHelp::inst->getDbNameFull(std::nullopt, 1), "os2.m");
}

// A file of the current name that another game holds (the lock a game
// takes, held by another process) is not replaced by a converted older
// save: the older file stays, nothing is said, and the next check after
// that game let go converts it.
TEST_F(SaveTest, AnOlderSaveIsNotConvertedOverAFileAnotherGameHolds) {
    const std::string oldPath = dir.file("s1.m");
    {
        auto c = tw::DgSqlite::connect(oldPath, tw::SaveEnv::oldKey);
        c->exec("CREATE TABLE t (a TEXT);", "t");
        c->exec("INSERT INTO t VALUES ('kept');", "t");
        c->close();
    }
    // A game that has just made the file of its new save.
    std::ofstream(slotPath(), std::ios::binary).flush();
    int held[2], go[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(held[0]);
        close(go[1]);
        // The lock lives in this process until it ends, just as a running game would hold it.
        tw::SlotLock lock;
        const char ok = lock.take(slotPath()) && lock.locked() ? 'y' : 'n';
        (void)!write(held[1], &ok, 1);
        char c = 0;
        (void)!read(go[0], &c, 1);
        // No destructor runs on this way out; the system drops the lock when the process ends.
        _exit(0);
    }
    close(held[1]);
    close(go[0]);
    char ok = 0;
    ASSERT_EQ(read(held[0], &ok, 1), 1);
    close(held[0]);
    ASSERT_EQ(ok, 'y');
    // The first check meets the held file. It has to step back without touching either file and
    // without leaving its temporary copy.
    tw::FileDbHelp::create();
    EXPECT_TRUE(std::filesystem::exists(oldPath));
    EXPECT_EQ(std::filesystem::file_size(slotPath()), 0u) << "the other game's file is as it was";
    EXPECT_FALSE(std::filesystem::exists(slotPath() + ".tmp"));
    EXPECT_TRUE(notices.empty()) << ::testing::PrintToString(notices);
    (void)!write(go[1], "g", 1);
    close(go[1]);
    // The lock is certain to be gone only when the child has ended, so the second check must not
    // start earlier.
    waitpid(pid, nullptr, 0);
    // The same call now succeeds: the empty file under the slot's name, no longer held, gives way
    // to the converted save.
    tw::FileDbHelp::create();
    EXPECT_FALSE(std::filesystem::exists(oldPath));
    EXPECT_EQ(peek(slotPath(), "SELECT a FROM t;")[0]["a"].toString(), "kept");
}

// The converted save is in place for good before the older file goes: its
// bytes synced before the rename that puts it in place, and the folder
// synced between that rename and the older file's removal, so a power cut
// never leaves the slot with neither file. Seen as strace sees the start's
// check run alone (old_save_probe.cpp).
TEST_F(SaveTest, AnOlderSaveIsInPlaceForGoodBeforeTheOlderFileGoes) {
    // Traced paths are compared as plain strings, so symbolic links in the temporary folder's path
    // are resolved first.
    const std::string data = std::filesystem::canonical(dir.path()).string();
    const std::string oldPath = data + "/s1.m";
    {
        auto c = tw::DgSqlite::connect(oldPath, tw::SaveEnv::oldKey);
        c->exec("CREATE TABLE t (a TEXT);", "t");
        c->exec("INSERT INTO t VALUES ('kept');", "t");
        c->close();
    }
    // The check runs in a process of its own, so none of the test's own file calls get into the
    // trace. The filter lists the variants of each call, since the C library may use any of them.
    const tw::peers::SyscallTrace t = tw::peers::traceSyscalls(
        {TW_OLD_SAVE_PROBE, data}, "openat,write,pwrite64,fsync,fdatasync,rename,renameat,renameat2,unlink,unlinkat");
    ASSERT_TRUE(t.traced) << t.err;
    ASSERT_EQ(t.exitCode, 0) << t.err;
    EXPECT_FALSE(std::filesystem::exists(oldPath));
    EXPECT_EQ(peek(slotPath(), "SELECT a FROM t;")[0]["a"].toString(), "kept");

    const std::string converted = data + "/os1.m.tmp";
    // Stands for a call not found. It is smaller than any index, so comparisons with real
    // positions still work.
    const long none = -1;
    long lastWrite = none, synced = none, renamed = none, folderSynced = none, removed = none;
    std::string course;
    for (long i = 0; i < static_cast<long>(t.calls.size()); ++i) {
        const tw::peers::Syscall& k = t.calls[i];
        const std::string name = k.name;
        const bool onConverted = k.fdPath == converted;
        // Keeps the calls that touch the folder, by descriptor or by their last path, as text for
        // the failure message.
        if (onConverted || k.fdPath == data || (!k.paths.empty() && k.paths.back().rfind(data, 0) == 0))
            course += "\n  " + name + "(" + k.args + ") = " + std::to_string(k.result);
        if ((name == "write" || name == "pwrite64") && onConverted) lastWrite = i;
        if ((name == "fsync" || name == "fdatasync") && k.result == 0 && onConverted && i > lastWrite) synced = i;
        // Only a successful rename from the temporary copy to the slot's own name counts; other
        // renames say nothing about the save.
        if ((name == "rename" || name == "renameat" || name == "renameat2") && k.result == 0 && k.paths.size() >= 2 &&
            k.paths[0] == converted && k.paths[1] == slotPath())
            renamed = i;
        // Takes the first sync of the folder after the rename. An earlier one would not cover the
        // new directory entry and is passed over.
        if ((name == "fsync" || name == "fdatasync") && k.result == 0 && k.fdPath == data && renamed != none &&
            folderSynced == none)
            folderSynced = i;
        if ((name == "unlink" || name == "unlinkat") && k.result == 0 && !k.paths.empty() && k.paths.back() == oldPath)
            removed = i;
    }
    SCOPED_TRACE("the calls on the folder's files:" + course);
    ASSERT_NE(renamed, none) << "the converted save is renamed into place";
    ASSERT_NE(synced, none) << "its bytes are synced after the last is written";
    EXPECT_LT(synced, renamed) << "before the rename shows them";
    ASSERT_NE(removed, none) << "the older file is removed";
    ASSERT_NE(folderSynced, none) << "the folder is synced after the rename";
    // The sync of the folder is recorded only after the rename, so this last comparison completes
    // the order: bytes synced, renamed, folder synced, older file removed.
    EXPECT_LT(folderSynced, removed) << "the rename is durable before the older file goes";
}

}  // namespace
