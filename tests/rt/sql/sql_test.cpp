/*
 * Runs the rt SQL classes against real encrypted database files in temporary directories, and
 * checks the cipher from both sides with the sqlcipher and sqlite3 command-line tools. Most tests
 * get a connection from openDb and pass SQL through run, which executes a fresh statement and
 * hands back its rows. Tests that need row ids, counts or repeated execution hold their own
 * SQLStatement: set the connection, text and parameters, execute, then take the result. Database
 * failures are expected as SQLError, keys of the wrong length as ArgumentError. The mapping table
 * test works on text alone and opens no database.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Process.h"
#include "TempDir.h"
#include "rt/io/ByteArray.h"
#include "rt/io/Date.h"
#include "rt/sql/SQLConnection.h"

namespace {

using tw::peers::runProcess;
using tw::peers::TempDir;

const char* kKey = "7093815K264#5718";

rt::ByteArray key(const char* text) { return rt::ByteArray::fromString(text); }

// Create mode makes a missing file and opens an existing one, so tests call this both for the
// first open and for later ones. An error from open passes through to the caller, which the
// wrong-key tests rely on.
std::shared_ptr<rt::SQLConnection> openDb(const std::string& path, const char* k = kKey) {
    auto c = rt::SQLConnection::make();
    // These bytes live only until this function returns, while the connection lives on, so open
    // has to be done with the pointer by then.
    rt::ByteArray kb = key(k);
    c->open(path, rt::SQLMode::Create, false, 1024, &kb);
    return c;
}

// Each call builds a new statement, so no parameters carry over from an earlier one. The data is
// null when the query yields no rows, so index [0] only where a row is certain.
rt::Value run(const std::shared_ptr<rt::SQLConnection>& c, const std::string& sql,
              rt::Value params = rt::Value::object()) {
    auto s = rt::SQLStatement::make();
    s->sqlConnection = c;
    s->text = sql;
    s->parameters = params;
    s->execute();
    return s->getResult()->data;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so write the file before comparing its bytes.
std::string fileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// A slot-like file: the tables, type words and key a save uses.
void writeSlotLikeDb(const std::string& path) {
    // One transaction covers both tables and both rows, and the connection is closed at the end so
    // that another process or a plain file read finds a finished file.
    auto c = openDb(path);
    c->begin();
    // The bare words int, Object, String and Number are turned into SQLite type names on the way
    // to the database; without that, AUTOINCREMENT in the next table would be refused.
    run(c, "CREATE TABLE IF NOT EXISTS GDBSysSolid ([id] int PRIMARY KEY NOT NULL,[val] Object);");
    run(c,
        "CREATE TABLE IF NOT EXISTS XGameDbPet ([id] int PRIMARY KEY AUTOINCREMENT NOT NULL,[mid] int,"
        "[nnickname] String,[lvl] String,[rate] Number,[skills] Object);");
    run(c, "INSERT INTO GDBSysSolid (id, val) VALUES (:id, :val);", rt::Value::object({{":id", 1}, {":val", 25}}));
    // The values are picked to show damage: "01234" would lose its zero in a numeric column, the
    // name needs its UTF-8 bytes kept, and the array has to be stored in an Object column.
    run(c, "INSERT INTO XGameDbPet (mid, nnickname, lvl, rate, skills) VALUES (:mid, :n, :lvl, :rate, :sk);",
        rt::Value::object({{":mid", 1001},
                           {":n", "小火龙"},
                           {":lvl", "01234"},
                           {":rate", 1.5},
                           {":sk", rt::Value::array({1, 2, 3})}}));
    c->commit();
    c->close();
}

TEST(SqlCipher, FileOpensInTheCliOnlyWithTheKey) {
    // A missing tool stops the test here, with a message that says so, instead of showing up below
    // as a cipher failure.
    ASSERT_TRUE(tw::peers::haveProgram("sqlcipher") && tw::peers::haveProgram("sqlite3"))
        << "sqlcipher or sqlite3 command-line tool missing (scripts/setup.sh installs them)";
    TempDir dir;
    std::string path = dir.file("os1.m");
    writeSlotLikeDb(path);

    auto withKey = runProcess({"sqlcipher", path},
                              std::string("PRAGMA key='") + kKey +
                                  "';\nSELECT val FROM GDBSysSolid;\nSELECT lvl, typeof(lvl), nnickname FROM XGameDbPet;\n");
    EXPECT_EQ(withKey.exitCode, 0) << withKey.err;
    // typeof proves that lvl is text in the file itself and that the leading zero was not merely
    // added for display.
    EXPECT_EQ(withKey.out, "25\n01234|text|小火龙\n");

    // With no key given, the tool meets a salt and ciphertext where SQLite's header should be, and
    // reports that the file is not a database.
    auto noKey = runProcess({"sqlcipher", path}, "SELECT count(*) FROM sqlite_master;\n");
    EXPECT_NE(noKey.out, "2\n");
    EXPECT_NE(noKey.err.find("not a database"), std::string::npos) << noKey.err;

    auto wrongKey = runProcess({"sqlcipher", path}, "PRAGMA key='0000000000000000';\nSELECT count(*) FROM sqlite_master;\n");
    EXPECT_NE(wrongKey.err.find("not a database"), std::string::npos) << wrongKey.err;

    auto plain = runProcess({"sqlite3", path}, "SELECT count(*) FROM sqlite_master;\n");
    EXPECT_NE(plain.exitCode, 0);
    EXPECT_NE(plain.err.find("not a database"), std::string::npos) << plain.err;
}

TEST(SqlCipher, CliWrittenFileOpensHere) {
    ASSERT_TRUE(tw::peers::haveProgram("sqlcipher")) << "sqlcipher command-line tool missing (scripts/setup.sh installs it)";
    TempDir dir;
    std::string path = dir.file("cli.db");
    // The opposite direction: the tool creates the file with its own default cipher settings, so
    // reading it here shows that the connection uses matching ones.
    auto r = runProcess({"sqlcipher", path}, std::string("PRAGMA key='") + kKey +
                                                 "';\nCREATE TABLE t (a TEXT);\nINSERT INTO t VALUES ('from cli');\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto c = openDb(path);
    EXPECT_EQ(run(c, "SELECT a FROM t;")[0]["a"].toString(), "from cli");
}

TEST(SqlCipher, WrongKeyIsRefusedAtOpenAndTheFileIsLeftAlone) {
    TempDir dir;
    std::string path = dir.file("s.db");
    writeSlotLikeDb(path);
    // Taken before the refused opens, to show afterwards that they wrote nothing.
    std::string before = fileBytes(path);

    auto c = rt::SQLConnection::make();
    rt::ByteArray wrong = key("8071946203587149");
    try {
        // Create mode matters here: a file that cannot be decrypted must be refused, not replaced
        // by a new empty database.
        c->open(path, rt::SQLMode::Create, false, 1024, &wrong);
        FAIL() << "open with a wrong key succeeded";
    } catch (const rt::SQLError& e) {
        EXPECT_STREQ(e.what(), "file is encrypted or is not a database");
        EXPECT_EQ(e.operation(), "open");
    }
    // A failed open leaves the object unconnected, and the same object is then used for the next
    // attempt.
    EXPECT_FALSE(c->connected());
    // Opening without any key fails the same way.
    EXPECT_THROW(c->open(path), rt::SQLError);
    EXPECT_EQ(fileBytes(path), before);
    // The right key still works afterwards.
    auto ok = openDb(path);
    EXPECT_EQ(run(ok, "SELECT count(*) AS n FROM XGameDbPet;")[0]["n"].toNumber(), 1);
}

// Files are opened again with the key derived at their first open; each
// case starts from a file SQLCipher's own tool keyed, which a derived key
// must open as the passphrase does.
TEST(SqlCipher, AFileOpenedAgainOpensWithItsKeyAndOnlyWithIt) {
    ASSERT_TRUE(tw::peers::haveProgram("sqlcipher")) << "sqlcipher command-line tool missing (scripts/setup.sh installs it)";
    TempDir dir;
    std::string path = dir.file("again.db");
    // The old file is removed first, so the tool makes a new one with a new salt and CREATE TABLE
    // does not meet an existing t. The lambda returns nothing, as ASSERT_EQ requires, and a failed
    // assertion leaves the lambda only, not the test.
    const auto cliWrites = [&](const char* text) {
        std::filesystem::remove(path);
        auto r = runProcess({"sqlcipher", path}, std::string("PRAGMA key='") + kKey +
                                                     "';\nCREATE TABLE t (a TEXT);\nINSERT INTO t VALUES ('" + text + "');\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
    };
    cliWrites("first");
    // Every pass makes its own connection: the first open has to derive the key, the next two have
    // to get the same content with the key already derived.
    for (int open = 0; open < 3; ++open) {
        auto c = openDb(path);
        EXPECT_EQ(run(c, "SELECT a FROM t;")[0]["a"].toString(), "first") << "open " << open;
    }
    EXPECT_TRUE(rt::SQLConnection::derivesKeys()) << "the key derived here is SQLCipher's";
    // Another key is refused by a file whose key was derived before.
    try {
        // The path is the same and only the passphrase differs, so a derived key found by file
        // alone would wrongly let this open succeed.
        openDb(path, "8071946203587149");
        FAIL() << "a wrong key opened the file";
    } catch (const rt::SQLError& e) {
        EXPECT_STREQ(e.what(), "file is encrypted or is not a database");
    }
    // A new file in its place (a new salt) opens with the same key.
    cliWrites("second");
    // The salt feeds the key derivation, so the key derived for the first file cannot open this
    // one; it has to be derived again although path and passphrase are unchanged.
    auto c = openDb(path);
    EXPECT_EQ(run(c, "SELECT a FROM t;")[0]["a"].toString(), "second");
}

// A file made once keys are derived here opens in SQLCipher's own tool
// with the passphrase, and has a salt of its own.
TEST(SqlCipher, ANewFileOfDerivedKeysOpensInTheCliWithThePassphrase) {
    ASSERT_TRUE(tw::peers::haveProgram("sqlcipher")) << "sqlcipher command-line tool missing (scripts/setup.sh installs it)";
    TempDir dir;
    std::string seen = dir.file("seen.db");
    auto r = runProcess({"sqlcipher", seen}, std::string("PRAGMA key='") + kKey + "';\nCREATE TABLE t (a);\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // This open comes before the new files are written, so that a key has been derived from a file
    // of the tool's own making by then.
    openDb(seen)->close();
    // The files below are meant to be made with derived keys; if that is not in force the test
    // stops, as their contents would prove nothing about it.
    ASSERT_TRUE(rt::SQLConnection::derivesKeys());
    for (const char* name : {"new1.m", "new2.m"}) writeSlotLikeDb(dir.file(name));
    for (const char* name : {"new1.m", "new2.m"}) {
        auto cli = runProcess({"sqlcipher", dir.file(name)},
                              std::string("PRAGMA key='") + kKey + "';\nSELECT lvl, nnickname FROM XGameDbPet;\n");
        EXPECT_EQ(cli.out, "01234|小火龙\n") << name << ": " << cli.err;
    }
    // SQLCipher stores the salt in the first 16 bytes of the file, so comparing those bytes
    // compares the salts of two files made with one passphrase.
    EXPECT_NE(fileBytes(dir.file("new1.m")).substr(0, 16), fileBytes(dir.file("new2.m")).substr(0, 16))
        << "each file has a salt of its own";
}

TEST(SqlCipher, KeyMustBeSixteenBytes) {
    TempDir dir;
    // Lengths 15 and 17 sit on either side of the one accepted length.
    for (const char* k : {"", "123456789012345", "12345678901234567"}) {
        auto c = rt::SQLConnection::make();
        rt::ByteArray kb = key(k);
        EXPECT_THROW(c->open(dir.file("k.db"), rt::SQLMode::Create, false, 1024, &kb), rt::ArgumentError) << k;
        // The length has to be checked before the file is touched, since Create mode would
        // otherwise leave a new file behind.
        EXPECT_FALSE(std::filesystem::exists(dir.file("k.db")));
    }
}

// Moves a filled file from one key to another and checks that the open connection goes on working,
// the old key is refused, and the new key opens the file both here and in the tool.
TEST(SqlCipher, ReencryptReplacesTheKeyInPlace) {
    TempDir dir;
    std::string path = dir.file("old.m");
    writeSlotLikeDb(path);
    const char* newKey = "ABCDEFGHIJKLMNOP";
    {
        auto c = openDb(path);
        rt::ByteArray nk = key(newKey);
        c->reencrypt(nk);
        // Still usable on the same connection.
        EXPECT_EQ(run(c, "SELECT count(*) AS n FROM XGameDbPet;")[0]["n"].toNumber(), 1);
        // Closed first, so that the checks below depend on what reached the disk and not on this
        // connection.
        c->close();
    }
    EXPECT_THROW(openDb(path, kKey), rt::SQLError);
    auto c = openDb(path, newKey);
    EXPECT_EQ(run(c, "SELECT lvl FROM XGameDbPet;")[0]["lvl"].toString(), "01234");
    c->close();
    // The tool is optional in this test: without it, only the cross-check is left out.
    if (tw::peers::haveProgram("sqlcipher")) {
        auto r = runProcess({"sqlcipher", path}, std::string("PRAGMA key='") + newKey + "';\nSELECT mid FROM XGameDbPet;\n");
        EXPECT_EQ(r.out, "1001\n") << r.err;
    }
    // A key of the wrong size is refused before anything changes.
    auto again = openDb(path, newKey);
    rt::ByteArray shortKey = key("short");
    EXPECT_THROW(again->reencrypt(shortKey), rt::ArgumentError);
}

// The codes are strings that look like numbers, and converting them would lose characters: "01234"
// would become 1234 and "12.50" would become 12.5.
TEST(SqlTypes, TextCodeSurvivesInStringColumn) {
    TempDir dir;
    auto c = openDb(dir.file("t.db"));
    run(c, "CREATE TABLE t ([id] int PRIMARY KEY, [code] String, [n] Number, [i] int, [o] Object);");
    for (const char* code : {"01234", "1e5", "  7", "0x10", "-0", "12.50"}) {
        // Emptying the table lets every code use id 1 again and makes row [0] the current one.
        run(c, "DELETE FROM t;");
        // One named parameter fills four columns from a single value. The Number and int columns
        // may convert the text; only the String and Object columns are read back.
        run(c, "INSERT INTO t VALUES (1, :code, :code, :code, :code);", rt::Value::object({{":code", code}}));
        rt::Value row = run(c, "SELECT code, o FROM t;")[0];
        EXPECT_TRUE(row["code"].isString()) << code;
        EXPECT_EQ(row["code"].toString(), code);
        EXPECT_EQ(row["o"].toString(), code);
    }
    // What the mapping prevents: a column declared with the bare word
    // "String" (numeric affinity) turns the code into a number.
    c->exec("CREATE TABLE raw (code String);", "test");
    run(c, "INSERT INTO raw VALUES (:c);", rt::Value::object({{":c", "01234"}}));
    // SQLite finds no type name it knows in "String" and gives the column numeric affinity, so the
    // text 01234 is stored as the integer 1234.
    EXPECT_TRUE(run(c, "SELECT code FROM raw;")[0]["code"].isNumber());
}

// Each case writes one column of a new row, leaves the others null, and reads that column back by
// row id.
TEST(SqlTypes, ValuesComeBackAsTheyWereBound) {
    TempDir dir;
    auto c = openDb(dir.file("t.db"));
    run(c, "CREATE TABLE v ([id] int PRIMARY KEY AUTOINCREMENT, [s] String, [n] Number, [i] int, [o] Object, [b] Boolean);");
    // Key "b" stands before "a" on purpose, so that storage which sorted the keys would fail the
    // key comparison below. The nesting reaches an object inside an array inside an object.
    rt::Value obj = rt::Value::object({{"b", 2}, {"a", rt::Value::array({1, "x", rt::Value::object({{"k", true}})})}});
    auto bytes = rt::ByteArray::make();
    // The control bytes 1 and 2 after the letters check that the content is kept as bytes.
    bytes->writeUTFBytes("raw\x01\x02");
    struct Case {
        const char* column;
        rt::Value in;
    };
    // Among the edge cases are a quote with SQL behind it, a fraction with no exact binary form, a
    // whole number in a Number column, the largest signed 32-bit integer and a null.
    std::vector<Case> cases = {
        {"s", "O'Brien; DROP TABLE v;--"},
        {"s", "中文"},
        {"n", 0.1},
        {"n", 3.0},
        {"n", -1e300},
        {"i", 2147483647},
        {"i", -5},
        {"o", obj},
        {"o", rt::Value::array({})},
        {"o", "text in object"},
        {"o", 42},
        {"o", rt::Value(bytes)},
        {"o", rt::Value(rt::Date::make(1767225600123.0))},
        {"b", true},
        {"b", false},
        {"s", nullptr},
    };
    for (const auto& cs : cases) {
        auto ins = rt::SQLStatement::make();
        ins->sqlConnection = c;
        // A column name cannot be bound as a parameter, so it is joined into the text from the
        // fixed list above; the value itself goes through :v.
        ins->text = std::string("INSERT INTO v (") + cs.column + ") VALUES (:v);";
        ins->parameters.set(":v", cs.in);
        ins->execute();
        // id is the table's row id, so this finds exactly the row just inserted.
        double id = ins->getResult()->lastInsertRowID;
        rt::Value got = run(c, std::string("SELECT ") + cs.column + " FROM v WHERE id = :id;",
                            rt::Value::object({{":id", id}}))[0][cs.column];
        // Adds the value under test to every failure message in the rest of this pass.
        SCOPED_TRACE(cs.in.toString());
        // Dates and byte arrays are picked out before the general object branch because they are
        // compared by their time and their bytes, not by keys.
        if (auto d = cs.in.native<rt::Date>()) {
            ASSERT_TRUE(got.native<rt::Date>());
            EXPECT_EQ(got.native<rt::Date>()->time, d->time);
        } else if (auto b = cs.in.native<rt::ByteArray>()) {
            ASSERT_TRUE(got.native<rt::ByteArray>());
            EXPECT_EQ(got.native<rt::ByteArray>()->bytes(), b->bytes());
        } else if (cs.in.isObject() || cs.in.isArray()) {
            EXPECT_EQ(got.type(), cs.in.type());
            // The empty array comes through here too; its lookups find nothing on either side and
            // have to agree.
            EXPECT_EQ(got["a"][2]["k"].toString(), cs.in["a"][2]["k"].toString());
            EXPECT_EQ(got.length(), cs.in.length());
            if (cs.in.isObject()) {
                // Compares the order of the keys as well: b, then a.
                EXPECT_EQ(got.asObject()->keys(), cs.in.asObject()->keys());
            }
        } else {
            EXPECT_EQ(got.type(), cs.in.type());
            // With the type check and strict equality together, true may not come back as 1, nor
            // null as an empty string.
            EXPECT_TRUE(got.strictEquals(cs.in)) << got.toString();
        }
    }
    // The table survived the text that looked like SQL.
    EXPECT_EQ(run(c, "SELECT count(*) AS n FROM v;")[0]["n"].toNumber(), static_cast<double>(cases.size()));
}

TEST(SqlStatement, ParametersRowsAndCounts) {
    TempDir dir;
    auto c = openDb(dir.file("p.db"));
    run(c, "CREATE TABLE m ([id] int PRIMARY KEY AUTOINCREMENT NOT NULL, [count] String, [kind] int);");
    auto ins = rt::SQLStatement::make();
    ins->sqlConnection = c;
    // The two prefixes are mixed on purpose: both : and @ mark a named parameter.
    ins->text = "INSERT INTO m (count, kind) VALUES (:count, @kind);";
    for (int i = 0; i < 3; ++i) {
        // The three rows get count "0", "10", "20" and kind 0, 1, 0; the numbers checked further
        // down follow from these.
        ins->parameters.set(":count", std::to_string(i * 10));
        ins->parameters.set("kind", i % 2);  // the name without its prefix also matches
        ins->execute();
        auto r = ins->getResult();
        EXPECT_EQ(r->lastInsertRowID, i + 1);
        EXPECT_EQ(r->rowsAffected, 1);
        // The result was taken a few lines up, so a second call has nothing left to give.
        EXPECT_FALSE(ins->getResult()) << "a result is handed out once";
    }
    // Missing parameter: an error, nothing written.
    ins->clearParameters();
    // Only one of the two parameters is set, so the error has to name the other one, @kind.
    ins->parameters.set(":count", "x");
    try {
        ins->execute();
        FAIL();
    } catch (const rt::SQLError& e) {
        EXPECT_NE(std::string(e.what()).find("@kind"), std::string::npos) << e.what();
    }
    auto upd = rt::SQLStatement::make();
    upd->sqlConnection = c;
    // A named and an unnamed parameter in one text. The ? is the second parameter and takes its
    // value from the key "1".
    upd->text = "UPDATE m SET count = :c WHERE kind = ?;";
    upd->parameters = rt::Value::object({{":c", "9"}, {"1", 0}});
    upd->execute();
    // Kind 0 belongs to the first and third rows, so two rows change.
    EXPECT_EQ(upd->getResult()->rowsAffected, 2);

    rt::Value rows = run(c, "SELECT * FROM m ORDER BY id;");
    ASSERT_EQ(rows.length(), 3u);
    // The keys follow the order of the table's columns, not the alphabet.
    EXPECT_EQ(rows[0].asObject()->keys(), (std::vector<std::string>{"id", "count", "kind"}));
    EXPECT_EQ(rows[0]["count"].toString(), "9");
    EXPECT_EQ(rows[1]["count"].toString(), "10");
    // A query without rows gives null data, not an empty array.
    EXPECT_TRUE(run(c, "SELECT * FROM m WHERE id = 99;").isNull());
    // Still three, so the execution with the missing parameter wrote nothing.
    EXPECT_EQ(run(c, "SELECT count(*) AS n FROM m;")[0]["n"].toNumber(), 3);
}

TEST(SqlStatement, ErrorsCarrySqliteMessages) {
    TempDir dir;
    auto c = openDb(dir.file("e.db"));
    struct Case {
        const char* sql;
        const char* message;
    };
    // The first two messages are SQLite's own. The others come from checks made on the statement:
    // SQLite compiles just the first statement of a text, so a second one would otherwise go
    // unnoticed.
    const Case cases[] = {
        {"SELECT * FROM nope;", "no such table: nope"},
        {"SELEC 1;", "near \"SELEC\": syntax error"},
        {"CREATE TABLE x (a int); CREATE TABLE y (b int);", "the statement text holds more than one SQL statement"},
        {"", "the statement has no text"},
        {"  ;", "the statement text holds no SQL"},
    };
    for (const auto& cs : cases) {
        try {
            run(c, cs.sql);
            // ADD_FAILURE records the problem and lets the remaining cases run, where FAIL would
            // end the test.
            ADD_FAILURE() << cs.sql;
        } catch (const rt::SQLError& e) {
            EXPECT_STREQ(e.what(), cs.message) << cs.sql;
        }
    }
    run(c, "CREATE TABLE u ([id] int PRIMARY KEY, [v] String);");
    run(c, "INSERT INTO u VALUES (1, 'a');");
    try {
        run(c, "INSERT INTO u VALUES (1, 'b');");
        FAIL();
    } catch (const rt::SQLError& e) {
        EXPECT_STREQ(e.what(), "UNIQUE constraint failed: u.id");
    }
    // A failed statement can run again once fixed.
    auto s = rt::SQLStatement::make();
    s->sqlConnection = c;
    s->text = "SELECT v FROM u WHERE id = :id;";
    // :id has no value yet. The failure must leave the statement usable, since the same object is
    // run again once the parameter is set.
    EXPECT_THROW(s->execute(), rt::SQLError);
    s->parameters.set(":id", 1);
    s->execute();
    EXPECT_EQ(s->getResult()->data[0]["v"].toString(), "a");
    // A statement without an open connection.
    auto lone = rt::SQLStatement::make();
    lone->text = "SELECT 1;";
    EXPECT_THROW(lone->execute(), rt::SQLError);
}

TEST(SqlConnection, TransactionsCommitAndRollBack) {
    TempDir dir;
    std::string path = dir.file("tx.db");
    auto c = openDb(path);
    run(c, "CREATE TABLE t ([id] int PRIMARY KEY, [v] String);");
    EXPECT_FALSE(c->inTransaction());
    c->begin();
    EXPECT_TRUE(c->inTransaction());
    run(c, "INSERT INTO t VALUES (1, 'kept');");
    c->commit();
    EXPECT_FALSE(c->inTransaction());

    c->begin();
    run(c, "INSERT INTO t VALUES (2, 'dropped');");
    {
        // Another connection does not see the open transaction's row.
        auto other = openDb(path);
        // Only the committed row counts, so the answer is 1 and not 2. The block ends the second
        // connection before the rollback.
        EXPECT_EQ(run(other, "SELECT count(*) AS n FROM t;")[0]["n"].toNumber(), 1);
    }
    c->rollback();
    EXPECT_FALSE(c->inTransaction());
    // Row 2 is gone and row 1, committed earlier, remains.
    EXPECT_EQ(run(c, "SELECT count(*) AS n FROM t;")[0]["n"].toNumber(), 1);

    EXPECT_THROW(c->commit(), rt::SQLError);  // no transaction open

    // Closing with an open transaction discards it.
    c->begin();
    run(c, "INSERT INTO t VALUES (3, 'lost');");
    c->close();
    EXPECT_FALSE(c->inTransaction());
    // Reads through a new connection, so the count comes from the file: row 3 never reached it.
    auto again = openDb(path);
    EXPECT_EQ(run(again, "SELECT count(*) AS n FROM t;")[0]["n"].toNumber(), 1);
}

TEST(SqlConnection, StatementsSurviveCloseAndReopen) {
    TempDir dir;
    std::string path = dir.file("re.db");
    auto c = openDb(path);
    run(c, "CREATE TABLE t (a int);");
    auto s = rt::SQLStatement::make();
    s->sqlConnection = c;
    s->text = "SELECT count(*) AS n FROM t;";
    // Runs once while the connection is open, so what follows concerns a statement that has
    // already been used, not a fresh one.
    s->execute();
    c->close();
    // The statement keeps its connection object, but with that closed it must throw, not reach
    // into the closed database.
    EXPECT_THROW(s->execute(), rt::SQLError);
    rt::ByteArray kb = key(kKey);
    // Update mode opens the file because it exists. The statement then works again without being
    // given its connection or text anew.
    c->open(path, rt::SQLMode::Update, false, 1024, &kb);
    s->execute();
    EXPECT_EQ(s->getResult()->data[0]["n"].toNumber(), 0);
    // Update mode does not create a missing file.
    auto missing = rt::SQLConnection::make();
    EXPECT_THROW(missing->open(dir.file("none.db"), rt::SQLMode::Update, false, 1024, &kb), rt::SQLError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.db")));
}

// Builds the schema in several steps, including a view and a column added later, and checks that
// the listing follows creation order.
TEST(SqlConnection, SchemaListsTablesAndColumnsInOrder) {
    TempDir dir;
    auto c = openDb(dir.file("sc.db"));
    run(c, "CREATE TABLE GDBPetEggs ([id] int PRIMARY KEY AUTOINCREMENT NOT NULL, [eggid] int, [exp] String);");
    run(c, "CREATE TABLE GameDbTalent ([zid] int, [val] Object, [a] Number DEFAULT 0);");
    run(c, "CREATE VIEW eggs AS SELECT eggid FROM GDBPetEggs;");
    run(c, "ALTER TABLE GameDbTalent ADD [exp] String ;");
    run(c, "INSERT INTO GDBPetEggs (eggid, exp) VALUES (1, '2');");  // creates sqlite_sequence
    const rt::SQLSchemaResult& s = c->loadSchema();
    // Two, although the insert made SQLite add sqlite_sequence: internal tables are left out, and
    // the view has a list of its own.
    ASSERT_EQ(s.tables.size(), 2u);
    EXPECT_EQ(s.tables[0].name, "GDBPetEggs");
    EXPECT_EQ(s.tables[1].name, "GameDbTalent");
    ASSERT_EQ(s.views.size(), 1u);
    EXPECT_EQ(s.views[0].name, "eggs");
    const auto& cols = s.tables[1].columns;
    ASSERT_EQ(cols.size(), 4u);
    const char* names[] = {"zid", "val", "a", "exp"};
    // The types are the mapped ones: int, Object, Number and String were declared. exp comes last
    // because ALTER TABLE appends its column.
    const char* types[] = {"INTEGER", "BLOB", "REAL", "TEXT"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cols[i].name, names[i]);
        EXPECT_EQ(cols[i].dataType, types[i]);
    }
    const auto& id = s.tables[0].columns[0];
    EXPECT_TRUE(id.primaryKey);
    EXPECT_TRUE(id.autoIncrement);
    EXPECT_FALSE(id.allowNull);
    EXPECT_FALSE(s.tables[0].columns[1].primaryKey);
    // Compares addresses: both calls return a reference to the same stored result, not a copy.
    EXPECT_EQ(&c->getSchemaResult(), &s);
}

TEST(SqlConnection, CompactShrinksTheFile) {
    TempDir dir;
    std::string path = dir.file("big.db");
    auto c = openDb(path);
    run(c, "CREATE TABLE t ([id] int PRIMARY KEY, [v] String);");
    // A single transaction spares a separate commit to disk for each of the 500 inserts.
    c->begin();
    auto ins = rt::SQLStatement::make();
    ins->sqlConnection = c;
    ins->text = "INSERT INTO t (v) VALUES (:v);";
    // 500 rows of 200 characters make about 100,000 bytes, well above the 40,000 checked at the
    // end.
    ins->parameters.set(":v", std::string(200, 'x'));
    for (int i = 0; i < 500; ++i) ins->execute();
    c->commit();
    run(c, "DELETE FROM t;");
    // Measured after the DELETE, which only marks pages as free; the file keeps its size until
    // compact rewrites it.
    auto before = std::filesystem::file_size(path);
    c->begin();
    // Refused while a transaction is open, so the rollback has to come before the real call.
    EXPECT_THROW(c->compact(), rt::SQLError);
    c->rollback();
    c->compact();
    auto after = std::filesystem::file_size(path);
    EXPECT_LT(after, before / 4);
    // Makes sure the file was large to begin with, so that the quarter-size check means something.
    EXPECT_GT(before, 40000u);
}

TEST(SqlTypeWords, MappingTable) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Only the type word after a column name in CREATE TABLE or ALTER TABLE ADD is rewritten.
    // Quoted names, constraints, string literals, comments, spacing and other statements have to
    // come out unchanged, even where they contain the same words.
    const Case cases[] = {
        {"CREATE TABLE IF NOT EXISTS GDBExt ([id] int PRIMARY KEY NOT NULL,[val] String);",
         "CREATE TABLE IF NOT EXISTS GDBExt ([id] INTEGER PRIMARY KEY NOT NULL,[val] TEXT);"},
        {"create table t (a Object, b Number DEFAULT 0, c int, d Boolean, e TEXT, f)",
         "create table t (a BLOB, b REAL DEFAULT 0, c INTEGER, d BOOLEAN, e TEXT, f)"},
        {"CREATE TEMP TABLE t (\"String\" String, [int] int)", "CREATE TEMP TABLE t (\"String\" TEXT, [int] INTEGER)"},
        {"CREATE TABLE t (a int, PRIMARY KEY (a), CHECK (a > 0))", "CREATE TABLE t (a INTEGER, PRIMARY KEY (a), CHECK (a > 0))"},
        {"CREATE TABLE t (a String DEFAULT 'int, String', b int)",
         "CREATE TABLE t (a TEXT DEFAULT 'int, String', b INTEGER)"},
        {"CREATE TABLE t (a numeric(10, 2), b String) -- int", "CREATE TABLE t (a numeric(10, 2), b TEXT) -- int"},
        {"ALTER TABLE XGameDbProfession ADD  [exp] String ;", "ALTER TABLE XGameDbProfession ADD  [exp] TEXT ;"},
        {"ALTER TABLE XGameDbPetEgg ADD  [pos] int DEFAULT 0 ;", "ALTER TABLE XGameDbPetEgg ADD  [pos] INTEGER DEFAULT 0 ;"},
        {"ALTER TABLE main.t ADD COLUMN c Object", "ALTER TABLE main.t ADD COLUMN c BLOB"},
        {"ALTER TABLE t RENAME TO u", "ALTER TABLE t RENAME TO u"},
        {"CREATE TABLE t AS SELECT 1 AS int", "CREATE TABLE t AS SELECT 1 AS int"},
        {"SELECT CAST(x AS int) FROM t", "SELECT CAST(x AS int) FROM t"},
        {"INSERT INTO t VALUES ('CREATE TABLE x (a String)')", "INSERT INTO t VALUES ('CREATE TABLE x (a String)')"},
        {"CREATE INDEX i ON t (a)", "CREATE INDEX i ON t (a)"},
    };
    for (const auto& cs : cases) EXPECT_EQ(rt::mapColumnTypeWords(cs.in), cs.out) << cs.in;
}

TEST(SqlTypeWords, IntPrimaryKeyBecomesTheRowId) {
    TempDir dir;
    auto c = openDb(dir.file("rid.db"));
    // AUTOINCREMENT is only accepted on INTEGER PRIMARY KEY.
    run(c, "CREATE TABLE p ([id] int PRIMARY KEY AUTOINCREMENT NOT NULL, [mid] int);");
    run(c, "INSERT INTO p (mid) VALUES (7);");
    run(c, "INSERT INTO p (mid) VALUES (8);");
    run(c, "DELETE FROM p WHERE id = 2;");
    run(c, "INSERT INTO p (mid) VALUES (9);");
    // Row 2 was the highest when deleted. A plain row id would be the largest plus one, 1 + 1 = 2
    // again; AUTOINCREMENT remembers the 2 and gives 3.
    rt::Value rows = run(c, "SELECT id, rowid AS r FROM p ORDER BY id;");
    ASSERT_EQ(rows.length(), 2u);
    EXPECT_EQ(rows[1]["id"].toNumber(), 3);  // ids are never reused
    EXPECT_EQ(rows[1]["r"].toNumber(), 3);
}

}  // namespace
