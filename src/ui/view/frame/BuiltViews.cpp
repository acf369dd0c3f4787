// The screens and pop-ups of the build: each name is a class that registers
// itself with TW_SCREEN or TW_POPUP in its own .cpp. Adding a screen adds
// its name here.
#include "ui/view/frame/ViewRegistry.h"

// The list takes a macro X and applies it to each name, so the declarations and the calls below
// are made from the same names and cannot drift apart. Every line but the last needs its trailing
// backslash, and a // comment on an entry would swallow the entries after it, since lines are
// joined before comments are removed.
#define TW_BUILT_SCREENS(X) \
    X(BasicView)            \
    X(LoginView)            \
    X(Login2View)           \
    X(AdsViews)             \
    X(BagAllView)           \
    X(FightView)            \
    X(SkillDesView)         \
    X(MapView)              \
    X(DailyTaskView)        \
    X(InfoView)             \
    X(CreateRoleView)       \
    X(JobView)              \
    X(RebirthView)          \
    X(RebirthView2)         \
    X(ProfessionView)       \
    X(ProTalentView)        \
    X(PlayerFaceView)       \
    X(GoldShopView)         \
    X(ShellBankView)        \
    X(RShopView)            \
    X(SettingView)          \
    X(PetsBagView)          \
    X(PetTalentView)        \
    X(PetSkillView)         \
    X(PetForgeView)         \
    X(StorePetView)         \
    X(PvpHillView)          \
    X(PvpHillAwardView)     \
    X(SuitDesView)          \
    X(SkillView)            \
    X(StoreEquipView)       \
    X(EquipTotemView)       \
    X(MapTotem03View)       \
    X(MapTotem03NPCView)    \
    X(MapTot03ForgeView)       \
    X(TownView)             \
    X(TownTaskView)         \
    X(TownShopItemView)     \
    X(TownShopPetView)       \
    X(PetRiderView)       \
    X(PetTotemView)         \
    X(PetEggStartView)

// Kept apart from the screens because the registration functions carry another prefix: a name
// moved to the other list would call a different function, and the link fails if that one is
// defined nowhere.
#define TW_BUILT_POPUPS(X) \
    X(FightReportView)     \
    X(PlayerNameView)      \
    X(MsgListView)         \
    X(MapSelectView)       \
    X(MapTip2View)         \
    X(RoleEquipDetailView) \
    X(EquipSelectView)     \
    X(NManView)            \
    X(NpcShopView)         \
    X(NpcEqpSkillView)     \
    X(BallTotemDetailView) \
    X(RingTotemDetailView) \
    X(TownTotemDetailView) \
    X(BallWishView)        \
    X(SealWishView)        \
    X(OtherView)           \
    X(PlayerLvlMaxView)    \
    X(PetTrainTipView)     \
    X(PetSelectView)       \
    X(PetEggSelectView)    \
    X(EggForgeView)        \
    X(PetNameView)         \
    X(PetTalentPoolView)   \
    X(PetRebirthView)      \
    X(EqpStrengthView)     \
    X(EqpForgeView)        \
    X(MaterialSelectView)  \
    X(EqpSkillDownView)    \
    X(EqpSRebirthView)     \
    X(PetAdvantureView)

namespace tw {

// The ## pastes the name on, so MapView yields a declaration of twRegisterScreen_MapView.
#define TW_DECLARE_SCREEN(Cls) void twRegisterScreen_##Cls();
#define TW_DECLARE_POPUP(Cls) void twRegisterPopup_##Cls();
// Expanded inside namespace tw, so the functions must be defined there too.
TW_BUILT_SCREENS(TW_DECLARE_SCREEN)
TW_BUILT_POPUPS(TW_DECLARE_POPUP)

#define TW_CALL_SCREEN(Cls) twRegisterScreen_##Cls();
#define TW_CALL_POPUP(Cls) twRegisterPopup_##Cls();

void registerBuiltScreens() { TW_BUILT_SCREENS(TW_CALL_SCREEN) }

// The explicit calls run in list order, FightReportView first, and refer to each function by name,
// so the linker brings in its object file even from a static library.
void registerBuiltPopups() { TW_BUILT_POPUPS(TW_CALL_POPUP) }

}  // namespace tw

#undef TW_CALL_POPUP
#undef TW_CALL_SCREEN
#undef TW_DECLARE_POPUP
#undef TW_DECLARE_SCREEN
#undef TW_BUILT_POPUPS
#undef TW_BUILT_SCREENS
