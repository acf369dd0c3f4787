/*
 * Builds a map monster from its species row and gives it back to the pool when its fight life
 * ends. getNewInst() looks the row up first, so an unknown species takes nothing from the pool; it
 * then runs initRole(), init() and, on request, the soul step on the same object, in that order.
 */
#include "mod/advanture/map/MapMst.h"

#include <vector>

#include "dragon/core/DgObjectPool.h"
#include "mod/conf/CExp.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/soul/SoulPlug.h"
#include "rt/core/Int32.h"

namespace tw {

MapMst::MapMst() { rtype = 4; }

std::shared_ptr<MapMst> MapMst::getNewInst(int32_t lvl, int32_t mid, int32_t special, double scale, int32_t add,
                                           bool soul) {
    const CMstObj* cfg = CMst::getMstCfg(mid);
    // The map tables name only species with rows; anything else gives no
    // monster rather than one without attributes.
    if (!cfg) return nullptr;
    std::shared_ptr<MapMst> m = DgObjectPool::getObject<MapMst>();
    m->initRole();
    m->init(lvl, *cfg, special, scale, add);
    m->mid(mid);
    if (soul && cfg->soul) {
        std::vector<double> values(cfg->soul->begin(), cfg->soul->end());
        SoulPlug::inst()->initMstSoul(m.get(), &values);
    }
    return m;
}

void MapMst::init(int32_t lvl, const CMstObj& cfg, int32_t sp, double scale, int32_t add) {
    const int32_t total = rt::add32(lvl, add);
    this->lvl(total);
    _lvl.v(total);
    // The scaled attributes grow with x, the raised level times the factor. Level 10 with add 2
    // and scale 1.5 gives total 12 and x 18, so crit_rate is 54 and crit_def is 18 + 36 + 100 =
    // 154.
    const double x = total * scale;
    initAttr("hp", rt::toInt32(x * cfg.hp()));
    initAttr("atk", rt::toInt32(1 + x * cfg.atk()));
    initAttr("def", rt::toInt32(1 + x * cfg.def()));
    initAttr("dex", rt::toInt32(3 + x * cfg.dex()));
    initAttr("crit_size", 230);
    initAttr("crit_rate", rt::toInt32(x * 3));
    initAttr("crit_def", rt::toInt32(x + total * 3.0 + 100));
    if (cfg.ext) addAttrByObj(&*cfg.ext, x);
    // Experience goes by the bare lvl, not by total: levels from add strengthen the monster
    // without raising its reward.
    win_exp = lvl > 130 ? CExp::getMstExp_130X(lvl) : CExp::getMstExp(lvl);
    nickname = creatNickName(sp) + cfg.nickname.value_or(std::string());
    addExtGlobal();
}

void MapMst::shutDown() {
    BaseMst::shutDown();
    if (obj_cls) DgObjectPool::freeObject(*obj_cls, *this);
}

}  // namespace tw
