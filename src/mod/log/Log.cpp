/*
 * Keeps two bounded logs and announces each change on the static side, so that bound views read
 * the text again. General messages go through addLog into one list of lines. Battle lines go
 * through addFightLog into an open group that is appended to as text, and full groups move to a
 * list whose joined form is rebuilt only when fight_msg_log is read. The other add methods build a
 * line and hand it to one of these two. PlayerSet::HIDE_OFFLINE_LOG2 silences both logs.
 */
#include "mod/log/Log.h"

#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Global.h"
#include "rt/core/Handler.h"
#include "rt/core/Str.h"

namespace tw {

namespace {

// Puts the line break between lines and none before the first, so an empty list gives an empty
// string.
std::string join(const std::vector<std::string>& lines, size_t from = 0) {
    std::string out;
    for (size_t i = from; i < lines.size(); ++i) {
        if (i > from) out += "<br>";
        out += lines[i];
    }
    return out;
}

std::string esc(const std::string& s) { return rt::escapeMarkup(s); }
std::string logNum(int32_t v) { return std::to_string(v); }

}  // namespace

DgStaticSide& Log::statics() {
    // Built on the first call and kept for the whole run, so its address can serve as the source
    // in every propertyChanged call. The getters read Log's fields when asked, so nothing has to
    // be copied here when a log changes.
    static DgStaticSide* side = [] {
        auto* s = new DgStaticSide();
        s->define("msg", [] {
            rt::ValueArray a;
            a.reserve(Log::msg.size());
            for (const auto& m : Log::msg) a.emplace_back(m);
            return rt::Value::array(std::move(a));
        });
        s->define("fight_msg_log", [] { return rt::Value(Log::fight_msg_log()); });
        return s;
    }();
    return *side;
}

void Log::addLog(const std::string& p_msg, int32_t) {
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    // Drops five lines at once instead of one per message. With a limit of 50, the list grows to
    // 51 lines; the next message cuts it to 46 and makes it 47.
    if (msg.size() > static_cast<size_t>(_MAX_LENGTH)) msg.erase(msg.begin(), msg.begin() + 5);
    msg.push_back(p_msg);
    DgBindingUtils::propertyChanged(&statics(), "msg");
}

void Log::addProfessionExp(int32_t val) { addLog("职业成长经验：" + logNum(val)); }

void Log::addPetExpLog(const std::string& str, int32_t val, int32_t exp, int32_t exp2) {
    addPetExpLog(Markup(esc(str)), val, exp, exp2);
}

void Log::addPetExpLog(const Markup& str, int32_t val, int32_t exp, int32_t exp2) {
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    std::string line = "【" + str.html + "】获得经验：" + logNum(val);
    // With val 100, exp2 20 and exp 500 the line shows 100+20 and then 500 as the remainder; an
    // exp2 of 0 leaves out the plus part.
    if (exp2 != 0) {
        line += "+" + logNum(exp2) + " , 剩余：" + logNum(exp);
    } else {
        line += ", 剩余：" + logNum(exp);
    }
    addLog(line);
}

void Log::addPlayerExpLog(const std::string& str, int32_t val, int32_t exp) {
    addPlayerExpLog(Markup(esc(str)), val, exp);
}

void Log::addPlayerExpLog(const Markup& str, int32_t val, int32_t exp) {
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    addLog("【" + str.html + "】获得经验：" + logNum(val) + ", 剩余：" + logNum(exp));
}

std::string Log::fight_msg_log() {
    // The closed groups are joined once after a group closes, and later reads reuse the result.
    // The open group's text begins with a line break, which also separates it from the closed
    // ones.
    if (_fight_msg_old_stale) {
        _fight_msg_old = join(fight_msg);
        _fight_msg_old_stale = false;
    }
    return _fight_msg_old + _fight_msg_dynamic;
}

void Log::addFightLog(const std::string& p_msg) {
    if (PlayerSet::HIDE_OFFLINE_LOG2 || !PlayerSet::ENABLE_LOG_FIGHT) return;
    // The test runs before the new line is counted, so a group closes with 16 lines, when the 17th
    // arrives. The list is trimmed only above 10 groups and so holds at most 11, which with a full
    // open group makes 192 lines.
    if (_fight_msg_lines > _MAX_FIGHT_UNIT) {
        if (fight_msg.size() > static_cast<size_t>(_MAX_FIGHT_GROUP)) fight_msg.erase(fight_msg.begin());
        // The open group's text is "<br>" + its lines joined: it becomes the
        // closed group as it stands.
        fight_msg.push_back(_fight_msg_dynamic.substr(4));
        // Joined when the log is next read: a fight nobody watches never
        // joins its groups.
        _fight_msg_old_stale = true;
        // Count and text describe the same open group and must be cleared together. A count left
        // high would close an empty group next time, and substr(4) needs at least four characters.
        _fight_msg_lines = 0;
        _fight_msg_dynamic.clear();
    }
    ++_fight_msg_lines;
    // Appended, not joined again: a fight writes hundreds of lines.
    _fight_msg_dynamic += "<br>";
    _fight_msg_dynamic += p_msg;
    // The line is stored either way; only the announcement is skipped when nobody watches.
    if (DgBindingUtils::isWatched(&statics())) DgBindingUtils::propertyChanged(&statics(), "fight_msg_log");
}

void Log::addFightResult(const std::string& detail) { addFightLog(detail); }

void Log::addProSkill(const std::string& detail) {
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    addFightLog(detail);
}

void Log::addFightAlert(const std::string& detail) {
    addFightLog("<font color=\"#dd0505\">=====" + detail + "=====</font>");
}

void Log::addFightReport(int32_t is_skill, const std::string& from, const std::string& to, int32_t fight_flag,
                         int32_t damage, const std::string& skill, const std::string& eft) {
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    // Built by appending (the templates' placeholders filled in order): a
    // fight writes one of these per blow.
    std::string line;
    line.reserve(256);
    // Bit 1 means the blow landed. Without it the line reports a dodge, with the target named
    // first, and the damage and the other bits are ignored.
    if ((fight_flag & 1) == 0) {
        line += "<font color=\"#33ccff\">";
        line += esc(to);
        line += "</font><font color=\"#66ff88\"> 闪避了 </font><font color=\"#33ccff\">";
        line += esc(from);
        line += "</font>的攻击";
    } else {
        if (is_skill != 0) {
            line += "<font color=\"#33ccff\">";
            line += esc(from);
            line += "</font> 发动<font color=\"#dd22ff\">";
            line += skill;
            line += "</font>,对 <font color=\"#33ccff\">";
            line += esc(to);
            line += "</font> 造成伤害<font color=\"#ff0000\">";
            line += logNum(damage);
            line += "</font>";
            line += eft;
        } else {
            line += "<font color=\"#33ccff\">";
            line += esc(from);
            line += "</font> 攻击对 <font color='#33ccff'>";
            line += esc(to);
            line += "</font> 造成 <font color='#ff0000'>";
            line += logNum(damage);
            line += "</font>伤害";
        }
        // These bits are independent and add up: a fight_flag of 7 is a landed blow with the first
        // two notes, 9 one with only the last.
        if (fight_flag & 2) line += "<font color='#ff0000'> 暴击</font>";
        if (fight_flag & 4) line += "<font color='#ff0000'> 克制</font>";
        if (fight_flag & 8) line += "<font color='#cccccc'> 削弱</font>";
    }
    addFightLog(line);
}

void Log::addFightCure(const std::string& from, const std::string& to, const std::string& name, int32_t val) {
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    addFightLog(esc(from) + "触发【" + name + "】给 " + esc(to) + " 恢复了<font color='#66FF66'>" + logNum(val) +
                "</font>生命");
}

void Log::addFightCureMp(const std::string& from, const std::string& to, const std::string& name, int32_t val) {
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    addFightLog(esc(from) + "触发【" + name + "】给 " + esc(to) + " 恢复了<font color='#66FF66'>" + logNum(val) +
                "</font>气力");
}

void Log::addPuppetLog(const std::string& role, const std::string& puppet) {
    addFightLog(esc(puppet) + " 替 " + esc(role) + " 抵挡一次攻击");
}

void Log::onPlayerLvl(int32_t lvl) { addLog("<font color='#ff0000'>玩家升级！当前等级：" + logNum(lvl) + "级</font>"); }

void Log::addPlayerLog() {
    DgPropertyHost* player = Global::playerHost();
    if (!player) return;
    // The handler wraps a static function and no object, so one built in a later call stands for
    // the same callback and can be used to unbind the earlier one.
    rt::Handler cb(&Log::onPlayerLvl);
    // One registration per player: a later call only refreshes.
    DgBindingUtils::unbindSetter(cb, player, "lvl");
    DgBindingUtils::bindSetter(cb, player, "lvl");
}

void Log::resetAll() {
    msg.clear();
    fight_msg.clear();
    _fight_msg_lines = 0;
    _fight_msg_old.clear();
    _fight_msg_old_stale = false;
    _fight_msg_dynamic.clear();
}

}  // namespace tw
