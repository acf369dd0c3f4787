// The one table of screen and pop-up ids, shared by the logic (which asks
// for screens through GameUi) and the screens (which register under them).
// Each id is named as the screen registry names it; `all` lists every id
// with the class that shows it, so a test can tell ids still without a
// screen from ids whose screen is built but not registered.
#pragma once

#include <array>

namespace tw {

// Ties numeric ids to their constants' names and to the classes that show them, in two separate
// tables: one for full screens, one for pop-ups. Callers use the constants, while code that must
// visit every id walks the matching `all` array. The two number ranges overlap, so an id means
// something only together with the table it came from. Everything here is constexpr, so there is
// no state and no order of calls to keep.
struct ViewIdEntry {
    // Unique within one `all` array only: 11 is VIEW_PVP_HILL_AWARD among the screens and
    // EQP_STRENGTH among the pop-ups.
    int id;
    const char* name;  // the constant's name
    const char* cls;   // the class that shows it (null: the id has none)
};

// Full screens (ViewControl), 1 to 43 without 25.
class ViewIds {
public:
    // The constants must stand above `all`, because the initializer of a static member sees only
    // names declared before it.
    static constexpr int VIEW_BASIC = 1;
    static constexpr int VIEW_INFO = 2;
    static constexpr int VIEW_PETTOTEM = 3;
    static constexpr int VIEW_CREATE_ROLE = 4;
    static constexpr int VIEW_LOGIN = 5;
    static constexpr int VIEW_STORE_PET = 6;
    static constexpr int VIEW_SHOP = 7;
    static constexpr int VIEW_JOB = 8;
    // Shown by RebirthView2, while VIEW_REBIRTH (17) is shown by RebirthView: two ids with two
    // classes, not aliases of each other.
    static constexpr int VIEW_REBIRTH_2 = 9;
    static constexpr int VIEW_SETTING = 10;
    static constexpr int VIEW_PVP_HILL_AWARD = 11;
    static constexpr int VIEW_LOGIN_2 = 12;
    static constexpr int VIEW_ADS = 13;
    static constexpr int VIEW_BAG = 14;
    static constexpr int VIEW_PETS = 15;
    static constexpr int VIEW_SKILL = 16;
    static constexpr int VIEW_REBIRTH = 17;
    static constexpr int VIEW_PET_SKILL = 18;
    static constexpr int VIEW_PRO_SKILL = 19;
    static constexpr int VIEW_PVP_HILL = 20;
    static constexpr int VIEW_PETFORGE = 21;
    static constexpr int VIEW_MAP = 22;
    static constexpr int VIEW_FIGHT = 23;
    // The last id before the gap: 25 is unused, so the next screen is 26. A loop that counts from
    // 1 to 43 has to allow for an id without a row.
    static constexpr int VIEW_DONATE = 24;
    static constexpr int VIEW_STORE_EQUIP = 26;
    static constexpr int VIEW_PET_RIDER = 27;
    static constexpr int VIEW_PET_TALENT = 28;
    static constexpr int VIEW_PET_EGG = 29;
    static constexpr int VIEW_SUIT_DES = 30;
    static constexpr int VIEW_TASK = 31;
    static constexpr int VIEW_SKILL_DES = 32;
    static constexpr int VIEW_PRO_TALENT = 33;
    static constexpr int VIEW_PLAYER_FACE = 34;
    static constexpr int VIEW_SHELL_BANK = 35;
    static constexpr int VIEW_TOWN = 36;
    static constexpr int VIEW_TOWN_ITEM = 37;
    static constexpr int VIEW_TOWN_PET = 38;
    static constexpr int VIEW_TOWN_TASK = 39;
    static constexpr int VIEW_EQUIP_TOTEM = 40;
    static constexpr int VIEW_POI_TOTEM03 = 41;
    static constexpr int VIEW_POI_TOTEM03FORGE = 42;
    // The highest screen id. A new screen needs three edits that belong together: a constant, a
    // row in `all` and a larger array size.
    static constexpr int VIEW_POI_TOTEM03_NPCSHOP = 43;

    // Rows stand in id order, but the gap at 25 shifts them: VIEW_DONATE (24) is at index 23 and
    // VIEW_STORE_EQUIP (26) at index 24. Look a row up by its id field, not by arithmetic on the
    // index. The size is written by hand: 43 ids less the gap make 42. One row too many fails to
    // compile, but a missing row compiles and leaves a last entry with id 0 and null strings.
    // Class names can't be derived from the constants either: VIEW_SHOP is GoldShopView and
    // VIEW_DONATE is RShopView.
    static constexpr std::array<ViewIdEntry, 42> all = {{
        {VIEW_BASIC, "VIEW_BASIC", "BasicView"},
        {VIEW_INFO, "VIEW_INFO", "InfoView"},
        {VIEW_PETTOTEM, "VIEW_PETTOTEM", "PetTotemView"},
        {VIEW_CREATE_ROLE, "VIEW_CREATE_ROLE", "CreateRoleView"},
        {VIEW_LOGIN, "VIEW_LOGIN", "LoginView"},
        {VIEW_STORE_PET, "VIEW_STORE_PET", "StorePetView"},
        {VIEW_SHOP, "VIEW_SHOP", "GoldShopView"},
        {VIEW_JOB, "VIEW_JOB", "JobView"},
        {VIEW_REBIRTH_2, "VIEW_REBIRTH_2", "RebirthView2"},
        {VIEW_SETTING, "VIEW_SETTING", "SettingView"},
        {VIEW_PVP_HILL_AWARD, "VIEW_PVP_HILL_AWARD", "PvpHillAwardView"},
        {VIEW_LOGIN_2, "VIEW_LOGIN_2", "Login2View"},
        {VIEW_ADS, "VIEW_ADS", "AdsViews"},
        {VIEW_BAG, "VIEW_BAG", "BagAllView"},
        {VIEW_PETS, "VIEW_PETS", "PetsBagView"},
        {VIEW_SKILL, "VIEW_SKILL", "SkillView"},
        {VIEW_REBIRTH, "VIEW_REBIRTH", "RebirthView"},
        {VIEW_PET_SKILL, "VIEW_PET_SKILL", "PetSkillView"},
        {VIEW_PRO_SKILL, "VIEW_PRO_SKILL", "ProfessionView"},
        {VIEW_PVP_HILL, "VIEW_PVP_HILL", "PvpHillView"},
        {VIEW_PETFORGE, "VIEW_PETFORGE", "PetForgeView"},
        {VIEW_MAP, "VIEW_MAP", "MapView"},
        {VIEW_FIGHT, "VIEW_FIGHT", "FightView"},
        {VIEW_DONATE, "VIEW_DONATE", "RShopView"},
        {VIEW_STORE_EQUIP, "VIEW_STORE_EQUIP", "StoreEquipView"},
        {VIEW_PET_RIDER, "VIEW_PET_RIDER", "PetRiderView"},
        {VIEW_PET_TALENT, "VIEW_PET_TALENT", "PetTalentView"},
        {VIEW_PET_EGG, "VIEW_PET_EGG", "PetEggStartView"},
        {VIEW_SUIT_DES, "VIEW_SUIT_DES", "SuitDesView"},
        {VIEW_TASK, "VIEW_TASK", "DailyTaskView"},
        {VIEW_SKILL_DES, "VIEW_SKILL_DES", "SkillDesView"},
        {VIEW_PRO_TALENT, "VIEW_PRO_TALENT", "ProTalentView"},
        {VIEW_PLAYER_FACE, "VIEW_PLAYER_FACE", "PlayerFaceView"},
        {VIEW_SHELL_BANK, "VIEW_SHELL_BANK", "ShellBankView"},
        {VIEW_TOWN, "VIEW_TOWN", "TownView"},
        {VIEW_TOWN_ITEM, "VIEW_TOWN_ITEM", "TownShopItemView"},
        {VIEW_TOWN_PET, "VIEW_TOWN_PET", "TownShopPetView"},
        {VIEW_TOWN_TASK, "VIEW_TOWN_TASK", "TownTaskView"},
        {VIEW_EQUIP_TOTEM, "VIEW_EQUIP_TOTEM", "EquipTotemView"},
        {VIEW_POI_TOTEM03, "VIEW_POI_TOTEM03", "MapTotem03View"},
        {VIEW_POI_TOTEM03FORGE, "VIEW_POI_TOTEM03FORGE", "MapTot03ForgeView"},
        {VIEW_POI_TOTEM03_NPCSHOP, "VIEW_POI_TOTEM03_NPCSHOP", "MapTotem03NPCView"},
    }};
};

// Pop-ups (PopViewControll), 11 to 42 without 25; BLESS_STONE has no class.
class PopIds {
public:
    // Pop-up numbers start at 11 and run through values that ViewIds uses too, so passing one
    // where a screen id is expected compiles and names a different view.
    static constexpr int EQP_STRENGTH = 11;
    static constexpr int PET_NAME = 12;
    static constexpr int PET_SELECT = 13;
    static constexpr int MAP_SELECT = 14;
    static constexpr int EQP_FORGE = 15;
    static constexpr int MAT_SELECT = 16;
    static constexpr int ROLE_EQUIP_DETAIL = 17;
    // Despite the VIEW_ prefix, this and the next constant are pop-ups. In ViewIds the number 18
    // is VIEW_PET_SKILL and 19 is VIEW_PRO_SKILL.
    static constexpr int VIEW_OTHER = 18;
    static constexpr int VIEW_FIGHT_REPORT = 19;
    static constexpr int PLAYER_NAME = 20;
    static constexpr int MAP_TIP2 = 21;
    static constexpr int EGG_SELECT = 22;
    static constexpr int PET_ADV = 23;
    static constexpr int EQP_DOWN = 24;
    static constexpr int EQP_SKILL_REBIRTH = 26;
    static constexpr int PET_REBIRTH = 27;
    static constexpr int PET_TALENT_POOL = 28;
    static constexpr int PET_TRAIN_TIP = 29;
    static constexpr int EQP_SELECT = 30;
    static constexpr int PLAYER_LVMAX = 31;
    static constexpr int TOWN_TOTEM = 32;
    static constexpr int NPC_SHOP = 33;
    static constexpr int RING_TOTEM = 34;
    static constexpr int BALL_TOTEM = 35;
    // Its row below has a null class, so code that walks `all` must test cls before it reads it as
    // a string.
    static constexpr int BLESS_STONE = 36;
    static constexpr int MSG_LIST = 37;
    static constexpr int NPC_ESKILL = 38;
    static constexpr int EGG_FORGE = 39;
    static constexpr int SEAL_WISH = 40;
    static constexpr int NMAN_TASK = 41;
    static constexpr int BALL_WISH = 42;

    // Ids 11 to 42 are 32 numbers, less the unused 25, which gives 31 rows. Up to EQP_DOWN (24)
    // the index is the id minus 11; from EQP_SKILL_REBIRTH (26) on it is the id minus 12, so
    // BALL_WISH (42) is the last row at index 30.
    static constexpr std::array<ViewIdEntry, 31> all = {{
        {EQP_STRENGTH, "EQP_STRENGTH", "EqpStrengthView"},
        {PET_NAME, "PET_NAME", "PetNameView"},
        {PET_SELECT, "PET_SELECT", "PetSelectView"},
        {MAP_SELECT, "MAP_SELECT", "MapSelectView"},
        {EQP_FORGE, "EQP_FORGE", "EqpForgeView"},
        {MAT_SELECT, "MAT_SELECT", "MaterialSelectView"},
        {ROLE_EQUIP_DETAIL, "ROLE_EQUIP_DETAIL", "RoleEquipDetailView"},
        {VIEW_OTHER, "VIEW_OTHER", "OtherView"},
        {VIEW_FIGHT_REPORT, "VIEW_FIGHT_REPORT", "FightReportView"},
        {PLAYER_NAME, "PLAYER_NAME", "PlayerNameView"},
        {MAP_TIP2, "MAP_TIP2", "MapTip2View"},
        {EGG_SELECT, "EGG_SELECT", "PetEggSelectView"},
        {PET_ADV, "PET_ADV", "PetAdvantureView"},
        {EQP_DOWN, "EQP_DOWN", "EqpSkillDownView"},
        {EQP_SKILL_REBIRTH, "EQP_SKILL_REBIRTH", "EqpSRebirthView"},
        {PET_REBIRTH, "PET_REBIRTH", "PetRebirthView"},
        {PET_TALENT_POOL, "PET_TALENT_POOL", "PetTalentPoolView"},
        {PET_TRAIN_TIP, "PET_TRAIN_TIP", "PetTrainTipView"},
        {EQP_SELECT, "EQP_SELECT", "EquipSelectView"},
        {PLAYER_LVMAX, "PLAYER_LVMAX", "PlayerLvlMaxView"},
        {TOWN_TOTEM, "TOWN_TOTEM", "TownTotemDetailView"},
        {NPC_SHOP, "NPC_SHOP", "NpcShopView"},
        {RING_TOTEM, "RING_TOTEM", "RingTotemDetailView"},
        {BALL_TOTEM, "BALL_TOTEM", "BallTotemDetailView"},
        {BLESS_STONE, "BLESS_STONE", nullptr},
        {MSG_LIST, "MSG_LIST", "MsgListView"},
        {NPC_ESKILL, "NPC_ESKILL", "NpcEqpSkillView"},
        {EGG_FORGE, "EGG_FORGE", "EggForgeView"},
        {SEAL_WISH, "SEAL_WISH", "SealWishView"},
        {NMAN_TASK, "NMAN_TASK", "NManView"},
        {BALL_WISH, "BALL_WISH", "BallWishView"},
    }};
};

}  // namespace tw
