// The message log of the home screen and the battle log, as bounded lists of
// lines in the display's small HTML subset. Changes are announced on Log's
// static side ("msg", "fight_msg_log") so the screens refresh themselves.
//
// Names of players, pets and fighters are escaped before they enter the
// markup; other texts are the callers' own markup. A name that already is
// markup (a pet's coloured name, `Pet::nickname_html`, whose player-typed
// part was escaped when it was coloured) is passed as `Log::Markup` and goes
// in as it is, so it is neither shown as tags nor escaped twice.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/Reset.h"

namespace tw {

class DgStaticSide;

class Log {
public:
    Log() = delete;

    static constexpr int32_t _MAX_LENGTH = 50;
    static constexpr int32_t _MAX_FIGHT_GROUP = 10;
    static constexpr int32_t _MAX_FIGHT_UNIT = 15;

    // Text that already is markup of the log's HTML subset. Explicit, so a
    // plain name can never be taken for markup by accident.
    struct Markup {
        explicit Markup(std::string h) : html(std::move(h)) {}
        std::string html;
    };

    static inline std::vector<std::string> msg;
    static inline std::vector<std::string> fight_msg;

    // The source object of "msg" and "fight_msg_log".
    static DgStaticSide& statics();

    static void addLog(const std::string& p_msg, int32_t type = 0);
    static void addProfessionExp(int32_t val);
    // `str` as plain text is escaped; as Markup (the pet's coloured name,
    // which is what pets pass) it is taken as it is.
    static void addPetExpLog(const std::string& str, int32_t val, int32_t exp, int32_t exp2 = 0);
    static void addPetExpLog(const Markup& str, int32_t val, int32_t exp, int32_t exp2 = 0);
    static void addPlayerExpLog(const std::string& str, int32_t val, int32_t exp);
    static void addPlayerExpLog(const Markup& str, int32_t val, int32_t exp);
    static std::string fight_msg_log();
    static void addFightLog(const std::string& p_msg);
    static void addFightResult(const std::string& detail);
    static void addProSkill(const std::string& detail);
    static void addFightAlert(const std::string& detail);
    // Fighters are given by their nicknames.
    static void addFightReport(int32_t is_skill, const std::string& from, const std::string& to, int32_t fight_flag,
                               int32_t damage, const std::string& skill, const std::string& eft);
    static void addFightCure(const std::string& from, const std::string& to, const std::string& name, int32_t val);
    static void addFightCureMp(const std::string& from, const std::string& to, const std::string& name, int32_t val);
    static void addPuppetLog(const std::string& role, const std::string& puppet);
    // Logs the player's level now and on every level-up. A later call
    // refreshes instead of registering a second callback.
    static void addPlayerLog();

    // Empties both logs (a new start; tests).
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static void onPlayerLvl(int32_t lvl);
    // Lines in the open group (its text is _fight_msg_dynamic).
    static inline int32_t _fight_msg_lines = 0;
    static inline std::string _fight_msg_old;
    static inline bool _fight_msg_old_stale = false;
    static inline std::string _fight_msg_dynamic;
};

}  // namespace tw
