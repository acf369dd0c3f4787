/*
 * Holds a built-in catalogue by id text, merges the server's prices into it and turns purchase
 * replies into gifts. Opening the screen asks for the list until one has arrived; the reply is
 * split into goods to show and prices kept aside, and later openings reuse the stored result. Both
 * ways of buying test the local balance, send the same command and pass the reply through one
 * shared step that stores the new balance and sorts out refusals. Reply handlers hold no pointer
 * to the instance, since a reset may replace it meanwhile.
 */
#include "mod/rshop/RShopLogic.h"

#include <cmath>
#include <limits>

#include "App.h"
#include "mod/core/GameNet.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/ddata/ServerData.h"
#include "mod/gift/GiftCode.h"
#include "mod/log/Pop.h"
#include "mod/vip/VIPLogic.h"
#include "rt/core/Number.h"
#include "rt/core/Reading.h"

namespace tw {

namespace {

std::unique_ptr<RShopLogic> g_rshop_inst;

const char* const kRShopVipLines =
    "可进入狩猎场VIP专区\n狩猎场所有分场获得额外50%积分\n狩猎场兑奖最低消费减半\n无网络, 无广告也能获得活力\n"
    "活力增长速度提高50%\n战斗经验提高20%\n每天额外4次快速战斗次数\n额外10格宠物背包\n额外10格宠物仓库\n激活装备栏C\n";

ServerData* rshopData() { return Global::server_data ? Global::server_data.get() : nullptr; }

}  // namespace

RShopLogic& RShopLogic::getInst() {
    if (!g_rshop_inst) g_rshop_inst = std::make_unique<RShopLogic>();
    return *g_rshop_inst;
}

void RShopLogic::resetInst() { g_rshop_inst.reset(); }

RShopLogic::RShopLogic() {
    // Prices for effects the screen does not list, known before the first server list; a listed
    // price for the same id replaces them.
    _special_data = {{"8", 50}, {"9", 10}};
    const std::vector<Good> goods = {
        {21, 2, "绝版金色机暴礼包"},     {22, 2, "绝版金色火年兽礼包 "},   {11, 4, "吐槽石币礼包"},
        {40, 4, "吐槽石币礼包2"},        {12, 4, "抽打开发者礼包"},         {13, 4, "快速战斗x15"},
        {14, 4, "抽打开发者礼包x5"},     {31, 3, "金傀儡x1"},               {32, 3, "忠诚丹x15"},
        {33, 3, "活力石x30"},            {34, 3, "完美拆分符x1"},           {35, 3, "超级罐头"},
        {36, 3, "小经验豆子x30"},        {37, 3, "背包扩充符x1"},           {38, 3, "大经验豆子x10"},
        {39, 3, "整容券x1"},             {41, 4, "来吉卡·真"},              {101, 1, "VIP礼包 ( 30天 ) "},
        {102, 1, "高级VIP礼包 ( 90天 ) "}, {103, 1, "最任性VIP礼包 ( 180天 ) "}, {111, 1, "VIP时间翻倍卡"},
    };
    for (const Good& g : goods) _data[rt::numberToString(g.id)] = g;
    const std::string vip = kRShopVipLines;
    // The first text is the short line, the second, where present, the details. Goods such as 32
    // and 41 have only one, so a reader must check the size before taking the second.
    _des_conf = {
        {"21",
         {"内含金色极品机暴1只",
          "\n攻击成长 34~40 ( S+ ~ S++ )\n防御成长 24~30 ( A+ ~ S+ )\n敏捷成长 22~28 ( S ~ S+ )\n生命成长 145~175 ( A ~ S+ "
          ")\n\n<font color='#090909'>成长资质随机2项达到极限</font>\n<font color='#090909'>随机3项9级技能</font>"}},
        {"22",
         {"内含金色极品火年兽1只",
          "\n攻击成长 34~40 ( S+ ~ S++ )\n防御成长 25~31 ( S ~ S+ )\n敏捷成长 25~31 ( S+ ~ S+ )\n生命成长 175~205 ( S+ ~ "
          "S++ )\n\n<font color='#090909'>成长资质随机2项达到极限</font>\n<font "
          "color='#090909'>随机3项9级技能</font>\n"}},
        {"11",
         {"内含吐槽无数",
          "吐槽越多, 石币越多\n(随着转生数提高,可以获得更多石币)\n还有几率获得橙色傀儡,金色傀儡,经验豆子B,C,\n灰色石头,"
          "贝壳币\n身为吐槽达人的你,一定超喜欢这个礼包"}},
        {"40",
         {"内含吐槽无数",
          "连续吐槽越多, 可以获得更多石币\n概率额外获得贝壳币(概率为30%, "
          "4转以上玩家有效)\n还有几率获得经验豆子A,健忘药,贝壳币,地水火风灵珠\n身为吐槽达人的你,一定超喜欢这个礼包"}},
        {"12",
         {"快速战斗(20分钟) *3\n+ 2小时快速战斗时间\n",
          "其中2小时快速战斗时间可以直接叠加\n叫你不好好做游戏！\n叫你不好好做游戏！\n还躲在后面偷看大家群聊吐槽了 "
          "?！\n<font color='#CC0000'>那就潇洒的用钻石抽打一下GM吧</font>\n离线一小时后可以将剩余快速战斗\n时间兑换x3倍时"
          "间离线收益时间\n快速时间兑换离线期间,宠物背包容量翻倍\n(快速兑换离线时间不受转生限制)"}},
        {"13", {"快速战斗(20分钟)*15", "便利商店中使用\n每次使用获得快速战斗20分钟"}},
        {"14",
         {"快速战斗时间 10小时\n+ 快速战斗次数(20分钟) x15",
          "\n如果关闭游戏离线一小时后登录, 可将剩余快速战斗时间(最多10小时)兑换为x3倍离线收益时间\n\n(例如当前剩余12小时"
          "快速战斗时间, 关闭离线1小时后打开可以收取1小时离线收益, 并提示允许兑换10小时快速=30小时离线收益, "
          "兑换后一共获得了31小时离线收益, 快速时间剩余2小时)"}},
        {"31",
         {"吞噬金色宠物时需要的材料\n注意. "
          "\n金色宠物可以吞噬所有颜色的宠物\n仅当吞噬的宠物是金色时才需要金色傀儡\n出售可以获得500W石币"}},
        {"32", {"补充宠物忠诚度\n(地图或者狩猎积分兑奖可以获得)"}},
        {"33", {"直接获得广告活力\n(120级地图掉落)"}},
        {"34", {"用于幻化石拆分\n可以完美还原出宠物、幻化石"}},
        {"35", {"超级罐头\n宠物等级上限+1\n( 0转最高150, 1转155, 2转160, 3转165 )"}},
        {"36", {"小经验豆子x30\n额外+40%经验"}},
        {"37", {"背包扩充符x1\n用于便利商店扩充背包ex\n(狩猎积分兑奖可以获得)"}},
        {"38", {"大经验豆子x10\n额外+100%经验(与小经验豆子可叠加)"}},
        {"39", {"整容券x1\n在角色卡界面更换外观时需要消耗整容券"}},
        {"41", {"一切皆有可能\n货真价实来吉卡"}},
        {"101",
         {"VIP有效时间30天",
          vip + "<font color='#CC0000'>赠送蓝色火年 x1</font>\n<font color='#CC0000'>赠送材料:橙色宠物傀儡*1</font>"}},
        {"102",
         {"VIP有效时间90天", vip +
                                 "<font color='#CC0000'>赠送蓝色火年 x1</font>\n<font "
                                 "color='#CC0000'>赠送材料:金色宠物傀儡*1</font>\n<font "
                                 "color='#CC0000'>赠送快速战斗15次</font>"}},
        {"103",
         {"VIP有效时间180天", vip +
                                  "<font color='#CC0000'>赠送材料:金色宠物傀儡*1</font>\n<font "
                                  "color='#CC0000'>赠送快速战斗30次</font>\n<font "
                                  "color='#CC0000'>赠送绝版金色机暴礼包 x1</font>\n<font "
                                  "color='#CC0000'>赠送橙色火年 x1</font>\n(剩余vip大于999天自动升级永久VIP)"}},
        {"111", {"使用后剩余VIP时间翻倍"}},
    };
}

// A retry still pending would otherwise fire after the reset and call getInst(), building a fresh
// shop just to repeat an old purchase.
RShopLogic::~RShopLogic() {
    if (App::timer) App::timer->clearTimer(_retry);
}

std::vector<std::string> RShopLogic::getDes(const std::string& id) const {
    auto it = _des_conf.find(id);
    return it == _des_conf.end() ? std::vector<std::string>{} : it->second;
}

// Points into the catalogue map, which never drops an entry, so the pointer holds as long as this
// shop does; null for an id outside the catalogue.
const RShopLogic::Good* RShopLogic::good(int32_t id) const {
    auto it = _data.find(rt::numberToString(id));
    return it == _data.end() ? nullptr : &it->second;
}

// NaN makes every less-than test false, so an unknown price never stops buyDynamic at its balance
// test; the server's answer then decides.
double RShopLogic::specialPrice(int32_t id) const {
    auto it = _special_data.find(rt::numberToString(id));
    return it == _special_data.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
}

void RShopLogic::openView() {
    if (_has_view_list) {
        GameUi::showView(ViewIds::VIEW_DONATE, _view_param);
        return;
    }
    if (Global::net)
        Global::net->sendJS(CMD_LIST, rt::Handler::fn([](const rt::Value& res) { getInst().initRShopCb(res); }),
                            rt::Value(nullptr), true, 0);
}

// A null reply changes nothing, so the next opening asks again if no list came before. Any other
// reply replaces the previous list; one without an array still counts as received and shows an
// empty shop.
void RShopLogic::initRShopCb(const rt::Value& res) {
    if (res.isNullish()) return;
    _view_list.clear();
    _has_view_list = true;
    const rt::Value& list = res["list"];
    if (list.isArray()) {
        for (size_t i = 0; i < list.length(); ++i) {
            const rt::Value& e = list[i];
            if (!e.isObject()) continue;
            const std::string id = e["id"].isNullish() ? std::string() : e["id"].toString();
            // A price is compared as a number, so nothing of it wraps:
            // every entry's is kept, also for the local test of a good the
            // screen does not show.
            const double price = rt::readNumber(e["price"]).value;
            auto it = _data.find(id);
            // A good priced below zero would be shown paying diamonds: it
            // is hidden as one priced 1000000 or more is, its price kept.
            const bool belowZero = it != _data.end() && price < 0;
            if (belowZero) ServerData::noteUnusable(CMD_LIST, "price", e, "good hidden, price kept");
            // With invented prices: id 21 at 300 goes on the screen, while id 21 at 1000000 or id
            // 61 at 20 is only recorded by its id. A good hidden this way keeps its earlier
            // catalogue price, which buyRProduct still compares with.
            if (it != _data.end() && price < 1000000 && !belowZero) {
                it->second.price = price;
                _view_list.push_back(it->second);
            } else if (!id.empty()) {
                _special_data[id] = price;
            }
        }
    }
    rt::ValueArray goods;
    for (const Good& g : _view_list)
        goods.push_back(rt::Value::object({{"id", rt::Value(g.id)},
                                           {"type", rt::Value(g.type)},
                                           {"name", rt::Value(g.name)},
                                           {"price", rt::Value(g.price)}}));
    _view_param = rt::Value::array(std::move(goods));
    GameUi::showView(ViewIds::VIEW_DONATE, _view_param);
}

void RShopLogic::sendBuy(int32_t id, bool out, int32_t delay, std::function<void(const rt::Value&)> cb) {
    if (!Global::net) return;
    Global::net->sendJS(CMD_BUY, rt::Handler::fn(std::move(cb)),
                        rt::Value::object({{"merchandise_id", rt::Value(id)}}), out, delay);
}

// Nothing is deducted here: the local test only spares a request the balance cannot cover, and the
// balance changes when the reply brings the new figure. Unknown ids and missing server data end
// silently.
void RShopLogic::buyRProduct(int32_t id) {
    const Good* g = good(id);
    ServerData* data = rshopData();
    if (!g || !data) return;
    if (!data->check_inited()) {
        Pop::pop(TEXT_WAIT);
        return;
    }
    if (data->rgold() < g->price) {
        GameUi::showAlert(TEXT_NO_DIAMONDS, nullptr);
        return;
    }
    auto cb = [](const rt::Value& res) { getInst()._buyRProductCb(res); };
    // The catalogue ids from 101 up are the VIP goods. The limit equals 999 days in seconds (999 x
    // 86400 = 86313600); above it the request goes out only from the alert's callback.
    if (id >= 101 && VIPLogic::vip_time() > VIP_FOREVER) {
        GameUi::showAlert(TEXT_ALREADY_VIP, [this, id, cb] { sendBuy(id, true, 0, cb); });
        return;
    }
    sendBuy(id, false, 20000, cb);
}

// A purchase reply: stores the new balance and shows a refusal; the reward
// rows to pay out when the purchase went through (null otherwise).
const rt::Value* RShopLogic::chargedRows(const rt::Value& res) {
    // Only a null (or absent) reply stops here. One that is no object (a
    // number, a text, a list) has none of the fields, each read as missing
    // as the reply reads it: the balance 0, no refusal, no rows to pay.
    if (res.isNullish()) return nullptr;
    // The balance is read as its integer. The server has charged the
    // purchase whatever it reads: one that would wrap or show below zero
    // is left out (the last good one stays), and the rows are paid and the
    // bought effect runs all the same.
    const rt::IntReading diamond = rt::readInt(res["diamond"]);
    // Done before the state is looked at, so a refused purchase refreshes the balance as well.
    if (!diamond.harmful()) {
        if (ServerData* data = rshopData()) data->rgold(diamond.value);
    } else {
        ServerData::noteUnusable(CMD_BUY, "diamond", res["diamond"], "balance kept");
    }
    if (rt::readIs(res["state"], 1)) {
        GameUi::showAlert(TEXT_NO_DIAMONDS, nullptr);
        return nullptr;
    }
    if (rt::readIs(res["state"], 2)) {
        Pop::pop(TEXT_NOT_NOW);
        return nullptr;
    }
    // The pointer refers into the reply, so the rows must be used while that reply lives. An empty
    // array counts as a purchase that went through; a missing one gives null.
    const rt::Value& content = res["content"];
    return content.isArray() ? &content : nullptr;
}

void RShopLogic::_buyRProductCb(const rt::Value& res) {
    const rt::Value* rows = chargedRows(res);
    if (!rows) return;
    const rt::Value& content = *rows;
    std::vector<std::string> texts;
    for (size_t i = 0; i < content.length(); ++i) GiftCode::onGift(content[i], false, &texts);
    std::string joined;
    for (const std::string& t : texts) {
        // Gifts without a text leave no blank line: A, an empty text and B become two lines, and
        // no text at all shows no message.
        if (t.empty()) continue;
        if (!joined.empty()) joined += "\n";
        joined += t;
    }
    if (joined.empty()) return;
    Pop::pop("获得" + joined);
}

// With the server data ready it buys at once. Without them the first call arms one retry and later
// calls only show the wait text. The retry comes back in through here, and _trying stays at 1
// until some call finds the data ready.
void RShopLogic::buyDynamic(std::function<void()> cb, int32_t itemid) {
    ServerData* data = rshopData();
    if (data && data->check_inited()) {
        // Drops a retry still waiting: if the player asks again once the data are there, the armed
        // one would otherwise buy the effect a second time.
        if (_trying > 0) {
            _trying = 0;
            if (App::timer) App::timer->clearTimer(_retry);
        }
        if (data->rgold() < specialPrice(itemid)) {
            GameUi::showAlert(TEXT_NO_DIAMONDS, nullptr);
            return;
        }
        // The handler keeps its own copy of the callback, since the reply arrives after this call
        // has returned. Rows are paid first, then the effect runs; a refusal or a reply without a
        // rows array does neither.
        sendBuy(itemid, false, 20000, [cb](const rt::Value& res) {
            const rt::Value* rows = chargedRows(res);
            if (!rows) return;
            for (size_t i = 0; i < rows->length(); ++i) GiftCode::onGift((*rows)[i], false, nullptr);
            if (cb) cb();
        });
        return;
    }
    if (_trying != 0) {
        Pop::pop(TEXT_WAIT);
        return;
    }
    _trying = 1;
    if (App::timer)
        _retry = App::timer->doOnce(1000, rt::Handler::fn([cb, itemid] { getInst().buyDynamic(cb, itemid); }));
}

}  // namespace tw
