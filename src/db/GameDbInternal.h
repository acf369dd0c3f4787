// The open slot's connection: an always-open transaction committed every 60
// frames, the queue of delayed row writes run every 200 frames, and the few
// table operations every table class uses. A commit never falls inside a
// save unit, and a commit that carries an action's writes (a payment and
// what it buys) writes the queued rows first, so the two reach the file in
// the same commit. Table names come only from the fixed list of the save's
// tables; every value is a bound parameter.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/Handler.h"
#include "rt/core/Value.h"

namespace rt {
class SQLConnection;
class SQLStatement;
}  // namespace rt

namespace tw {

class GameDbInternal {
public:
    static constexpr int COMMIT_FRAMES = 60;
    static constexpr int DELAY_FRAMES = 200;

    // The wrapper of the open slot (null when none is open).
    static inline std::shared_ptr<GameDbInternal> inst;

    // Opens the file with the current save key and begins the transaction;
    // a wrong key or an unreadable file raises rt::SQLError. With a
    // scheduler running (App::timer) the two frame loops start at once.
    static std::shared_ptr<GameDbInternal> open(const std::string& file);
    ~GameDbInternal();
    GameDbInternal(const GameDbInternal&) = delete;
    GameDbInternal& operator=(const GameDbInternal&) = delete;

    std::shared_ptr<rt::SQLConnection> connection;
    const std::string& file() const { return file_; }
    bool isOpen() const;

    // Commits and begins the next transaction; nothing when none is open.
    // Inside a save unit the commit waits for the end of the outermost one.
    // After markAction the queued rows are written first.
    void onCommit();
    // The action under way wrote what must reach the file with its queued
    // rows (a payment, what it pays for): the next commit writes the queue.
    void markAction() { action_ = true; }
    bool actionPending() const { return action_; }
    // Save units (savepoints) open and close; a commit asked for meanwhile is
    // owed to the end of the action (`commitOwed` tells it).
    void unitOpened() { ++units_; }
    void unitClosed();
    int openUnits() const { return units_; }
    bool takeCommitOwed() {
        bool owed = commitOwed_;
        commitOwed_ = false;
        return owed;
    }
    // Queues row for writer once (rows compare by identity, ids by value).
    void delayUpdate(const rt::Value& row, const rt::Handler& writer);
    void clearDelayUpdate(const rt::Value& row, const rt::Handler& writer);
    // Runs every queued write now.
    void _delayTick();
    size_t pendingWrites() const;

    // "SELECT * FROM table where;" with where's :names bound from params.
    // The rows (objects keyed by column), or null when there is none.
    rt::Value selectTable(const std::string& table, const std::string& where = "",
                          const rt::Value& params = rt::Value());
    // Raise on failure.
    void checkTable(const std::string& name, const std::string& columns);
    void addColum(const std::string& table, const std::string& column, const std::string& type);
    // Ignore every failure (a column that exists, a table that does not).
    void alertTable(const std::string& table, const std::string& definition);
    void updateTable(const std::string& table, const std::string& rest, const rt::Value& params = rt::Value());
    void errorHandler() {}

    // A new statement on the connection with this text.
    std::shared_ptr<rt::SQLStatement> statement(const std::string& text) const;
    // Whether name is one of the save's table names (current or older).
    static bool isKnownTable(const std::string& name);

    // End of the slot: write the queue, commit and close (exit, suspend,
    // another slot), or drop what is uncommitted and close (fatal error).
    void flushAndClose();
    void rollbackAndClose();

    // The frame loops, hooked to App::timer when it exists.
    void startLoops();
    void stopLoops();

private:
    GameDbInternal() = default;
    void runShared(const std::string& text, const rt::Value& params);
    // The writer's queue, made empty when it has none.
    std::vector<rt::Value>& queueOf(const rt::Handler& writer);

    std::string file_;
    std::shared_ptr<rt::SQLStatement> _init_table_stmt;
    std::vector<std::pair<rt::Handler, std::vector<rt::Value>>> _obj_diction;
    bool loops_ = false;
    bool action_ = false;
    int units_ = 0;
    bool commitOwed_ = false;
};

}  // namespace tw
