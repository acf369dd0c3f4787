// STAND-IN: see ServerData.h.
#include "mod/ddata/ServerData.h"

#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/core/Global.h"
#include "rt/core/Clock.h"
#include "rt/core/Int32.h"
#include "utl/TimeHelp.h"

namespace tw {

ServerData::ServerData() {
    rt::Value saved = GameDb::ext_obj ? GameDb::ext_obj->getTempExtVal(CDbExt::SYS_SERVERTIME_LOGIN) : rt::Value();
    double ms = saved.isNullish() ? 0 : saved.toNumber();
    if (std::isnan(ms) || ms == 0) ms = Global::start_time;
    _login_time_remote.v(rt::toInt32(ms / 1000));
}

void ServerData::reload(bool) {}

double ServerData::server_time_offset_offline() const {
    return static_cast<double>(rt::getTimer()) + Global::start_time - 1000.0 * _login_time_remote.v();
}

void ServerData::_updateTimeDiamond(const rt::Value& res) {
    if (res.isNullish()) return;
    _login_time_local.v(rt::toInt32(TimeHelp::schedulerMs() / 1000));
    double stamp = res["timestamp"].toNumber();
    if (GameDb::ext_obj) GameDb::ext_obj->updateObj(CDbExt::SYS_SERVERTIME_LOGIN, rt::Value(stamp * 1000));
    _login_time_remote.v(rt::toInt32(stamp));
    _inited = true;
}

}  // namespace tw
