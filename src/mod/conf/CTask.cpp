/*
 * Builds the task records from the compiled-in rows and answers lookups and random daily draws.
 * classInit converts the rows into one CTaskTables object and publishes it; the accessors and
 * getConf reach it through ctaskTables, which checks the build state first. The draw functions use
 * only the constant arrays and return a key, not a record.
 */
#include "mod/conf/CTask.h"

#include <deque>
#include <memory>

#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CTaskRows.h"
#include "mod/conf/ConfTableState.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

namespace {

using namespace ctaskrows;

struct CTaskTables {
    // Records and holders are handed out by address while more are appended. A deque keeps
    // existing elements in place when it grows at the end; a vector could move them and leave the
    // pointers dangling.
    std::deque<ValueHelpConst> holders;
    std::deque<TaskConf> records;
    TaskConf empty;  // the record without keys
    std::vector<const TaskConf*> main;
    std::map<int32_t, const TaskConf*> data, dy, nmans;

    const ValueHelpConst* holder(int32_t v) { return &holders.emplace_back(v); }

    // A zero dlen, type, map or map2 in a row means the key is absent and leaves the optional
    // empty. The row's own type wins over the family passed in.
    const TaskConf* build(const CTaskRow& r, std::optional<int32_t> family) {
        TaskConf& c = records.emplace_back();
        if (r.dlen != 0) c.dlen = r.dlen;
        if (r.type != 0)
            c.type = r.type;
        else if (family)
            c.type = family;
        c.sp = r.sp;
        c.ttype = r.ttype;
        c.tdemand = holder(r.demand);
        if (r.map != 0) c.map = r.map;
        if (r.map2 != 0) c.map2 = r.map2;
        c.targ1.kind = r.targ.kind;
        switch (r.targ.kind) {
            case TaskTarget::SPECIES: c.targ1.ids = r.targ.ids; break;
            case TaskTarget::HOLDER: c.targ1.holder = holder(r.targ.value); break;
            case TaskTarget::FLAG: c.targ1.flag = r.targ.flag; break;
            // The row stores the address of an item pointer, which is read only now, so the
            // catalogue must already be filled.
            case TaskTarget::ITEM: c.targ1.item = *r.targ.item; break;
            case TaskTarget::PLAIN: c.targ1.plain = r.targ.value; break;
            case TaskTarget::NONE: break;
        }
        const CTaskPriseRow& p = r.tp;
        const ValueHelpConst* count = holder(p.value);
        switch (p.kind) {
            case CTP_GOLD: c.tp = TaskPrise{CItem::TYPE_GOLD, RewardArg(p.sub), count}; break;
            case CTP_EXP: c.tp = TaskPrise{CItem::TYPE_EXP, RewardArg(p.sub), count}; break;
            case CTP_ITEM: c.tp = TaskPrise{CItem::TYPE_ITEM_NORMAL, RewardArg(*p.item), count}; break;
            case CTP_QUICK: c.tp = TaskPrise{CItem::TYPE2_QUICK_FIGHT_LOCAL, RewardArg(p.sub), count}; break;
            default: c.tp = TaskPrise{RewardKind(p.kind), RewardArg(p.sub), count}; break;
        }
        c.tp2 = r.tp2;
        return &c;
    }
};

ConfTableState g_ctaskState("CTask");
std::unique_ptr<CTaskTables> g_ctask;

const CTaskTables& ctaskTables() {
    g_ctaskState.require();
    return *g_ctask;
}

const TaskConf* ctaskFind(const std::map<int32_t, const TaskConf*>& m, int32_t key) {
    auto it = m.find(key);
    return it == m.end() ? nullptr : it->second;
}

}  // namespace

void CTask::classInit() {
    if (g_ctaskState.built()) return;
    CItem::ITEMS();  // the records hold the catalogue's items: it must be built
    auto t = std::make_unique<CTaskTables>();
    for (const CTaskRow& r : mainRows()) t->main.push_back(t->build(r, std::nullopt));
    t->main.push_back(nullptr);
    for (const CTaskRow& r : dailyRows()) t->data[r.key] = t->build(r, TASK_DAILY);
    // A shared record without keys, so this lookup gives a non-null result whose demand() is 0.
    t->data[-1] = &t->empty;
    for (const CTaskRow& r : dyRows()) t->dy[r.key] = t->build(r, std::nullopt);
    t->dy[0] = &t->empty;
    for (const CTaskRow& r : nmanRows()) t->nmans[r.key] = t->build(r, std::nullopt);
    t->nmans[-1] = nullptr;
    // Published only when complete: an exception during the build leaves the state unbuilt. Moving
    // the unique_ptr does not move the tables, so pointers to empty stay valid.
    g_ctask = std::move(t);
    g_ctaskState.markBuilt();
}

void CTask::classReset() {
    g_ctask.reset();
    g_ctaskState.reset();
}

bool CTask::built() { return g_ctaskState.built(); }

const std::vector<const TaskConf*>& CTask::main_data() { return ctaskTables().main; }
const std::map<int32_t, const TaskConf*>& CTask::data() { return ctaskTables().data; }
const std::map<int32_t, const TaskConf*>& CTask::dy() { return ctaskTables().dy; }
const std::map<int32_t, const TaskConf*>& CTask::nmans() { return ctaskTables().nmans; }

const TaskConf* CTask::getConf(int32_t pType, int32_t pCid) {
    const CTaskTables& t = ctaskTables();
    switch (pType) {
        case TASK_MAIN:
            if (pCid < 0 || static_cast<size_t>(pCid) >= t.main.size()) return nullptr;
            return t.main[static_cast<size_t>(pCid)];
        case TASK_DAILY: return ctaskFind(t.data, pCid);
        case TASK_PLAYER_FACE:
        case TASK_NPC_DY: return ctaskFind(t.dy, pCid);
        case TASK_NMAN: return ctaskFind(t.nmans, pCid);
        default: return nullptr;
    }
}

int32_t CTask::randDailyIndex(int32_t page, int32_t plvl, bool pEnableSpecial) {
    if (pEnableSpecial && page > 10) {
        if (rt::random() * 30 < 1)
            return special_daily_task[static_cast<size_t>(rt::toInt32(4 * rt::random()))];
    }
    int32_t lo = 0;
    int32_t hi = 0;
    if (page > 500) {
        if (rt::random() * 20 < 1) {
            int32_t soul = getAgeDailySoul(page);
            // Below 800 rebirths the result is 0, and the normal draw goes on.
            if (soul > 0) return soul;
        }
        lo = 18;
        hi = 58;
    } else if (page > 350) {
        lo = 18;
        hi = 56;
    } else if (page > 150) {
        lo = 18;
        hi = 54;
    } else if (page > 60) {
        lo = 18;
        hi = 52;
    } else if (page >= 6) {
        // Page 6 gives 7 and page 60 gives 13.
        lo = rt::toInt32(page / 10.0 + 7);
        hi = 44;
    } else if (page >= 1) {
        lo = 7;
        hi = 37;
    } else {
        lo = rt::toInt32(plvl * 0.1);
        // Level 25 gives lo 2 and hi 5. From level 150 lo is 15, past the table's end, so hi is 0
        // and key 0 is returned.
        hi = lo >= 0 && static_cast<size_t>(lo) < lvl_rand_max.size() ? lvl_rand_max[static_cast<size_t>(lo)] : 0;
    }
    hi = std::min(hi, static_cast<int32_t>(daily_rand_arr.size()));
    if (hi <= 0) return 0;
    // In 15% of draws the range starts at 0, so early entries still turn up. For level 25 the
    // usual indices are 2 to 4, otherwise 0 to 4.
    const int32_t b = rt::random() < 0.15 ? 0 : lo;
    const int32_t at = b + rt::toInt32((hi - b) * rt::random());
    // A level that gives a lower bound above the pool's end (none in the
    // tables) draws from the pool's last entry rather than past it.
    if (at < 0 || static_cast<size_t>(at) >= daily_rand_arr.size()) return daily_rand_arr.back();
    // Some keys, such as 5 and 9, occur twice in the pool, so a range covering both places draws
    // them more often.
    return daily_rand_arr[static_cast<size_t>(at)];
}

int32_t CTask::getAgeDailySoul(int32_t age) {
    if (age < 800) return 0;
    int32_t f = age < 1200 ? 2 : age < 1600 ? 4 : age < 2000 ? 6 : age < 2500 ? 8 : 10;
    // The window spans at most the last four entries below f: age 1700 gives f 6 and v 2, so
    // indices 2 to 5, keys 200 to 203.
    int32_t v = std::max(f - 4, 0);
    f = std::min(f, static_cast<int32_t>(_age_daily_soul.size()));
    return _age_daily_soul[static_cast<size_t>(v + rt::toInt32((f - v) * rt::random()))];
}

}  // namespace tw
