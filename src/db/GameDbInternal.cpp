/*
 * Queued rows take the path delayUpdate, _delayTick, writer, open transaction, and onCommit then
 * makes them permanent and begins the next transaction. The schema and select helpers go past the
 * queue and run at once through one shared statement, so its text, parameters and result belong to
 * the latest call. Save units hold commits back, and a marked action makes the next commit empty
 * the queue first. Both ways of closing stop the frame loops before they touch the connection.
 */
#include "db/GameDbInternal.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "db/SaveEnv.h"
#include "dragon/core/DgFrameLoops.h"
#include "dragon/core/DgSqlite.h"
#include "rt/core/Error.h"
#include "rt/sql/SQLConnection.h"

namespace tw {
namespace {

// The count must match the names: a larger one would leave empty entries at the end, and the empty
// name would then pass as known.
constexpr std::array<std::string_view, 24> kTables = {
    "GDBExt",        "GDBSys",         "GDBSysSolid",      "XGameDbPlayer",   "XGameDbPet",     "XGameDbEquip",
    "XGameDbMaterial", "XGameDbPetEgg", "XGameDbPetTotem", "XGameDbProfession", "XGameDbTalent", "XGameDbTimeEvent",
    "XGameDbTask",   "XGameDbTown",    "GDBPlayer",        "GDBPets",         "GDBEquips",      "GDBMaterial",
    "GDBTask",       "GDBPetTotem",    "GDBPetEggs",       "GameDbTalent",    "GameDbProfession", "GDBTimeEvent"};

// SQL cannot bind a table name as a parameter, so names are joined into the text and must pass
// here first.
void requireKnown(const std::string& table) {
    if (!GameDbInternal::isKnownTable(table)) throw rt::ArgumentError("not a save table: " + table);
}

}  // namespace

// The match is exact, although SQLite ignores case in table names: "gdbext" is refused.
bool GameDbInternal::isKnownTable(const std::string& name) {
    return std::find(kTables.begin(), kTables.end(), name) != kTables.end();
}

// inst is set only after connecting and beginning went through, so a failed open leaves the
// earlier wrapper there. inst also shares ownership: the object lives on after the caller lets go
// of it.
std::shared_ptr<GameDbInternal> GameDbInternal::open(const std::string& file) {
    std::shared_ptr<GameDbInternal> self(new GameDbInternal());
    self->file_ = file;
    self->connection = DgSqlite::connect(file, SaveEnv::currentKey, false);
    if (!self->connection) throw rt::ArgumentError("the save key must be 16 bytes of UTF-8");
    self->connection->begin();
    self->_init_table_stmt = self->statement("");
    inst = self;
    self->startLoops();
    return self;
}

// The loop handlers are built on this object and must be gone before it is. Rows still queued here
// are dropped, not written.
GameDbInternal::~GameDbInternal() {
    stopLoops();
}

bool GameDbInternal::isOpen() const { return connection && connection->connected(); }

// When the first loop does not start, loops_ stays false and a later call can try again. A row
// queued just after the tick at frame 200 is written at 400 and, with no unit open, committed at
// 420, unless an action brings it forward.
void GameDbInternal::startLoops() {
    if (loops_ || !DgFrameLoops::startLoop(DELAY_FRAMES, rt::Handler(this, &GameDbInternal::_delayTick))) return;
    loops_ = true;
    DgFrameLoops::startLoop(COMMIT_FRAMES, rt::Handler(this, &GameDbInternal::onCommit));
}

void GameDbInternal::stopLoops() {
    if (!loops_) return;
    loops_ = false;
    DgFrameLoops::stopLoop(rt::Handler(this, &GameDbInternal::_delayTick));
    DgFrameLoops::stopLoop(rt::Handler(this, &GameDbInternal::onCommit));
}

void GameDbInternal::onCommit() {
    if (!isOpen() || !connection->inTransaction()) return;
    if (units_ > 0) {
        // A commit would end the unit's savepoint half-way.
        commitOwed_ = true;
        return;
    }
    // A payment written at once while what it bought waits in the queue (or
    // the other way round) would otherwise be committed alone.
    if (action_) _delayTick();
    // The next transaction begins directly after the commit, so that later writes are not
    // committed one by one.
    connection->commit();
    connection->begin();
    // Cleared last: if a queued write or the commit throws, the mark stays and the next commit
    // writes the queue again.
    action_ = false;
}

// The count stops at zero. At -1, the next unitOpened would bring it to 0 and a commit could fall
// inside that unit. An owed commit is not run here.
void GameDbInternal::unitClosed() {
    if (units_ > 0) --units_;
}

void GameDbInternal::delayUpdate(const rt::Value& row, const rt::Handler& writer) {
    auto& rows = queueOf(writer);
    if (std::none_of(rows.begin(), rows.end(), [&](const rt::Value& r) { return r.sameAs(row); })) rows.push_back(row);
}

// Does not use queueOf, which would add an empty queue for an unknown writer. Erasing one entry is
// enough because delayUpdate keeps a row once. A row that a running _delayTick has already taken
// is out of reach and still gets written.
void GameDbInternal::clearDelayUpdate(const rt::Value& row, const rt::Handler& writer) {
    for (auto& [w, rows] : _obj_diction) {
        if (!(w == writer)) continue;
        auto r = std::find_if(rows.begin(), rows.end(), [&](const rt::Value& x) { return x.sameAs(row); });
        if (r != rows.end()) rows.erase(r);
        return;
    }
}

// Goes by index and copies the writer because a writer may queue rows for a new one, which can
// move the whole vector. The size is read again on each pass, so rows queued for a writer further
// along are still written in this tick.
void GameDbInternal::_delayTick() {
    // A queue is taken before its writer runs, so rows queued by a writer
    // wait for the next tick and a failing write cannot repeat forever.
    for (size_t i = 0; i < _obj_diction.size(); ++i) {
        std::vector<rt::Value> rows;
        rows.swap(_obj_diction[i].second);
        rt::Handler writer = _obj_diction[i].first;
        size_t done = 0;
        try {
            for (; done < rows.size(); ++done) writer(rows[done]);
        } catch (...) {
            // The failing row and those after it were not written: they go
            // back in front of the rows queued meanwhile, each still once.
            rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(done));
            // With A, B, C taken and B failing, done is 1 and B, C remain; if C and D were queued
            // meanwhile, the queue becomes B, C, D.
            for (const rt::Value& row : queueOf(writer))
                if (std::none_of(rows.begin(), rows.end(), [&](const rt::Value& r) { return r.sameAs(row); }))
                    rows.push_back(row);
            queueOf(writer).swap(rows);
            // Queues further along have not been touched and wait for the next tick.
            throw;
        }
    }
}

// The reference holds only until another writer is added. Queues keep the order in which their
// writers first came, which is also the order of writing.
std::vector<rt::Value>& GameDbInternal::queueOf(const rt::Handler& writer) {
    auto it = std::find_if(_obj_diction.begin(), _obj_diction.end(), [&](auto& q) { return q.first == writer; });
    if (it != _obj_diction.end()) return it->second;
    return _obj_diction.emplace_back(writer, std::vector<rt::Value>{}).second;
}

size_t GameDbInternal::pendingWrites() const {
    size_t n = 0;
    for (auto& q : _obj_diction) n += q.second.size();
    return n;
}

std::shared_ptr<rt::SQLStatement> GameDbInternal::statement(const std::string& text) const {
    auto s = rt::SQLStatement::make();
    s->sqlConnection = connection;
    s->text = text;
    return s;
}

// Parameters are replaced on every run, so none are left over from the previous statement.
void GameDbInternal::runShared(const std::string& text, const rt::Value& params) {
    _init_table_stmt->text = text;
    _init_table_stmt->parameters = params.isObject() ? params : rt::Value::object();
    _init_table_stmt->execute();
}

rt::Value GameDbInternal::selectTable(const std::string& table, const std::string& where, const rt::Value& params) {
    requireKnown(table);
    // Null stands for a closed slot, a busy shared statement or no rows alike; a failing query
    // raises instead.
    if (!isOpen() || _init_table_stmt->executing()) return rt::Value(nullptr);
    runShared("SELECT * FROM " + table + where + ";", params);
    auto result = _init_table_stmt->getResult();
    if (!result || !result->data.isArray() || result->data.length() == 0) return rt::Value(nullptr);
    return result->data;
}

// A table that exists keeps its columns even when the list given differs; new ones need addColum
// or alertTable.
void GameDbInternal::checkTable(const std::string& name, const std::string& columns) {
    requireKnown(name);
    runShared("CREATE TABLE IF NOT EXISTS " + name + " (" + columns + ");", rt::Value());
}

void GameDbInternal::addColum(const std::string& table, const std::string& column, const std::string& type) {
    requireKnown(table);
    runShared("ALTER TABLE " + table + " ADD COLUMN " + column + " " + type + ";", rt::Value());
}

void GameDbInternal::alertTable(const std::string& table, const std::string& definition) {
    // Checked outside the try, so an unknown table still raises while SQL failures are swallowed.
    requireKnown(table);
    try {
        runShared("ALTER TABLE " + table + " ADD " + definition + ";", rt::Value());
    } catch (const rt::Error&) {
        errorHandler();
    }
}

void GameDbInternal::updateTable(const std::string& table, const std::string& rest, const rt::Value& params) {
    requireKnown(table);
    try {
        runShared("UPDATE " + table + rest + ";", params);
    } catch (const rt::Error&) {
        errorHandler();
    }
}

// Save units must be closed before this, since with one open onCommit only notes the commit as
// owed. The queue is written explicitly because onCommit does so only for a marked action.
void GameDbInternal::flushAndClose() {
    stopLoops();
    if (isOpen()) {
        _delayTick();
        onCommit();
        connection->close();  // rolls back the empty transaction begun by the commit
    }
    _obj_diction.clear();
    action_ = false;
}

void GameDbInternal::rollbackAndClose() {
    stopLoops();
    if (isOpen()) {
        if (connection->inTransaction()) connection->rollback();
        connection->close();
    }
    // The queued rows go too, as they belong to the state just rolled back.
    _obj_diction.clear();
    action_ = false;
    commitOwed_ = false;
}

}  // namespace tw
