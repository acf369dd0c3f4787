// Paid actions killed in the gap and after it: a child process, forked from
// the game that this process loaded once on a prepared slot, takes one paid
// action and is killed (SIGKILL) at one of two kinds of points. In the gap:
// at the k-th row the action writes (the payment's among them, the row that
// what it bought changes, the queued rows the next frame's commit writes
// first), or at once after the action, all before the commit that carries
// them. After it: 1 to 300 frames later. The slot is then entered again as a
// new start of the game does. What it holds must be a state the game showed
// at the end of a frame: the payment together with what it bought, or
// neither. One table of actions, 20 kills each, at least a third of them
// before the commit (SQLite's own update and commit hooks on the save's
// connection count the rows and tell the commit).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Config.h"
#include "GameRun.h"
#include "TempDir.h"
#include "db/GameDb.h"
#include "db/GameDbInternal.h"
#include "db/GameDbSysObj.h"
#include "db/CDbExt.h"
#include "dragon/core/DgSqlite.h"
#include "rt/sql/SQLConnection.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/ComboBox.h"
#include "mod/advanture/Advanture.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CSkill.h"
#include "mod/conf/CSoul.h"
#include "mod/base/ItemObject.h"
#include "mod/base/VShopItem.h"
#include "mod/conf/CTown.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipForge.h"
#include "mod/items/Forge.h"
#include "mod/items/Material.h"
#include "mod/items/MaterialLogic.h"
#include "mod/mapTotem/MapTotem03.h"
#include "mod/mapTotem/MapTotem03Forge.h"
#include "mod/pet/PetForge.h"
#include "mod/player/Bag.h"
#include "mod/player/EquipTotem.h"
#include "mod/player/PetsBag.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/ringtotem/RingTotem.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/shop/GoldShop.h"
#include "mod/shop/NpcShop.h"
#include "mod/shop/ShellBank.h"
#include "mod/skill/ageEft/SAgeEftSkills.h"
#include "mod/store/StoreEquip.h"
#include "mod/store/StorePet.h"
#include "mod/town/Town.h"
#include "mod/town/VTown.h"
#include "rt/core/Random.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/bag/BagAllView.h"
#include "ui/view/bag/BagEquipView.h"
#include "ui/view/frame/BasicView.h"
#include "ui/view/bag/EqpStrengthView.h"
#include "ui/view/shops/GoldShopView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/frame/ViewControl.h"
#include "ui/SubViewStack.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

constexpr int kKills = 20;
// Of them, killed at a row the action writes; with the kill at once after
// the action, a third of the kills and more land before its commit.
constexpr int kRowKills = 6;
constexpr int kLastFrame = 300;  // past the 200-frame row writes and the 60-frame commit after them
constexpr int32_t kX = CSkill::XSKILL_TAG;

// What the slot holds of an action's price and of what it buys, as text.
struct PaidSeen {
    std::string paid;
    std::string bought;
    bool operator==(const PaidSeen&) const = default;
    std::string line() const { return paid + "\t" + bought; }
    static PaidSeen parse(const std::string& l) {
        auto tab = l.find('\t');
        return tab == std::string::npos ? PaidSeen{l, ""} : PaidSeen{l.substr(0, tab), l.substr(tab + 1)};
    }
};

// The objects the prepared save holds for the actions (row ids).
struct PaidPrep {
    int32_t depositPiece = 0, strengthPiece = 0, loopPiece = 0, rebuildPiece = 0, suitPiece = 0, ringPiece = 0;
    int32_t storedPet = 0, devourMain = 0, devourEaten = 0, stoneMain = 0, stoneCost = 0;
};
PaidPrep gPrep;

std::string paidNum(double v) { return std::to_string(static_cast<long long>(v)); }
int32_t paidItems(const ItemObject* item) { return Material::getItemNum(item); }

std::shared_ptr<Equip> paidPiece(int32_t id) {
    for (const auto& p : Bag::data.ref())
        if (p && p->id() == id) return p;
    return nullptr;
}
std::shared_ptr<Pet> paidPet(int32_t id) {
    for (const auto& p : PetsBag::pets.ref())
        if (p && p->id() == id) return p;
    return nullptr;
}
std::string paidPieceText(int32_t id) {
    auto p = paidPiece(id);
    if (!p) return "gone";
    return "lvl " + paidNum(p->lvl()) + " glvl " + paidNum(p->glvl()) + " color " + paidNum(p->color()) + " sub " +
           paidNum(p->sub_type()) + " skill " + paidNum(p->skill()) + "/" + paidNum(p->skill_lvl()) + " pos " +
           paidNum(p->pos()) + " " + p->nickname;
}
std::string paidPetText(int32_t id) {
    auto p = paidPet(id);
    if (!p) return "gone";
    std::string s = "color " + paidNum(p->color()) + " lvl " + paidNum(p->lvl()) + " exp " + paidNum(p->exp()) +
                    " out " + paidNum(static_cast<int32_t>(p->out)) + " ext " + paidNum(p->ext_lvl.v());
    if (const BaseAttr* g = p->growth())
        s += " growth " + paidNum(g->hp()) + "/" + paidNum(g->atk()) + "/" + paidNum(g->def()) + "/" + paidNum(g->dex());
    for (const auto& [id2, lv] : p->skills) s += " s" + paidNum(id2) + ":" + paidNum(lv);
    return s;
}
// Every material held but `except`, as "id:count" pairs.
std::string paidMaterials(const ItemObject* except) {
    std::string s;
    for (const ItemObject* item : Material::getArray())
        if (item != except) s += paidNum(item->v()) + ":" + paidNum(paidItems(item)) + " ";
    return s;
}
std::string paidGold() { return "gold " + paidNum(Global::gold()); }

std::shared_ptr<BasicView> paidHome() {
    return std::dynamic_pointer_cast<BasicView>(ViewControl::view(ViewControl::VIEW_BASIC));
}

// The equipment page of the bag, opened from the home screen.
std::shared_ptr<BagEquipView> paidBagPage(shell2::GameRun& game) {
    auto home = paidHome();
    if (!home) return nullptr;
    home->bag->dispatchEvent("click");
    game.frame();
    auto bag = std::dynamic_pointer_cast<BagAllView>(ViewControl::current());
    return bag ? std::dynamic_pointer_cast<BagEquipView>(bag->_view_stack->selection()) : nullptr;
}

std::shared_ptr<VTownShopBase> paidTownGood(const ItemObject* item) {
    auto t = Town::getInst().town();
    if (!t) return nullptr;
    for (const auto& g : t->item_shop)
        if (auto i = std::dynamic_pointer_cast<VTownShopItem>(g); i && i->item() == item) return g;
    return nullptr;
}

// One paid action of the table.
struct PaidAction {
    const char* name;
    // What the slot holds of the price and of the result.
    std::function<PaidSeen()> read;
    // The action, as the player's tap runs it; `setup` first puts in place
    // what the player had open (a screen, a choice) and is committed before
    // the action starts.
    std::function<void(shell2::GameRun&)> act;
    std::function<void(shell2::GameRun&)> setup = nullptr;
};

const std::vector<PaidAction>& paidActions() {
    static const std::vector<PaidAction> actions = {
        {"deposit in store A from the bag's menu",
         [] {
             StoreEquip::Inst().open();
             return PaidSeen{paidGold(), "A " + paidNum(StoreEquip::Inst().getCount(101)) + " " +
                                             paidPieceText(gPrep.depositPiece)};
         },
         [](shell2::GameRun& game) {
             auto page = paidBagPage(game);
             ASSERT_TRUE(page);
             page->eqpOp(rt::Value(paidPiece(gPrep.depositPiece)), 1);
             AlertView::confirm();
         }},
        {"pet deposit",
         [] {
             StorePet::Inst().open();
             return PaidSeen{paidGold(), "store " + paidNum(StorePet::Inst().count()) + " " + paidPetText(gPrep.storedPet)};
         },
         [](shell2::GameRun&) { StorePet::Inst().push(paidPet(gPrep.storedPet)); }},
        {"strengthening step",
         [] { return PaidSeen{paidGold(), paidPieceText(gPrep.strengthPiece)}; },
         [](shell2::GameRun&) {
             rt::scriptRandom({0.0});
             Forge::forgeUp(paidPiece(gPrep.strengthPiece).get());
         }},
        {"strengthening loop to level 10",
         [] { return PaidSeen{paidGold(), paidPieceText(gPrep.loopPiece)}; },
         [](shell2::GameRun&) {
             auto view = std::dynamic_pointer_cast<EqpStrengthView>(PopViewControll::cached(PopIds::EQP_STRENGTH));
             ASSERT_TRUE(view);
             rt::scriptRandom(std::vector<double>(40, 0.0));
             view->autostr->setSelectedIndex(1);
             view->btn_strength->dispatchEvent("select");
         },
         [](shell2::GameRun& game) {
             PopViewControll::call(PopIds::EQP_STRENGTH, rt::Value(paidPiece(gPrep.loopPiece)));
             game.frame();
         }},
        {"devour",
         [] { return PaidSeen{paidGold(), paidPetText(gPrep.devourMain) + " | " + paidPetText(gPrep.devourEaten)}; },
         [](shell2::GameRun&) {
             PetForge::getInst().sure(paidPet(gPrep.devourMain), paidPet(gPrep.devourEaten), nullptr);
             AlertView::confirm();
         },
         [](shell2::GameRun&) { PlayerSet::PET_FORGE_DEBUG = true; }},
        {"rebirth",
         [] {
             std::string pearls;
             for (int32_t k = 1; k <= 4; ++k) pearls += paidNum(paidItems(CSoul::getSoulItemIdByType(k))) + " ";
             return PaidSeen{pearls, "age " + paidNum(Global::player->age()) + " lvl " + paidNum(Global::player->lvl())};
         },
         [](shell2::GameRun&) { RebirthPlug::inst->rebirth(); }},
        {"forge again (回炉) from the bag's menu",
         [] { return PaidSeen{paidGold(), paidPieceText(gPrep.rebuildPiece)}; },
         [](shell2::GameRun& game) {
             auto page = paidBagPage(game);
             ASSERT_TRUE(page);
             // The piece chosen in the list, then 回炉 from its menu.
             auto piece = paidPiece(gPrep.rebuildPiece);
             rt::Value rows = page->bag_list->array();
             for (size_t i = 0; i < rows.length(); ++i)
                 if (rows[i].native<Equip>() == piece) page->bag_list->setSelectedIndex(static_cast<int>(i));
             page->onChange(nullptr);
             ASSERT_EQ(page->selected(), piece);
             page->eqpOp(rt::Value(piece), 9);
             AlertView::confirm();
         }},
        {"suit forge",
         [] {
             return PaidSeen{paidNum(paidItems(CItem::ITEM_STONE1)) + " " + paidNum(paidItems(CItem::ITEM_MAT_SOUL_GROUND1)),
                             paidPieceText(gPrep.suitPiece)};
         },
         [](shell2::GameRun&) {
             rt::scriptRandom({0.6, 0.95, 0.0, 0.0});
             EquipForge::getInst().forgeSuit(paidPiece(gPrep.suitPiece), 1, 1);
         }},
        {"identification",
         [] {
             return PaidSeen{paidGold() + " stones " + paidNum(paidItems(CItem::ITEM_STONE)),
                             paidMaterials(CItem::ITEM_STONE)};
         },
         [](shell2::GameRun&) {
             rt::scriptRandom({0.95});
             MaterialLogic::getInst().stoneIndenty(rt::Value::object({{"v", rt::Value(CItem::ITEM_STONE->v())}}), 1);
         }},
        {"NPC shop purchase",
         // The stock is drawn anew in every run: the costs and the goods are
         // among the materials.
         [] {
             return PaidSeen{paidGold() + " shells " + paidNum(ShellBank::getInst()->shell_gold()),
                             paidMaterials(nullptr)};
         },
         [](shell2::GameRun&) {
             auto& list = NpcShop::getInst().getRandList();
             ASSERT_FALSE(list.empty());
             std::shared_ptr<VNpcShopItem> item;
             for (const auto& i : list)
                 if (i->si && i->si->tar_item != CItem::ITAG_AGE_PIECE) item = i;
             ASSERT_TRUE(item);
             NpcShop::getInst().buy(item);
         },
         [](shell2::GameRun&) {
             NpcShop::getInst().openShop(9002);
             // Every cost of the drawn offers held many times over.
             for (const auto& item : NpcShop::getInst().getRandList()) {
                 if (!item->si) continue;
                 for (const ItemObject* c : {item->si->cost_item1, item->si->cost_item2})
                     if (c && c != CItem::ITAG_SHELL) Material::addMaterial(c, 100000, false);
             }
         }},
        {"manor purchase",
         [] {
             if (!Town::getInst().town()) Town::getInst().getCurrentTown();
             auto t = Town::getInst().town();
             return PaidSeen{"reput " + paidNum(t ? t->reput() : -1) + " " + paidNum(paidItems(CItem::L5_M1)),
                             paidNum(paidItems(CItem::TOWN_GOLD1))};
         },
         [](shell2::GameRun&) { Town::getInst().buyItem(paidTownGood(CItem::TOWN_GOLD1)); },
         [](shell2::GameRun&) { Town::getInst().getCurrentTown(); }},
        {"joining a manor with its tickets",
         [] {
             return PaidSeen{"tickets " + paidNum(paidItems(CTown::getTownData(101)->ticket)),
                             "manor " + paidNum(VTown::readExt(CDbExt::TOWN_ID))};
         },
         [](shell2::GameRun&) {
             Town::getInst().checkTown(101);
             AlertView::confirm();
         },
         [](shell2::GameRun&) {
             Town::getInst().getCurrentTown();
             Town::getInst().exitTown();
             Global::player->age(70);
             Global::player->save();
             Material::addMaterial(CTown::getTownData(101)->ticket, Town::TICKET_COUNT, false);
         }},
        {"ring totem forge",
         [] { return PaidSeen{paidNum(paidItems(CItem::ITEM_WOOD2)), paidPieceText(gPrep.ringPiece)}; },
         [](shell2::GameRun&) {
             rt::scriptRandom({0.5, 0.5, 0.9});
             RingTotem::getInst()->forgeOne(paidPiece(gPrep.ringPiece));
         }},
        {"rune slot strengthening",
         [] {
             return PaidSeen{"shells " + paidNum(ShellBank::getInst()->shell_gold()),
                             "lv " + paidNum(Global::equip_totem->getStrengthLv(30001))};
         },
         [](shell2::GameRun&) { Global::equip_totem->strength(30001); }},
        {"goblin forge",
         [] {
             return PaidSeen{"shells " + paidNum(ShellBank::getInst()->shell_gold()),
                             paidPetText(gPrep.stoneMain) + " | " + paidPetText(gPrep.stoneCost)};
         },
         [](shell2::GameRun&) {
             rt::scriptRandom({0.0, 0.0, 0.0});
             MapTotem03Forge::inst()->forge(paidPet(gPrep.stoneMain), paidPet(gPrep.stoneCost));
         },
         [](shell2::GameRun&) {
             MapTotem03Forge::inst()->select(std::make_shared<MapTotem03Forge::Bless>(kX + 6157, 1, 2));
         }},
        {"bag upgrade",
         [] { return PaidSeen{paidGold(), "bag " + paidNum(PlayerSet::BAG_LVL())}; },
         [](shell2::GameRun&) {
             auto shop = std::dynamic_pointer_cast<GoldShopView>(ViewControl::current());
             ASSERT_TRUE(shop);
             shop->_buyEqpBag();
         },
         [](shell2::GameRun& game) {
             ViewControl::switchView(ViewControl::VIEW_SHOP);
             game.frame();
         }},
        {"storage extension",
         [] {
             return PaidSeen{paidNum(paidItems(CItem::ITEM_BAG_NUM)), "pet bag z " + paidNum(PlayerSet::PET_BAG_ZLVL())};
         },
         [](shell2::GameRun&) {
             GoldShop shop;
             shop.buyPetBagZ();
         }},
        {"the shell bank's dividend",
         // The bank pays: its bonus is the price, the coins what it buys.
         [] { return PaidSeen{"bonus " + paidNum(ShellBank::getInst()->shell_bonus()), paidGold()}; },
         [](shell2::GameRun&) { ShellBank::getInst()->getBonus__(); }},
        {"convenience store lucky draw",
         [] {
             return PaidSeen{paidGold(), "tokens " + paidNum(paidItems(CItem::ITEM_GAMBLE)) + " stones " +
                                             paidNum(paidItems(CItem::ITEM_STONE_IDENTY_1))};
         },
         [](shell2::GameRun&) {
             // 850: three identification mallets.
             rt::scriptRandom({0.85});
             GoldShop shop;
             shop.rand();
         }},
    };
    return actions;
}

// What the save starts with: coins, shells, the materials and the pieces
// and pets the actions take.
void paidPrepare(shell2::GameRun& game) {
    Advanture::setPause(true);
    Player& p = *Global::player.ref();
    p.lvl(80);
    p.age(1);
    p.save();
    Global::gold(500000000);
    GameDb::ext_obj->updateXInt(CDbExt::SHELL_BANK_LVL, 13, CDbExt::SHELL_BANK_LVL);
    GameDb::ext_obj->updateXInt(CDbExt::SHELL_BONUS, 50000, CDbExt::SHELL_BONUS);
    ShellBank::create();
    ShellBank::getInst()->addGold(1000);

    auto piece = [](int32_t part, int32_t glvl, int32_t color = 2) {
        auto e = std::make_shared<Equip>();
        e->part(part);
        e->glvl(glvl);
        e->color(color);
        e->baseAttr = {{"hp", ValueHelp(30 * glvl)}, {"def", ValueHelp(5 * glvl)}};
        e->extAttr = {{"atk", ValueHelp(100)}, {"def", ValueHelp(50)}, {"hp", ValueHelp(10)}};
        e->flushName();
        e->calculateAtt();
        Bag::aquireEquip(e, true, true);
        return e->id();
    };
    gPrep.depositPiece = piece(CEquip::PART_HEAD, 3);
    gPrep.strengthPiece = piece(CEquip::PART_HEAD, 4);
    gPrep.loopPiece = piece(CEquip::PART_HEAD, 5);
    gPrep.rebuildPiece = piece(CEquip::PART_HEAD, 3);
    gPrep.suitPiece = piece(CEquip::PART_HEAD, 6, 3);
    gPrep.ringPiece = piece(RingTotem::RING_PART, 3);

    auto pet = [](int32_t mid, int32_t color) {
        auto p = std::make_shared<Pet>(mid, color);
        p->init();
        p->initGrowth();
        PetsBag::addPet(p, true, true);
        return p->id();
    };
    rt::seedRandom(7);
    gPrep.storedPet = pet(3, 2);
    gPrep.devourMain = pet(3, 2);
    gPrep.devourEaten = pet(5, 2);
    SPlayerAgeEftSkill::age_npc_lv.ref().v(3);
    for (int32_t* id : {&gPrep.stoneMain, &gPrep.stoneCost}) {
        std::vector<MapTotem03::StoneEntry> e{{kX + 6157, id == &gPrep.stoneMain ? 3.0 : 5.0}};
        auto s = MapTotem03::inst()->createStonePet(e, true, 3);
        *id = s ? s->id() : 0;
    }

    for (int32_t k = 1; k <= 4; ++k) Material::addMaterial(CSoul::getSoulItemIdByType(k), 10, false);
    Material::addMaterial(CItem::ITEM_STONE, 10, false);
    Material::addMaterial(CItem::ITEM_STONE1, 5, false);
    Material::addMaterial(CItem::ITEM_MAT_SOUL_GROUND1, 5, false);
    Material::addMaterial(CItem::ITEM_WOOD2, 1000, false);
    Material::addMaterial(CItem::ITEM_BAG_NUM, 100, false);
    Material::addMaterial(CItem::L5_M1, 100, false);
    // Joined to manor 101 with its tickets paid, and reputation to spend.
    auto t = CTown::getTownData(101);
    Material::addMaterial(t->ticket, Town::TICKET_COUNT, false);
    // The manor takes players of 70 rebirths and more.
    p.age(70);
    Town::getInst().checkTown(101);
    AlertView::confirm();
    p.age(1);
    p.save();
    VTown::saveExt(CDbExt::TOWN_EXP, 1000);
    game.frames(3);
}

// Where a child is killed: at its `row`-th row write since the action began
// (1 on), or else `frames` frames after the action (0: at once).
struct PaidKillPoint {
    int frames = 0;
    int row = 0;
    std::string text() const {
        return row > 0 ? "at row write " + std::to_string(row) : std::to_string(frames) + " frames after";
    }
};

// The kill points of one action. First 300 frames on, which counts the rows
// the action writes up to its commit (`rows`, given to the later calls);
// then kRowKills row writes spread over those rows, the last row included,
// at once after the action, one frame after it, and frames drawn (the same
// every run).
std::vector<PaidKillPoint> paidKillPoints(size_t action, int rows) {
    std::vector<PaidKillPoint> points;
    for (int k = 1; k <= kRowKills; ++k) points.push_back({0, std::max(1, (k * rows + kRowKills - 1) / kRowKills)});
    points.push_back({0, 0});
    points.push_back({1, 0});
    std::mt19937 draw(static_cast<uint32_t>(1000 + action));
    while (points.size() < kKills - 1) points.push_back({static_cast<int>(1 + draw() % kLastFrame), 0});
    return points;
}

// A child's count of rows and commits since its action began; its hooks
// kill it at row `killAt` (0: never).
struct PaidChildCount {
    FILE* out = nullptr;
    bool counting = false;
    int rows = 0;
    int killAt = 0;
    bool committed = false;
};

// SQLite's hooks on the save's connection: every row written (the update
// hook) and every commit (the commit hook, called before the commit is
// made). The runtime opens SQLCipher privately by its file name; the
// functions are looked up in the library already loaded.
using PaidUpdateHook = void* (*)(sqlite3*, void (*)(void*, int, const char*, const char*, long long), void*);
using PaidCommitHook = void* (*)(sqlite3*, int (*)(void*), void*);
struct PaidHooks {
    PaidUpdateHook update = nullptr;
    PaidCommitHook commit = nullptr;
};
PaidHooks paidHooks() {
    std::string file;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("libsqlcipher") == std::string::npos) return 0;
            *static_cast<std::string*>(out) = name;
            return 1;
        },
        &file);
    PaidHooks h;
    void* lib = file.empty() ? nullptr : dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return h;
    h.update = reinterpret_cast<PaidUpdateHook>(dlsym(lib, "sqlite3_update_hook"));
    h.commit = reinterpret_cast<PaidCommitHook>(dlsym(lib, "sqlite3_commit_hook"));
    return h;
}

// Bytes of a file, and putting them back in place (the same file, not a
// new one: the game this process holds keeps the save open).
std::string paidFileBytes(const std::string& path) {
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}
bool paidPutBack(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) &&
              ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    ::close(fd);
    return ok;
}

// A line from a pipe (empty at its end).
std::string paidLine(FILE* r) {
    char buf[16384];
    if (!std::fgets(buf, sizeof buf, r)) return {};
    std::string l(buf);
    if (!l.empty() && l.back() == '\n') l.pop_back();
    return l;
}

// Two processes made once: this one holds the game with the prepared slot
// loaded, and every action runs in a child forked from it (the slot's files
// are put back byte for byte after each); a second one, forked while the
// game was still on the slot screen, forks a child per reading that enters
// the slot as a new start of the game does.
class PaidKillTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Config::resPath = TW_RES_DIR "/";
        root_ = new peers::TempDir();
        data_ = root_->path() + "/data";
        fs::create_directories(data_);
        // Every opening of a save derives its key anew (64000 rounds by
        // default): most of this test's time. The saves of this process
        // and its children use fewer rounds; what is tested is commits.
        auto c = DgSqlite::connect(root_->path() + "/kdf.m", "0123456789abcdef", false);
        ASSERT_TRUE(c);
        c->exec("PRAGMA cipher_default_kdf_iter = 1000;", "test");
        c->close();
        {
            shell2::GameRun prep(data_);
            prep.newGame("付钱的");
            for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
            prep.readDialogues();
            paidPrepare(prep);
            prep.quit();
        }
        game_ = new shell2::GameRun(data_);
        game_->clock->setWall(shell2::GameRun::kWall + 1800000.0);
        game_->boot();
        startReader();
        ASSERT_TRUE(enter());
        letOthersOpen(data_ + "/os1.m");
        GameDb::flushUpdate();
        for (const auto& e : fs::recursive_directory_iterator(data_))
            if (e.is_regular_file()) files_[e.path().string()] = paidFileBytes(e.path().string());
    }
    static void TearDownTestSuite() {
        if (ask_) std::fclose(ask_);
        if (answer_) std::fclose(answer_);
        ask_ = answer_ = nullptr;
        if (reader_ > 0) waitpid(reader_, nullptr, 0);
        delete game_;
        game_ = nullptr;
        delete root_;
        root_ = nullptr;
        Config::resPath.clear();
    }

    // The reader's children are other processes that open the slot this one
    // holds open, which a game refuses ("in use") while another holds its
    // lock: this process lets go of it. It plays nothing meanwhile; its
    // children act on the slot and are killed.
    static void letOthersOpen(const std::string& save) {
        for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            if (fs::read_symlink(e.path(), ec) == fs::path(save))
                ::flock(std::stoi(e.path().filename().string()), LOCK_UN);
        }
    }
    // The slot's files as prepared: the save and its journal in place,
    // anything else anew.
    static bool restore() {
        bool ok = true;
        for (const auto& e : fs::recursive_directory_iterator(data_))
            if (e.is_regular_file() && !files_.count(e.path().string())) fs::remove(e.path());
        for (const auto& [path, bytes] : files_) ok = paidPutBack(path, bytes) && ok;
        return ok;
    }
    // Slot 1 entered from the slot screen, the party at rest.
    static bool enter() {
        game_->enterSlot(1);
        if (!Global::_inited || !GameDb::isOpen()) return false;
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
        Advanture::setPause(true);
        return true;
    }

    // The reader: asked an action's index, it forks a child that enters the
    // slot and answers what the action's reading sees there.
    static void startReader() {
        int ask[2], answer[2];
        if (pipe(ask) != 0 || pipe(answer) != 0) return;
        reader_ = fork();
        if (reader_ == 0) {
            close(ask[1]);
            close(answer[0]);
            FILE* in = fdopen(ask[0], "r");
            FILE* out = fdopen(answer[1], "w");
            // Later than every run of an action: a reading never sees the
            // clock go back.
            game_->clock->setWall(shell2::GameRun::kWall + 7200000.0);
            for (std::string l = paidLine(in); !l.empty(); l = paidLine(in)) {
                int fds[2];
                if (pipe(fds) != 0) _exit(1);
                pid_t pid = fork();
                if (pid == 0) {
                    close(fds[0]);
                    FILE* w = fdopen(fds[1], "w");
                    std::string seen = "!the slot did not open again";
                    try {
                        if (enter()) seen = paidActions().at(std::stoul(l)).read().line();
                    } catch (...) {
                        seen = "!an error went through reading the slot";
                    }
                    std::fputs((seen + "\n").c_str(), w);
                    std::fflush(w);
                    _exit(0);
                }
                close(fds[1]);
                FILE* r = fdopen(fds[0], "r");
                std::string seen = paidLine(r);
                std::fclose(r);
                waitpid(pid, nullptr, 0);
                std::fputs(((seen.empty() ? "!the reading died" : seen) + "\n").c_str(), out);
                std::fflush(out);
            }
            _exit(0);
        }
        close(ask[0]);
        close(answer[1]);
        ask_ = fdopen(ask[1], "w");
        answer_ = fdopen(answer[0], "r");
    }
    static std::string readSlot(size_t action) {
        if (!ask_ || !answer_) return "!no reader";
        std::fputs((std::to_string(action) + "\n").c_str(), ask_);
        std::fflush(ask_);
        std::string l = paidLine(answer_);
        return l.empty() ? "!the reader died" : l;
    }

    struct Trial {
        std::vector<PaidSeen> shown;  // the states at the ends of frames, from before the action on
        PaidSeen reopened;
        bool killed = false;
        // A commit was made between the start of the action and the kill.
        bool committed = false;
        // Rows written from the start of the action to the end of the next
        // frame (the one whose commit carries the action), when the child
        // lived that long.
        int rows = -1;
        std::string failure;
    };

    static inline PaidChildCount child_;
    static void childSay(const std::string& s) {
        std::fputs((s + "\n").c_str(), child_.out);
        std::fflush(child_.out);
    }
    static void onRow(void*, int, const char*, const char*, long long) {
        if (!child_.counting) return;
        if (++child_.rows == child_.killAt) kill(getpid(), SIGKILL);
    }
    static int onCommit(void*) {
        if (child_.counting && !child_.committed) {
            child_.committed = true;
            childSay("#commit");
        }
        return 0;
    }

    // One kill: the action in a child killed at the point, then the slot
    // read by the reader.
    static Trial run(size_t action, const PaidKillPoint& at) {
        const PaidAction& a = paidActions()[action];
        Trial t;
        int out[2];
        if (pipe(out) != 0) return t;
        pid_t pid = fork();
        if (pid == 0) {
            close(out[0]);
            child_ = PaidChildCount{fdopen(out[1], "w")};
            try {
                if (a.setup) a.setup(*game_);
                GameDb::flushUpdate();
                PaidSeen last = a.read();
                childSay(last.line());
                const PaidHooks hooks = paidHooks();
                auto utl = GameDbInternal::inst;
                if (!hooks.update || !hooks.commit || !utl || !utl->connection) {
                    childSay("!SQLite's hooks could not be set on the save");
                    _exit(5);
                }
                hooks.update(utl->connection->handle(), &onRow, nullptr);
                hooks.commit(utl->connection->handle(), &onCommit, nullptr);
                child_.killAt = at.row;
                child_.counting = true;
                a.act(*game_);
                child_.counting = false;
                PaidSeen now = a.read();
                if (now.paid == last.paid || now.bought == last.bought) {
                    childSay("!the action did not go through: " + now.line());
                    _exit(2);
                }
                childSay(now.line());
                last = now;
                const int frames = at.row > 0 ? kLastFrame : at.frames;
                for (int i = 0; i < frames; ++i) {
                    child_.counting = true;
                    game_->frame();
                    child_.counting = false;
                    if (i == 0) childSay("#rows " + std::to_string(child_.rows));
                    now = a.read();
                    if (!(now == last)) childSay(now.line());
                    last = now;
                }
                if (at.row > 0) {
                    childSay("!the action and " + std::to_string(kLastFrame) + " frames wrote " +
                             std::to_string(child_.rows) + " rows, fewer than " + std::to_string(at.row));
                    _exit(6);
                }
            } catch (...) {
                childSay("!an error went through");
                _exit(3);
            }
            kill(getpid(), SIGKILL);
            _exit(4);
        }
        close(out[1]);
        FILE* r = fdopen(out[0], "r");
        for (std::string l = paidLine(r); !l.empty(); l = paidLine(r)) {
            if (l[0] == '!')
                t.failure = l.substr(1);
            else if (l == "#commit")
                t.committed = true;
            else if (l.rfind("#rows ", 0) == 0)
                t.rows = std::stoi(l.substr(6));
            else
                t.shown.push_back(PaidSeen::parse(l));
        }
        std::fclose(r);
        int status = 0;
        waitpid(pid, &status, 0);
        t.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (t.failure.empty() && t.killed) {
            std::string l = readSlot(action);
            if (l[0] == '!')
                t.failure = l.substr(1);
            else
                t.reopened = PaidSeen::parse(l);
        }
        if (!restore() && t.failure.empty()) t.failure = "the slot's files could not be put back";
        return t;
    }

    static inline peers::TempDir* root_ = nullptr;
    static inline std::string data_;
    static inline std::map<std::string, std::string> files_;
    static inline shell2::GameRun* game_ = nullptr;
    static inline pid_t reader_ = -1;
    static inline FILE* ask_ = nullptr;
    static inline FILE* answer_ = nullptr;
};

// Every action of the table, killed 20 times: the slot holds the payment and
// what it bought, or neither; never the one without the other. A third of
// the kills and more land before the action's commit.
TEST_F(PaidKillTest, APaymentAndWhatItBuysAreOneCommit) {
    const auto& actions = paidActions();
    // PAID_ONLY=<part of a name> runs the matching rows alone.
    const char* only = std::getenv("PAID_ONLY");
    for (size_t i = 0; i < actions.size(); ++i) {
        const PaidAction& a = actions[i];
        if (only && std::string(a.name).find(only) == std::string::npos) continue;
        SCOPED_TRACE(a.name);
        int paidAlone = 0, both = 0, neither = 0, boughtAlone = 0, beforeCommit = 0;
        int rows = -1;
        std::vector<PaidKillPoint> points{{kLastFrame, 0}};
        for (size_t k = 0; k < points.size(); ++k) {
            const PaidKillPoint at = points[k];
            SCOPED_TRACE(at.text());
            Trial t = run(i, at);
            ASSERT_TRUE(t.failure.empty()) << t.failure;
            ASSERT_TRUE(t.killed);
            ASSERT_GE(t.shown.size(), at.row > 0 ? 1u : 2u);
            if (k == 0) {
                rows = t.rows;
                ASSERT_GT(rows, 0) << "the action wrote no row up to its commit";
                for (const PaidKillPoint& p : paidKillPoints(i, rows)) points.push_back(p);
            }
            if (!t.committed) ++beforeCommit;
            const PaidSeen& before = t.shown.front();
            const bool paid = t.reopened.paid != before.paid, bought = t.reopened.bought != before.bought;
            (paid && !bought ? paidAlone : bought && !paid ? boughtAlone : paid ? both : neither)++;
            bool seen = false;
            for (const auto& s : t.shown) seen = seen || s == t.reopened;
            EXPECT_TRUE(seen) << "killed " << at.text() << ": the slot holds " << t.reopened.line()
                              << "\nthe game showed " << ::testing::PrintToString([&] {
                                     std::vector<std::string> v;
                                     for (const auto& s : t.shown) v.push_back(s.line());
                                     return v;
                                 }());
        }
        std::printf("%-40s %3d rows; killed before the commit %2d, after %2d; paid without the result %d, the "
                    "result without the payment %d, both %2d, neither %2d\n",
                    a.name, rows, beforeCommit, static_cast<int>(points.size()) - beforeCommit, paidAlone,
                    boughtAlone, both, neither);
        EXPECT_EQ(points.size(), static_cast<size_t>(kKills));
        EXPECT_EQ(paidAlone, 0);
        EXPECT_EQ(boughtAlone, 0);
        EXPECT_GE(beforeCommit * 3, kKills) << "fewer than a third of the kills came before the commit";
        EXPECT_GT(both, 0) << "no kill came after the commit";
        EXPECT_GT(neither, 0) << "no kill came before the commit";
    }
}

}  // namespace
