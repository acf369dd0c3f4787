// Every row within reach: one table over every list and scroll area of every
// layout. Each entry fills its screen's model with more rows than the list
// shows and opens the screen the way the game does; the check then brings
// the last row into view as a player would (the wheel, a finger drag, and
// the screen's next-row button where it has one), finds the row's text in
// the stage dump inside the list's window, and taps the row to see that the
// screen acts on that row's item. Lists built without a scroll bar show
// instead that their model never holds more rows than they show. Scroll
// areas (a strip, a box of buttons, a message, text areas) and the combo
// boxes' lists are checked the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "GameRun.h"
#include "ui/BagGameTest.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Clip.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/components/Image.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CItem.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/items/Material.h"
#include "mod/player/Bag.h"
#include "mod/store/StoreEquip.h"
#include "rt/display/StageInspect.h"
#include "rt/io/Json.h"
#include "ui/SUIHelp.h"
#include "ui/SubViewStack.h"
#include "ui/view/bag/BagAllView.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/bag/BagEquipView.h"
#include "ui/view/bag/BagMatView.h"
#include "ui/view/bag/EqpSRebirthView.h"
#include "ui/view/bag/EqpTipView.h"
#include "ui/view/bag/EquipSelectView.h"
#include "ui/view/bag/MaterialPopView.h"
#include "ui/view/bag/MaterialSelectView.h"
#include "ui/view/frame/MsgListView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/bag/StoreEquipView.h"
#include "ui/view/bag/SuitDesView.h"
#include "ui/view/frame/ViewControl.h"
#include "kit/core/components/ComboBox.h"
#include "kit/core/components/TextArea.h"
#include "kit/core/managers/DialogManager.h"
#include "game/ui/maps/mA1UI.h"
#include "mod/advanture/pvp/PvpHillAward.h"
#include "mod/advanture/pvp/PvpHillLogc.h"
#include "mod/buffs/ExtBuffsData.h"
#include "mod/buffs/ExtBuffsLogic.h"
#include "mod/attr/AttrCenter.h"
#include "mod/conf/CPetTalent.h"
#include "mod/conf/CProfession.h"
#include "rt/display/TextField.h"
#include "ui/view/totems/PetTotemDetailView.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CPetTotem.h"
#include "mod/mapTotem/MapTotem03.h"
#include "mod/mapnpc/MapNpcSealWish.h"
#include "mod/conf/CPetRiderTrainer.h"
#include "mod/pet/PetRiderTrain.h"
#include "mod/rebirth/SealBlack.h"
#include "mod/rebirth/VSealTask.h"
#include "mod/base/BaseProfession.h"
#include "mod/conf/CProTalent.h"
#include "mod/talent/ProTalentCtl.h"
#include "mod/talent/VProTalent.h"
#include "game/ui/EggStartUI.h"
#include "game/ui/LandStoneExpUI.h"
#include "game/ui/PetRiderUI.h"
#include "game/ui/ProSkillUI.h"
#include "game/ui/ProTalentUI.h"
#include "game/ui/RShopUI.h"
#include "game/ui/SealWishUI.h"
#include "mod/conf/CPlayerFace.h"
#include "mod/conf/CSkill.h"
#include "mod/conf/CTask.h"
#include "mod/conf/CTown.h"
#include "mod/ddata/ServerData.h"
#include "mod/base/VShopItem.h"
#include "mod/facehouse/PlayerFace.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/mapTotem/MapTotem03Forge.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/PetTotem.h"
#include "mod/pet/VPetEgg.h"
#include "mod/petskill/PetsSkill.h"
#include "mod/player/PetsBag.h"
#include "mod/player/PlayerProfession.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/rshop/RShopLogic.h"
#include "mod/shop/NpcShop.h"
#include "mod/shop/ShellBank.h"
#include "db/CDbExt.h"
#include "db/GameDbSysObj.h"
#include "rt/core/Random.h"
#include "mod/store/StorePet.h"
#include "mod/task/TaskLogic.h"
#include "mod/task/TaskNMan.h"
#include "mod/task/VTask.h"
#include "mod/town/Town.h"
#include "mod/town/VTown.h"
#include "db/GameDb.h"
#include "db/XGameDbTown.h"
#include "ui/view/frame/BasicView.h"
#include "ui/view/frame/BigMsgView.h"
#include "ui/view/tasks/DailyTaskView.h"
#include "ui/view/frame/DiaView.h"
#include "ui/view/bag/EqpStrengthView.h"
#include "ui/view/frame/FightView.h"
#include "ui/view/character/InfoView.h"
#include "ui/view/totems/MapTotem03NPCView.h"
#include "ui/view/map/MapView.h"
#include "ui/view/tasks/NManView.h"
#include "ui/view/map/NpcShopView.h"
#include "ui/view/pets/PetEggSelectView.h"
#include "ui/view/pets/PetSelectView.h"
#include "ui/view/pets/PetSkillView.h"
#include "ui/view/pets/PetTalentView.h"
#include "ui/view/pets/PetTipView.h"
#include "ui/view/totems/PetTotemView.h"
#include "ui/view/pets/PetRiderView.h"
#include "ui/view/pets/PetsBagView.h"
#include "ui/view/character/PlayerFaceView.h"
#include "ui/view/frame/PopBtnView.h"
#include "ui/view/character/ProSkillView.h"
#include "ui/view/character/ProTalentView.h"
#include "ui/view/character/ProfessionView.h"
#include "ui/view/challenges/PvpHillAwardView.h"
#include "ui/view/challenges/PvpHillView.h"
#include "ui/view/shops/RShopDetailView.h"
#include "ui/view/shops/RShopView.h"
#include "ui/view/character/RoleBuffView.h"
#include "ui/view/frame/SettingView.h"
#include "ui/view/character/SkillDesView.h"
#include "ui/view/character/SkillTipView.h"
#include "ui/view/pets/StorePetView.h"
#include "ui/view/town/TownShopItemView.h"
#include "ui/view/town/TownShopPetView.h"
#include "ui/view/town/TownTaskView.h"
#include "utl/StageClickUtl.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

// The text a label shows for an HTML text (tags dropped, the five escapes
// read back).
std::string plain(const std::string& html) {
    std::string out;
    for (size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            // A tag without its closing bracket ends the text, so "ab<c" gives "ab".
            size_t end = html.find('>', i);
            if (end == std::string::npos) break;
            // Line breaks are the one kind of tag that leaves something behind, as the label shows
            // them as new lines. The others vanish, whatever their attributes.
            if (html.compare(i, 4, "<br>") == 0 || html.compare(i, 5, "<br/>") == 0) out += '\n';
            // Stops on the closing bracket; the loop's own increment then steps past it.
            i = end;
            continue;
        }
        if (html[i] == '&') {
            // An ampersand that starts none of these five escapes is copied as it stands, so "a&b"
            // stays "a&b".
            static const std::pair<const char*, char> kEsc[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool done = false;
            for (const auto& [e, c] : kEsc)
                if (html.compare(i, std::char_traits<char>::length(e), e) == 0) {
                    out += c;
                    // One less than the length, because the loop adds one more. For "&lt;" at
                    // position 0, i becomes 3 and the next round starts at 4.
                    i += std::char_traits<char>::length(e) - 1;
                    done = true;
                    break;
                }
            // Without this the ampersand's position would fall through to the plain copy and add a
            // second character after the decoded one.
            if (done) continue;
        }
        out += html[i];
    }
    return out;
}

// What one screen shows once its model holds more rows than fit.
struct Reach {
    // A list: its content box is the window its rows show in.
    std::shared_ptr<List> list = nullptr;
    // The last row's text as the stage dump shows it (inside the row).
    std::string last = "";
    // The child of the last row's cell a player taps ("" for the cell
    // itself; a scroll area's row is tapped itself).
    std::string tap = "";
    // The screen's next-row button, if it has one.
    std::shared_ptr<rt::DisplayObject> next = nullptr;
    // Checks, after the tap, that the screen acted on the last row's item
    // (none: the rows are text, nothing to act on).
    std::function<void()> acted = nullptr;
    // A scroll area instead of a list: the bar, the box whose scroll
    // rectangle is the window (or the window itself on the stage), and the
    // last row.
    std::shared_ptr<ScrollBar> bar = nullptr;
    // For a scroll area this object's on-stage bounds are the window, unless `area` is set.
    std::shared_ptr<rt::DisplayObject> window = nullptr;
    // Overrides the bounds of `window` where these are not what the player sees, as with the map
    // strip. windowOf looks here first, even before a list.
    std::optional<rt::Rectangle> area = std::nullopt;
    // Needed whenever `list` is null: the table test refuses an entry that has neither a list nor
    // both a bar and a row.
    std::shared_ptr<rt::DisplayObject> row = nullptr;
    // The row is a text taller than the window: its end shows (a text
    // area scrolls inside its field: `end` tells).
    bool text = false;
    // When set, it replaces the geometry check in placed() altogether. A text area's outer box
    // does not move while its text scrolls, so its bounds could not tell.
    std::function<bool()> end = nullptr;
};

// Declared ahead because the table's functions take the fixture, while the fixture is defined
// after the table's entry type.
class ListReachTest;

// One row of the table. Layout and screen joined by an underscore become the test's name, so the
// pair must be unique and use only letters, digits and underscores.
struct Screen {
    // The layout and the screen built on it.
    std::string layout;
    std::string screen;
    // Fills the model, opens the screen, tells what it shows.
    std::function<Reach(ListReachTest&)> open;
};

// The fixture drives the real stage with wheel, mouse and buttons and reads the result back from
// bounds and the stage dump. The members named below are made public because the table's lambdas
// and the free helpers are not members of the class.
class ListReachTest : public tw::test::BagGameTest {
public:
    using BagGameTest::game;
    using BagGameTest::home;
    using BagGameTest::piece;
    using BagGameTest::shot;
    using BagGameTest::reenterSlot;

    void SetUp() override {
        // The base set-up comes first, so whatever it draws cannot shift the sequence that starts
        // from the seed.
        BagGameTest::SetUp();
        // The draws of the shops and the tasks repeat from run to run.
        rt::seedRandom(5);
    }
    void step(int n = 1) { game->frames(n); }

    // The on-stage rectangle of an object.
    rt::Rectangle rect(const rt::DisplayObject& o) const { return o.getBounds(game->stage.get()); }
    // One pixel of slack on each side absorbs rounding. With a window from 100 to 300, a row
    // ending at 301 still counts as inside and one ending at 302 does not.
    static bool inside(const rt::Rectangle& in, const rt::Rectangle& out) {
        return in.x >= out.x - 1 && in.y >= out.y - 1 && in.x + in.width <= out.x + out.width + 1 &&
               in.y + in.height <= out.y + out.height + 1;
    }

    // The axis decides where point() puts the pointer, and with it the direction of a drag.
    // Without a list the bar must be set.
    bool vertical(const Reach& r) const {
        return r.list ? r.list->isVerticalLayout() : r.bar->direction() == ScrollBar::VERTICAL;
    }
    // What the player sees of the rows.
    rt::Rectangle windowOf(const Reach& r) const {
        // An explicit area wins, then the list's content box, then the window object. The list
        // itself is not used, as its bounds may take in more than the rows.
        if (r.area) return *r.area;
        return rect(r.list ? *r.list->content() : *r.window);
    }
    // The object showing the last row: a list's cell bound to the last
    // record (none while that record has no cell), or the area's row.
    std::shared_ptr<rt::DisplayObject> lastRow(const Reach& r) const {
        if (!r.list) return r.row;
        // Cells are reused while scrolling, so the last record's cell is found from the first
        // shown index. With 25 records shown from 19 the position is 5; shown from 0 it is 24,
        // past the cells, and the result is null.
        const int pos = r.list->length() - 1 - r.list->startIndex();
        const auto& cells = r.list->cells();
        if (pos < 0 || pos >= static_cast<int>(cells.size())) return nullptr;
        return cells[static_cast<size_t>(pos)];
    }
    // Where the last row lies, from the geometry alone.
    bool placed(const Reach& r) const {
        // Text areas answer through their own end test, and nothing below applies to them.
        if (r.end) return r.end();
        auto row = lastRow(r);
        // A list may keep a cell it has hidden, so having a cell is not enough.
        if (!row || !row->visible()) return false;
        auto b = rect(*row), w = windowOf(r);
        if (!r.text) return inside(b, w);
        // A text taller than its window can never lie inside it. Its bottom edge must have come up
        // to the window's bottom, and its left edge must not lie left of the window.
        return b.y + b.height <= w.y + w.height + 1 && b.x >= w.x - 1;
    }
    // Whether the stage dump shows the last row's text within the row, and
    // the row within the window.
    bool lastInView(const Reach& r) {
        // A frame passes first, so that bounds and dump are read after the last input has been
        // worked off.
        step();
        // Also guards the next line: for a list, placed() is true only if the last record has a
        // cell, so lastRow() is not null there.
        if (!placed(r)) return false;
        const rt::Rectangle box = rect(*lastRow(r));
        rt::json::Limits deep;
        // The dump nests a child list inside each object, so its JSON is several levels deeper
        // than the display tree. The parser's limit is raised to suit.
        deep.maxDepth = 4096;
        rt::Value root = rt::json::parse(rt::dumpDisplayList(*game->stage), deep);
        bool found = false;
        // A std::function and not a plain lambda, because it calls itself for the children.
        std::function<void(const rt::Value&)> walk = [&](const rt::Value& o) {
            const rt::Rectangle at{o["x"].toNumber(), o["y"].toNumber(), o["width"].toNumber(), o["height"].toNumber()};
            // Containers without text fall through on purpose: their children still have to be
            // walked below.
            if (!o.has("text")) {
            } else if (r.text) {
                // The wanted line is one part of a longer text, so it is searched for and not
                // compared. Its position was settled by placed().
                found = found || o["text"].toString().find(r.last) != std::string::npos;
            } else if (o["text"].toString() == r.last && inside(at, box)) {
                // The text must match exactly and lie within the last row. Cards that all carry
                // the same caption are told apart by this second condition.
                found = true;
            }
            const rt::Value& children = o["children"];
            for (size_t i = 0; i < children.length(); ++i) walk(children[i]);
        };
        walk(root);
        return found;
    }

    // Gives the bar's value and range and the list's first row for a failure message. A list
    // without a bar adds just its row figures.
    std::string barText(const Reach& r) {
        std::string out;
        if (auto* bar = barOf(r))
            out += " bar " + std::to_string(bar->value()) + " of " + std::to_string(bar->min()) + ".." +
                   std::to_string(bar->max()) + (bar->visible() ? "" : " hidden");
        if (r.list) out += " rows " + std::to_string(r.list->length()) + " from " + std::to_string(r.list->startIndex());
        return out;
    }
    // What the dump shows inside the last row (for the failure messages).
    std::string rowTexts(const Reach& r) {
        // Called from the streamed messages, which gtest evaluates on failure only, so the second
        // dump costs nothing in a passing run. It steps no frame and shows the state that failed.
        auto row = lastRow(r);
        if (!row) return "(no row for the last record)" + barText(r);
        // For a text the geometry says little, so the message tells what was wanted and whether
        // the end was reached.
        if (r.text) return "(a text, wanted [" + r.last + "]" + (r.end && r.end() ? ", at its end)" : ")") + barText(r);
        const rt::Rectangle box = rect(*row);
        rt::json::Limits deep;
        deep.maxDepth = 4096;
        rt::Value root = rt::json::parse(rt::dumpDisplayList(*game->stage), deep);
        std::string out = "window " + std::to_string(windowOf(r).y) + ".." +
                          std::to_string(windowOf(r).y + windowOf(r).height) + ", row " + std::to_string(box.y) +
                          ".." + std::to_string(box.y + box.height) + ":";
        std::function<void(const rt::Value&)> walk = [&](const rt::Value& o) {
            const rt::Rectangle at{o["x"].toNumber(), o["y"].toNumber(), o["width"].toNumber(), o["height"].toNumber()};
            // Cut at 200 bytes so that one long text does not drown the message.
            if (o.has("text") && (r.text || inside(at, box))) out += " [" + o["text"].toString().substr(0, 200) + "]";
            const rt::Value& children = o["children"];
            for (size_t i = 0; i < children.length(); ++i) walk(children[i]);
        };
        walk(root);
        return out + " (wanted [" + r.last + "])" + barText(r);
    }

    // A point inside the window, `f` of the way along the scroll axis, a
    // fifth across (the cells' buttons stand at their right).
    std::pair<double, double> point(const Reach& r, double f) {
        // For a vertical window at (20, 100) of 500 by 400, f = 0.5 gives (120, 300). A horizontal
        // one swaps the roles of the two axes.
        auto w = windowOf(r);
        if (vertical(r)) return {w.x + w.width * 0.2, w.y + w.height * f};
        return {w.x + w.width * f, w.y + w.height * 0.2};
    }
    // The pointer is borrowed from the list or the entry, which must outlive its use. It is null
    // for a list built without a bar.
    ScrollBar* barOf(const Reach& r) const { return r.list ? r.list->scrollBar().get() : r.bar.get(); }
    // Puts the view back to its start between the ways of scrolling, so each has to travel the
    // whole distance itself. The two frames let the rows follow the bar.
    void toTop(const Reach& r) {
        if (auto* bar = barOf(r)) bar->setValue(bar->min());
        step(2);
    }
    // Wheel notches towards the end until the last row shows.
    bool byWheel(const Reach& r) {
        auto [x, y] = point(r, 0.5);
        // The loop asks the cheap geometry check only; the full dump is parsed once, after it. The
        // limit of 400 notches ends the test when the wheel does nothing.
        for (int i = 0; i < 400 && !placed(r); ++i) {
            // A negative delta scrolls towards the end. The pointer stays at the middle of the
            // window, so a wheel event that misses the list shows up as a failure.
            game->stage->mouseWheel(x, y, -3);
            step();
        }
        return lastInView(r);
    }
    // Finger drags from the far end of the window to its near end, each let
    // coast out, until the last row shows.
    bool byDrag(const Reach& r) {
        // Forty drags at most. Start and end are worked out again for each, from the window's
        // current bounds.
        for (int i = 0; i < 40 && !placed(r); ++i) {
            auto [x0, y0] = point(r, 0.9);
            auto [x1, y1] = point(r, 0.1);
            game->stage->mouseMove(x0, y0);
            game->stage->mouseDown(x0, y0);
            step();
            // The finger moves in eight steps, one per frame, so the list sees a movement and not
            // a jump. In a window 400 high it covers 320 pixels, 40 per frame.
            for (int k = 1; k <= 8; ++k) {
                game->stage->mouseMove(x0 + (x1 - x0) * k / 8, y0 + (y1 - y0) * k / 8);
                step();
            }
            game->stage->mouseUp(x1, y1);
            // The list goes on moving after the release. Waiting 80 frames makes the next check,
            // and the next press, find it further along or at rest.
            step(80);
        }
        return lastInView(r);
    }
    // The next-row button pressed until the last row is the selected one.
    bool byNext(const Reach& r) {
        // Needs a list and a next button. As many presses as rows are enough even when nothing is
        // selected yet: with 25 rows, from -1 to 24. The selection ends the loop, and the view
        // must have followed it.
        const int n = r.list->length();
        for (int i = 0; i < n && r.list->selectedIndex() != n - 1; ++i) tapAt(*r.next);
        return lastInView(r);
    }
    // Taps through the stage and not by an event on the object, so anything lying over its middle
    // would take the tap instead. Press and release fall in the same frame, which is then stepped.
    void tapAt(const rt::DisplayObject& o) {
        auto b = rect(o);
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        game->stage->mouseMove(x, y);
        game->stage->mouseDown(x, y);
        game->stage->mouseUp(x, y);
        step();
    }
    // The last row's selection frame shows "selected".
    bool lastHighlighted(const Reach& r) {
        // Any missing link gives false: no cell for the last record, a cell that is no Box, or no
        // clip named "selectBox" in it.
        auto cell = std::dynamic_pointer_cast<Box>(lastRow(r));
        auto box = cell ? std::dynamic_pointer_cast<Clip>(cell->getChildByName("selectBox")) : nullptr;
        return box && box->visible() && box->frame() == 1;
    }

    // ---- the screens ------------------------------------------------------------------------------------------------

    std::shared_ptr<BagAllView> openBag() {
        // Goes the player's way, by the bag button of the home screen. The result is null if
        // another kind of screen came up, so callers read it straight after.
        home->bag->dispatchEvent("click");
        step();
        return std::dynamic_pointer_cast<BagAllView>(ViewControl::current());
    }
};

// Finds an open pop-up in the registry's cache. One that is cached but closed gives null, so a
// stale instance from an earlier opening is not mistaken for an open one.
template <class T>
std::shared_ptr<T> popUp(int id) {
    auto v = std::dynamic_pointer_cast<T>(PopViewControll::cached(id));
    return v && v->stage() ? v : nullptr;
}
// The current screen as the wanted class, or null if the switch led elsewhere.
template <class T>
std::shared_ptr<T> screen() {
    return std::dynamic_pointer_cast<T>(ViewControl::current());
}
// Pieces of grades 1 to n in the bag, in that order.
std::vector<std::shared_ptr<Equip>> pieces(int n, int32_t skill = 0, int32_t skillLvl = 0) {
    std::vector<std::shared_ptr<Equip>> out;
    // The first argument runs from 0 to 7 and starts over, while the grade keeps rising. Piece 25
    // gets 25 % 8 = 1 and grade 25, so the grade alone tells the pieces apart.
    for (int i = 1; i <= n; ++i) out.push_back(ListReachTest::piece(i % 8, i, 2, skill, skillLvl));
    return out;
}
// Rows are compared with the stage dump, which holds text without tags, so the HTML name is
// stripped the same way.
std::string nameOf(const std::shared_ptr<Equip>& e) { return plain(e->full_name()); }
// The text of the alert queued last, or an empty string, so that a missing question fails a
// comparison instead of reading from an empty queue.
std::string lastAlert() { return AlertView::queue.empty() ? std::string() : AlertView::queue.back().text; }


// A pet of the bag, named so that its row is known by its text.
std::shared_ptr<Pet> namedPet(const std::string& name, int32_t mid = 3, int32_t color = 2) {
    auto p = std::make_shared<Pet>(mid, color);
    p->init();
    p->initGrowth();
    PetsBag::addPet(p, true, true);
    // The name is assigned directly to the field, so flushName has to follow for the shown name to
    // take it up.
    p->nnickname = name;
    p->flushName();
    return p;
}
// The numbers make the names unique, so the text of the last row cannot be found in another one.
std::vector<std::shared_ptr<Pet>> namedPets(int n) {
    std::vector<std::shared_ptr<Pet>> out;
    for (int i = 1; i <= n; ++i) out.push_back(namedPet("宠物" + std::to_string(i)));
    return out;
}
// A blueprint of the bag, named likewise.
std::shared_ptr<VPetEgg> namedEgg(const std::string& name) {
    auto e = std::make_shared<VPetEgg>();
    // Colour and values are filled in before the blueprint is initialised from its configuration.
    e->color = 3;
    e->ext_val = rt::Value::array({1, 2, 3});
    e->initFromEggConfig(10001);
    PetsBag::addEgg(e, true, true);
    // As with the pets, the name comes after the blueprint is in the bag, and the flushes come
    // after the name.
    e->nnickname = name;
    e->flushState();
    e->flushName();
    return e;
}
// What a price asks for, given: materials, or shell coins in a bank big
// enough to hold them.
void give(const ItemObject* item, int32_t n) {
    // A price may have one part only; the other then has a null item and needs nothing.
    if (!item) return;
    if (item == CItem::ITAG_SHELL) {
        // The bank's level is written first, then the bank is created, then the coins go to that
        // instance. Adding the coins before this would leave them to whatever bank was there.
        GameDb::ext_obj->updateXInt(CDbExt::SHELL_BANK_LVL, 13, CDbExt::SHELL_BANK_LVL);
        ShellBank::create();
        ShellBank::getInst()->addGold(n);
        return;
    }
    Material::addMaterial(item, n, false);
}
// The toast on the stage listed last, or an empty string. Most callers print it to tell why a
// purchase or a reward did not happen.
std::string lastToast() {
    auto t = shell2::GameRun::toasts();
    return t.empty() ? std::string() : t.back();
}
template <class T>
std::shared_ptr<T> child(const std::shared_ptr<rt::DisplayObject>& cell, const char* name) {
    // Null when the cell is no container, when no child has that name, and when the child is of
    // another class.
    auto* c = dynamic_cast<rt::DisplayObjectContainer*>(cell.get());
    return c ? std::dynamic_pointer_cast<T>(c->getChildByName(name)) : nullptr;
}
// The server's clock, answered at once (the manor asks it).
struct ReachServerData : ServerData {
    void checkLoginTime(std::function<void()> cb, const std::string&) override {
        // The answer comes within the call, so code waiting for the login time goes on at once and
        // needs no extra frames.
        if (cb) cb();
    }
    int32_t getRemoteTime() const override { return 0; }
};
// A member of manor 101 (level 8) with reputation to spend.
std::shared_ptr<VTown> joinManor(ListReachTest& t) {
    // Must be in place before checkTown below, which asks this clock.
    Global::server_data = std::make_shared<ReachServerData>();
    Global::player->age(200);
    GameDb::town->updateTown(101, 8, 8);
    // The ticket's kind depends on the manor, so it is read from the data of manor 101.
    Material::addMaterial(CTown::getTownData(101)->ticket, Town::TICKET_COUNT, false);
    Town::getInst().checkTown(101);
    // checkTown leaves a question open, and the membership exists only after it is confirmed. The
    // returned manor is therefore read last.
    AlertView::confirm();
    t.step();
    return Town::getInst().town();
}
// The text a text area shows last (its last line).
std::string lastLine(const std::string& text) {
    // Line ends at the close are dropped first, so "a\nb\n" gives "b" and not an empty string. A
    // text of one line comes back whole.
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const size_t nl = t.rfind('\n');
    return nl == std::string::npos ? t : t.substr(nl + 1);
}
// A text area as a scroll area: its bar, itself as the window, and its end.
Reach textArea(const std::shared_ptr<TextArea>& area) {
    // Window and row are both the area itself. The text is read here, once, so the area must be
    // filled before this is called.
    Reach r;
    r.bar = area->scrollBar();
    r.window = area;
    r.row = area;
    r.text = true;
    // The second condition refuses a text that fits its field. Such a text is at its end from the
    // start and would prove nothing about scrolling.
    r.end = [area] { return area->textField()->scrollV() >= area->maxScrollV() && area->maxScrollV() > 1; };
    r.last = lastLine(area->textField()->text());
    return r;
}
// A combo box's open list.
Reach comboList(ListReachTest& t, const std::shared_ptr<ComboBox>& box) {
    // The list has to be opened by a tap on the button before it can be scrolled. The box must
    // have at least one entry, since the last one is read below.
    t.tapAt(*box->button());
    t.step();
    Reach r{box->list()};
    const int n = box->list()->length();
    r.last = box->list()->getItem(n - 1)["label"].toString();
    // A choice has two effects, the new index and the closed list, and both are checked.
    r.acted = [box, n] {
        EXPECT_EQ(box->selectedIndex(), n - 1) << "the tapped entry is the chosen one";
        EXPECT_FALSE(box->isOpen());
    };
    return r;
}

// ---------------------------------------------------------------------------
// The table: one entry per list of every layout.
const std::vector<Screen>& screens() {
    // Built once, on first use, which is while gtest registers the tests and before any SetUp. The
    // entries must therefore do all their game work inside the lambdas.
    static const std::vector<Screen> all = {
        {"BagEquipUI", "BagEquipView", [](ListReachTest& t) {
             // A full bag of 25 pieces, the last one of grade 25.
             for (int i = 1; i <= 25; ++i) ListReachTest::piece(i % 8, i);
             auto bag = t.openBag();
             // The bag opens on its equipment page, so no tab has to be pressed here.
             auto page = std::dynamic_pointer_cast<BagEquipView>(bag->_view_stack->selection());
             Reach r{page->bag_list, plain(Bag::data.ref().back()->full_name())};
             r.next = page->btn_next;
             // The piece itself is kept and not its index, so the check holds the selected object
             // against it by identity.
             auto lastPiece = Bag::data.ref().back();
             r.acted = [page, lastPiece] {
                 EXPECT_EQ(page->selected(), lastPiece) << "the tapped row's piece is the selected one";
                 EXPECT_TRUE(page->tip1->visible());
             };
             return r;
         }},
        {"BagMatUI", "BagMatView", [](ListReachTest& t) {
             // Every usable material: more rows than the page shows.
             for (const ItemObject* item : {CItem::ITEM_ADS_ENERGY, CItem::ITEM_PET_TRAIN1, CItem::ITEM_EXP_BEAN1A,
                                            CItem::ITEM_EXP_BEAN1B, CItem::ITEM_EXP_BEAN1C, CItem::ITEM_EXP_BEAN1D,
                                            CItem::ITEM_EXP_BEAN1E, CItem::ITEM_PVP_ANNOY, CItem::ITEM_EXP_BEAN2,
                                            CItem::ITEM_STONE, CItem::ITEM_STONE1, CItem::ITEM_STONE2,
                                            CItem::ITEM_STONE3, CItem::ITEM_STONE4, CItem::ITEM_STONE5,
                                            CItem::ITEM_STONE6, CItem::ITEM_STONE7, CItem::ITEM_STONE8,
                                            CItem::ITEM_STONE9, CItem::ITEM_FUR1, CItem::ITEM_FUR2, CItem::ITEM_FUR3})
                 Material::addMaterial(item, 2);
             auto bag = t.openBag();
             // Switches the bag to its materials page. The frame after it lets the page be shown
             // before its list is read.
             bag->btn_mat1->dispatchEvent("select");
             t.step();
             auto page = std::dynamic_pointer_cast<BagMatView>(bag->_view_stack->selection());
             // The list's items are ids in the page's own order, so the last item is read from the
             // list and not taken from the array above.
             const ItemObject* last = CItem::getItemById(page->bag_list->getItem(page->bag_list->length() - 1).toInt32());
             // The tap goes to the child "ibg", as the cell's menu opens from there.
             Reach r{page->bag_list, CItem::getName(last), "ibg"};
             r.acted = [last] {
                 ASSERT_TRUE(MaterialPopView::_inst && MaterialPopView::_inst->stage()) << "the item's menu";
                 // rfind with position 0 matches only at the very start, so this tests that the
                 // menu's text begins with the item's name. What follows the colon is left open.
                 EXPECT_EQ(MaterialPopView::_inst->_lb->text().rfind(CItem::getName(last) + "  : ", 0), 0u);
             };
             return r;
         }},
        {"EqpSRebirthUI", "EqpSRebirthView", [](ListReachTest& t) {
             // Twenty blessable pieces; the last row is the one of skill 2.
             auto rows = pieces(19, 1);
             // Levels 1 to 19 make the rows of the same skill differ. Together with the piece of
             // skill 2 this makes twenty rows.
             for (int i = 0; i < 19; ++i) rows[i]->skill_lvl(i + 1);
             auto last = ListReachTest::piece(CEquip::PART_NECK, 30, 2, 2, 1);
             // The parameter has to be truthy: PopViewControll::call ignores a falsy one and no
             // pop-up would open.
             PopViewControll::call(PopIds::EQP_SKILL_REBIRTH, rt::Value(1));
             auto v = popUp<EqpSRebirthView>(PopIds::EQP_SKILL_REBIRTH);
             Reach r{v->bag_list, nameOf(last)};
             r.next = v->btn2;
             r.acted = [v, last] {
                 EXPECT_EQ(v->bag_list->selectedItem().native<Equip>(), last);
                 // The rate shows "-" while no piece is picked, so any other text means the tap
                 // reached the figures.
                 EXPECT_NE(v->rate_light->text(), "-") << "its figures";
             };
             (void)t;
             return r;
         }},
        {"EquipSelectUI", "EquipSelectView", [](ListReachTest& t) {
             auto rows = pieces(16);
             // The picker lists what it is given, in this order, so the last element of the array
             // is the last row.
             rt::Value arr = rt::Value::array();
             for (const auto& e : rows) arr.push(rt::Value(e));
             // The picker is told to call back on confirmation. This test only looks at the
             // selection, so the handler does nothing.
             auto cb = rt::Handler::fn([](rt::Value) {});
             PopViewControll::call(PopIds::EQP_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}, {"cnt", 1}}));
             auto v = popUp<EquipSelectView>(PopIds::EQP_SELECT);
             Reach r{v->bag_list, nameOf(rows.back())};
             auto last = rows.back();
             r.acted = [v, last] {
                 EXPECT_EQ(v->selected_eqp(), last);
                 ASSERT_TRUE(v->_tip);
                 EXPECT_EQ(v->_tip->data(), last) << "the picked piece's card";
             };
             (void)t;
             return r;
         }},
        {"MatSelectUI", "MaterialSelectView", [](ListReachTest& t) {
             // ITEM_WOOD1 stands last on purpose: the check below expects the id of exactly that
             // item.
             std::vector<const ItemObject*> items = {
                 CItem::ITEM_STONE,  CItem::ITEM_STONE1, CItem::ITEM_STONE2, CItem::ITEM_STONE3, CItem::ITEM_STONE4,
                 CItem::ITEM_STONE5, CItem::ITEM_STONE6, CItem::ITEM_STONE7, CItem::ITEM_STONE8, CItem::ITEM_STONE9,
                 CItem::ITEM_FUR1,   CItem::ITEM_FUR2,   CItem::ITEM_FUR3,   CItem::ITEM_FUR4,   CItem::ITEM_WOOD1};
             rt::Value arr = rt::Value::array();
             for (const ItemObject* item : items) arr.push(rt::Value(item->v()));
             // Shared, because the callback and the check run after this lambda has returned and
             // its local variables are gone.
             auto got = std::make_shared<int32_t>(0);
             auto cb = rt::Handler::fn([got](rt::Value v) { *got = v.toInt32(); });
             PopViewControll::call(PopIds::MAT_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}}));
             auto v = popUp<MaterialSelectView>(PopIds::MAT_SELECT);
             Reach r{v->bag_list, CItem::getName(items.back()), "ibg"};
             r.acted = [v, got] {
                 EXPECT_EQ(v->bag_list->selectedIndex(), v->bag_list->length() - 1);
                 // The tap only selects; the id comes back through the callback when the confirm
                 // button is pressed.
                 v->btn_sure->dispatchEvent("select");
                 EXPECT_EQ(*got, CItem::ITEM_WOOD1->v()) << "确定 hands over the tapped row's item";
             };
             (void)t;
             return r;
         }},
        {"MsgListUI", "MsgListView", [](ListReachTest& t) {
             rt::Value arr = rt::Value::array();
             // Each entry carries its number, so "第20项" can match the last one alone.
             for (int i = 1; i <= 20; ++i) arr.push(rt::Value("第" + std::to_string(i) + "项"));
             auto got = std::make_shared<std::string>();
             auto cb = rt::Handler::fn([got](rt::Value v) { *got = v.toString(); });
             PopViewControll::call(PopIds::MSG_LIST, rt::Value::object({{"cb", cb}, {"arr", arr}, {"title", "选一项"}}));
             auto v = popUp<MsgListView>(PopIds::MSG_LIST);
             Reach r{v->bag_list, "第20项", "btn"};
             // There is no confirm button to press here: the row's own button already calls back.
             r.acted = [got] { EXPECT_EQ(*got, "第20项") << "选 hands over its row's entry"; };
             (void)t;
             return r;
         }},
        {"StoreEquipUI", "StoreEquipView", [](ListReachTest& t) {
             Global::gold(100000000);
             // The storage may hold fewer than twenty, so the count follows its limit, and the
             // last grade below follows the count.
             const int n = std::min(StoreEquip::Inst().max_count(), 20);
             auto rows = pieces(n);
             for (const auto& e : rows) StoreEquip::Inst().push(e, CEquip::EQUIP_POS_STORE);
             ViewControl::switchView(ViewControl::VIEW_STORE_EQUIP);
             auto v = screen<StoreEquipView>();
             const int32_t lastGrade = n;
             // The expected text comes from the view's own row text for the stored piece n - 1,
             // with the tags removed.
             Reach r{v->bag_list, plain(StoreEquipView::rowText(StoreEquip::Inst().getCache(n - 1, CEquip::EQUIP_POS_STORE)))};
             r.acted = [v, lastGrade] {
                 // Stops here if no card is open, since the next line reads the card's data.
                 ASSERT_TRUE(v->_tip->stage()) << "the stored piece's card";
                 EXPECT_EQ(v->_tip->data()->glvl(), lastGrade);
             };
             (void)t;
             return r;
         }},
        {"SuitUI", "SuitDesView", [](ListReachTest& t) {
             // The suit series: a fixed table longer than the list.
             ViewControl::switchView(ViewControl::VIEW_SUIT_DES);
             auto v = screen<SuitDesView>();
             // The series is read from the code: a code of 10203 would give type 10203 / 100 % 100
             // = 2 and number 10203 % 100 = 3.
             const int32_t code = SuitDesView::LIST.back();
             const int32_t type = static_cast<int32_t>(code / 100) % 100;
             const auto* row = CEquipForge::SOUL_SUIT(type);
             Reach r{v->list, std::string(CEquipForge::FORGE_TYPE_CLASS(type)) + "系" + std::to_string(code % 100), "btn"};
             r.acted = [row] {
                 // The alert must begin with the grade the series asks for. A series without a row
                 // in the table is expected to show 0.
                 EXPECT_EQ(lastAlert().rfind("该套装要求" + std::to_string(row ? row->glvlReq : 0) + "阶以上装备", 0), 0u)
                     << lastAlert();
             };
             (void)t;
             return r;
         }},
        // ---- pets ----
        {"petsBagUI", "PetsBagView", [](ListReachTest& t) {
             auto pets = namedPets(14);
             ViewControl::switchView(ViewControl::VIEW_PETS, rt::Value(nullptr));
             t.step(2);
             auto v = screen<PetsBagView>();
             // The list name may hold tags, which the dump does not show, so it is stripped before
             // the comparison.
             Reach r{v->bag_list, plain(pets.back()->list_name())};
             r.next = v->btn_next;
             auto last = pets.back();
             r.acted = [v, last] {
                 EXPECT_EQ(v->bag_list->selectedItem().native<Pet>(), last);
                 // The card holds a plain pointer to its pet, hence the comparison with get().
                 EXPECT_EQ(v->tip1->data(), last.get()) << "the tapped pet's card";
             };
             return r;
         }},
        {"StorePetUI", "StorePetView", [](ListReachTest& t) {
             // Thirty rebirths: fifteen places in the storage.
             Global::player->age(30);
             Global::gold(100000000);
             // The storage grows with the rebirths set above; the smaller figure wins, so no push
             // goes beyond its limit.
             const int n = std::min(StorePet::Inst().max_count(), 14);
             for (const auto& p : namedPets(n)) StorePet::Inst().push(p);
             ViewControl::switchView(ViewControl::VIEW_STORE_PET, rt::Value(nullptr));
             t.step(2);
             auto v = screen<StorePetView>();
             const std::string lastName = "宠物" + std::to_string(n);
             (void)lastName;
             // The text is made from the last item as the list holds it, through the view's own
             // row function.
             Reach r{v->bag_list, plain(StorePetView::rowText(v->bag_list->getItem(v->bag_list->length() - 1))), "btn"};
             // Looks the pet up by its unique name among the pets of the bag, so the check does
             // not depend on where in the bag it lands.
             r.acted = [lastName] {
                 bool back = false;
                 for (const auto& p : PetsBag::pets.ref()) back = back || p->nnickname == lastName;
                 EXPECT_TRUE(back) << "取 takes the row's pet out";
             };
             return r;
         }},
        {"PetSelectUI", "PetSelectView", [](ListReachTest& t) {
             auto pets = namedPets(14);
             rt::Value arr = rt::Value::array();
             for (const auto& p : pets) arr.push(rt::Value(p));
             PopViewControll::call(PopIds::PET_SELECT,
                                   rt::Value::object({{"cb", rt::Handler::fn([](rt::Value) {})}, {"arr", arr}}));
             auto v = popUp<PetSelectView>(PopIds::PET_SELECT);
             Reach r{v->bag_list, plain(pets.back()->list_name())};
             auto last = pets.back();
             r.acted = [v, last] {
                 // The card is made when a pet is picked, so it has to be there before its pet is
                 // compared.
                 ASSERT_TRUE(v->petTip());
                 EXPECT_EQ(v->petTip()->data(), last.get()) << "the picked pet's card";
             };
             (void)t;
             return r;
         }},
        {"PetSelectUI", "PetEggSelectView", [](ListReachTest& t) {
             rt::Value arr = rt::Value::array();
             std::shared_ptr<VPetEgg> last;
             // After the loop `last` is the fourteenth blueprint, the one at the end of the array
             // handed over.
             for (int i = 1; i <= 14; ++i) {
                 last = namedEgg("图纸" + std::to_string(i));
                 arr.push(rt::Value(last));
             }
             PopViewControll::call(PopIds::EGG_SELECT,
                                   rt::Value::object({{"cb", rt::Handler::fn([](rt::Value) {})}, {"arr", arr}}));
             auto v = popUp<PetEggSelectView>(PopIds::EGG_SELECT);
             Reach r{v->bag_list, plain(last->list_name())};
             r.acted = [v, last] { EXPECT_EQ(v->selected_egg(), last); };
             (void)t;
             return r;
         }},
        {"PetTotemUI", "PetTotemView", [](ListReachTest& t) {
             // Thirteen species totems in a grid of twelve cells.
             ViewControl::switchView(ViewControl::VIEW_PETTOTEM, rt::Value(1));
             t.step(2);
             auto v = screen<PetTotemView>();
             // Which species comes last is the list's affair, so it is read back. All the
             // expectations below are about this one id.
             const int32_t mid = v->list->getItem(v->list->length() - 1).toInt32();
             PetTotem* totem = PetTotem::getInst();
             const bool open = totem && std::find(totem->data_view_list.begin(), totem->data_view_list.end(), mid) !=
                                            totem->data_view_list.end();
             // An opened totem shows its level and a locked one a question mark. The expected text
             // follows the state found above.
             Reach r{v->list, open ? "Lv." + std::to_string(totem->getTotemLvl(mid)) : std::string("?"), "btn"};
             r.acted = [v, mid, open] {
                 // The tap has two right outcomes: an opened totem shows its details, a locked one
                 // answers with its hint as a toast.
                 if (open) {
                     ASSERT_TRUE(v->detailView());
                     EXPECT_TRUE(v->detailView()->stage());
                 } else {
                     EXPECT_EQ(lastToast(), CPetTotem::tips(mid).value_or("")) << "the locked totem's hint";
                 }
             };
             return r;
         }},
        {"petsSkillUI", "PetSkillView", [](ListReachTest& t) {
             // Nine learned skills: the ninth slot lies below the box.
             auto p = namedPet("学霸");
             p->age(5);
             // The lock is cleared before the skills are set, and the pet's own skills are dropped
             // so that exactly nine remain.
             PetsSkill::inst().setPetSkillLock(p.get(), 0);
             p->skills.clear();
             // Slots count from zero, so the ninth skill, 41, stands in s8, the row this entry
             // scrolls to.
             for (int32_t id : {21, 22, 23, 24, 25, 26, 27, 34, 41}) p->skills.emplace_back(id, 1);
             ViewControl::switchView(ViewControl::VIEW_PET_SKILL, rt::Value(p));
             t.step(2);
             auto v = screen<PetSkillView>();
             // No list here: the bar, the box with the scrolling slots and the last slot are named
             // one by one.
             Reach r;
             r.bar = v->bar;
             r.window = v->box;
             r.row = v->s8;
             r.last = v->s8->label();
             r.acted = [] {
                 auto menu = shell2::GameRun::findOnStage<PopBtnView>(App::stage);
                 ASSERT_TRUE(menu) << "the ninth skill's menu";
                 // Finding a menu is not enough, so its upgrade entry is looked for too.
                 EXPECT_TRUE(shell2::GameRun::onStage(menu.get(), "升级"));
             };
             return r;
         }},
        {"petTalentPoolUI", "PetTalentPoolView", [](ListReachTest& t) {
             PopViewControll::call(PopIds::PET_TALENT_POOL, rt::Value(1));
             t.step();
             // This pop-up is taken from the end of the click watch list, where the one just
             // opened stands, and not from the registry's cache.
             const auto* list = StageClickUtl::watchList();
             auto v = std::dynamic_pointer_cast<PetTalentPoolView>(list->back());
             Reach r;
             r.bar = v->bar;
             r.window = v->box;
             r.row = v->box->getChildByName("s4");
             r.last = "默认4";
             r.acted = [] {
                 auto msg = shell2::GameRun::findOnStage<BigMsgView>(App::stage);
                 ASSERT_TRUE(msg) << "the pool's range";
                 // The message must show the text for 104, the figures that belong to the tapped
                 // row.
                 EXPECT_TRUE(shell2::GameRun::onStage(msg.get(), CPetTalent::flushEft(104)));
             };
             return r;
         }},
        // ---- character ----
        {"RoleBuffStateUI", "RoleBuffView", [](ListReachTest& t) {
             auto logic = ExtBuffsLogic::inst.ref();
             // Ten buffs of ten types with differing figures: type 1 gets 10 and 601, type 10 gets
             // 100 and 610. No two rows can read the same by chance of equal values.
             for (int32_t type = 1; type <= 10; ++type) logic->addBuffBytype(type, 0, 10 * type, 600 + type);
             t.home->role->dispatchEvent("click");
             t.step();
             auto info = screen<InfoView>();
             info->buff_info->dispatchEvent("select");
             t.step();
             auto v = std::dynamic_pointer_cast<RoleBuffView>(info->_view_stack->selection());
             // The order of the rows is the view's, so the expected text is built from whatever
             // buff the list holds last.
             auto d = v->list->getItem(v->list->length() - 1).native<ExtBuffsData>();
             Reach r{v->list, AttrCenter::getInst()->getDes(d->type(), d->type2(), d->value()).value_or("")};
             // The rows tell what is active: nothing to act on.
             return r;
         }},
        {"PlayerFaceUI", "PlayerFaceView", [](ListReachTest& t) {
             ViewControl::switchView(ViewControl::VIEW_PLAYER_FACE);
             t.step();
             auto v = screen<PlayerFaceView>();
             // Every card shows "详情": the last card's own.
             const int32_t face = v->list->getItem(v->list->length() - 1).toInt32();
             // Since the caption is the same on all cards, the match rests on the position:
             // lastInView accepts it only within the last card's bounds.
             Reach r{v->list, "详情", "btn"};
             r.acted = [v, face] {
                 ASSERT_TRUE(v->detail()->stage()) << "the card's details";
                 EXPECT_EQ(v->detail()->faceId(), face);
             };
             return r;
         }},
        {"ProTalentUI", "ProTalentView", [](ListReachTest& t) {
             // A warrior past the advance has seven talents.
             PlayerProfession::start(CProfession::TYPE_FIGHT);
             // Needs the profession started by the line above. Its grade is set before the talents
             // are made and before the screen lists them.
             Global::player->profession->glvl(1);
             ProTalentCtl* ctl = ProTalentCtl::inst.ref().get();
             ctl->createNewTalentByArray(*CProTalent::getProInit(CProfession::TYPE_FIGHT));
             t.home->role->dispatchEvent("click");
             t.step();
             // The screens are opened in the player's order: character, profession, then the
             // talent tab. Each step needs the frame before it, as the next button sits on the
             // screen just opened.
             screen<InfoView>()->btn_job->dispatchEvent("select");
             t.step();
             auto pro = screen<ProfessionView>();
             t.tapAt(*pro->btn_mat1);
             auto v = std::dynamic_pointer_cast<ProTalentView>(pro->_view_stack->selection());
             auto talent = v->list->getItem(v->list->length() - 1).native<VProTalent>();
             Reach r{v->list, talent->getName() + " Lv." + std::to_string(talent->lvl())};
             // The text opens the tip, so that child is tapped and not the middle of the cell.
             r.tap = "txt";
             r.acted = [talent] {
                 auto tip = shell2::GameRun::findOnStage<SkillTipView>(App::stage);
                 ASSERT_TRUE(tip) << "the talent's tip";
                 // Name and level are compared, so a tip opened for a neighbouring talent would be
                 // noticed.
                 EXPECT_EQ(tip->nickname->text(), talent->getName() + " Lv." + std::to_string(talent->lvl()));
             };
             return r;
         }},
        // ---- tasks ----
        {"DailyTaskUI", "DailyTaskView", [](ListReachTest& t) {
             TaskLogic& logic = *TaskLogic::inst();
             for (int i = 0; i < 4; ++i) logic.appendTask(CTask::TASK_DAILY, 0);
             ViewControl::switchView(ViewControl::VIEW_TASK, rt::Value(nullptr));
             t.step();
             auto v = screen<DailyTaskView>();
             // The logic may have held tasks before the four were added, so the last index is
             // taken from its list and not from the count of four.
             const int lastIndex = static_cast<int>(logic.tasks().size()) - 1;
             auto task = logic.tasks().back();
             // The row shows the name and the progress in one text, for instance "name( 0 / 10 )";
             // the blanks count, as the match is exact.
             Reach r{v->list, plain(task->task_name) + "( " + std::to_string(task->cur_val.v()) + " / " +
                                  std::to_string(task->demand_main.v()) + " )",
                     "btn1"};
             // The tap opens a question first. The time stamp must be saved before it is
             // confirmed, as the refresh looks at it then.
             r.acted = [lastIndex, task] {
                 ASSERT_FALSE(AlertView::queue.empty()) << "the refresh asks first";
                 // Refreshing needs a fight within the last ten minutes.
                 TimeHelp::saveStampByAdv();
                 AlertView::confirm();
                 const auto& now = TaskLogic::inst()->tasks();
                 // A refresh may replace the task in its place or leave a shorter list, so either
                 // counts. The task is compared by identity, not by its text.
                 EXPECT_TRUE(now.size() <= static_cast<size_t>(lastIndex) || now[static_cast<size_t>(lastIndex)] != task)
                     << "the row's task was refreshed; " << lastToast();
             };
             return r;
         }},
        {"NManTaskUI", "NManView", [](ListReachTest& t) {
             // The wood is in the bag before the tree of tasks is made and the last row is tapped,
             // which has to end in the reward's toast.
             Material::addMaterial(CItem::ITEM_WOOD2, 1000, false);
             auto tree = std::make_shared<TaskNMan>();
             PopViewControll::call(PopIds::NMAN_TASK, rt::Value(tree));
             t.step();
             auto v = popUp<NManView>(PopIds::NMAN_TASK);
             auto task = v->list->getItem(v->list->length() - 1).native<VTask>();
             Reach r{v->list, task->task_name, "btn"};
             // Only the start of the toast is compared; what was received follows it.
             r.acted = [] { EXPECT_EQ(lastToast().rfind(TaskNMan::TEXT_GOT, 0), 0u) << "the chain's reward: " << lastToast(); };
             return r;
         }},
        // ---- the hill ----
        {"PvpHillUI", "PvpHillView", [](ListReachTest& t) {
             // Ten seats in two columns: five lines for three.
             rt::Value seats = rt::Value::array();
             for (int i = 1; i <= 10; ++i)
                 seats.push(rt::Value::object({{"name", "猎场" + std::to_string(i)}, {"star", 1 + i / 10.0},
                                               {"count", 1}, {"count_max", 10}, {"left_time", 90}}));
             // The answer of the server is handed straight to the client logic, which then opens
             // the screen with these seats.
             auto& hill = *PvpHillLogc::inst;
             hill.onOpen(rt::Value::object({{"list", seats}, {"pos", 0}, {"prise", 300}}));
             hill.last_request_time = rt::toInt32(TimeHelp::now());
             t.step();
             auto v = screen<PvpHillView>();
             // The stars follow the seat number: 1 + 10 / 10.0 gives 2.0 for the tenth seat.
             Reach r{v->list, "猎场10 x2.0", "btn"};
             // It is enough that some toast answered the tap. The list of toasts has to be empty
             // before it for this to mean anything.
             r.acted = [v] {
                 EXPECT_FALSE(shell2::GameRun::toasts().empty()) << "the hill client answers the grab";
             };
             return r;
         }},
        {"PvpHillAwardUI", "PvpHillAwardView", [](ListReachTest& t) {
             ViewControl::switchView(ViewControl::VIEW_PVP_HILL_AWARD, rt::Value(100000));
             t.step();
             auto v = screen<PvpHillAwardView>();
             // The offers are drawn at random, so the name of the last row is read from the group
             // the screen was filled with.
             const auto& group = PvpHillAward::getInst()->rand();
             Reach r{v->list, group.back()->name(), "btn"};
             const int n = v->list->length();
             r.acted = [v, n] {
                 EXPECT_GT(v->buy_time(), 0) << "the offer went to the exchange";
                 // The cell is fetched after the tap, for the index of the last offer. Its button
                 // carries that index as its tag.
                 auto cell = v->list->getCell(n - 1);
                 ASSERT_TRUE(cell);
                 EXPECT_EQ(child<Button>(cell, "btn")->tag().toInt32(), n - 1) << "the tapped button is the last offer's";
             };
             return r;
         }},
        // ---- shops ----
        {"NpcShopUI", "NpcShopView", [](ListReachTest& t) {
             // 换一批 until the stock holds more than six goods.
             Global::gold(100000000);
             NpcShop& shop = NpcShop::getInst();
             shop.openShop(9001);
             t.step();
             auto v = popUp<NpcShopView>(PopIds::NPC_SHOP);
             // The size of the stock is drawn, so batches are asked for until one exceeds the
             // window. After 100 tries the loop gives up, and the table test then fails on a list
             // that fits.
             for (int i = 0; i < 100 && v->bag_list->length() <= 6; ++i) {
                 t.tapAt(*v->btn);
                 AlertView::confirm();
                 t.step();
             }
             const auto& stock = shop.getRandList();
             // Shows that the list follows the new batch; without it the row tested below might
             // belong to an older one.
             EXPECT_EQ(v->bag_list->length(), static_cast<int>(stock.size())) << "the new batch is listed";
             auto last = stock.back();
             EXPECT_EQ(v->bag_list->getItem(v->bag_list->length() - 1).native<VNpcShopItem>(), last);
             // Enough of everything for one unit of the last goods.
             give(last->si->cost_item1, last->si->price1());
             give(last->si->cost_item2, last->si->price2());
             // Read after the prices are given and before the tap, as the check compares with one
             // unit less.
             const int left = last->left_count();
             Reach r{v->bag_list, plain(last->getShowName()), "btn"};
             r.acted = [last, left] { EXPECT_EQ(last->left_count(), left - 1) << "one unit of the row's goods bought; " << lastToast(); };
             return r;
         }},
        {"RShopUI", "RShopView", [](ListReachTest& t) {
             // The server offers every good this game knows; the category
             // with the most of them is shown.
             rt::Value list = rt::Value::array();
             // Collects the ids by category while the offer is built, so the fullest category can
             // be picked without asking the shop again.
             std::map<int32_t, std::vector<int32_t>> perType;
             for (int32_t id = 1; id < 100000; ++id)
                 if (const auto* g = RShopLogic::getInst().good(id)) {
                     list.push(rt::Value::object({{"id", id}, {"price", 10}}));
                     perType[g->type].push_back(id);
                 }
             // Needs at least one known good. The comparison below is strict, so of two categories
             // with equally many goods the lower number stays.
             int32_t type = perType.begin()->first;
             for (const auto& [k, ids] : perType)
                 if (ids.size() > perType[type].size()) type = k;
             // Plays the part of the server's answer, which also brings up the shop's screen.
             RShopLogic::getInst().initRShopCb(rt::Value::object({{"list", list}}));
             t.step();
             auto v = screen<RShopView>();
             // The category buttons are named "m" and the type, so the button is found by name and
             // pressed like any other.
             t.tapAt(*v->getChildByName("m" + std::to_string(type)));
             const int32_t lastId = v->bag_list->getItem(v->bag_list->length() - 1)["id"].toInt32();
             Reach r{v->bag_list, plain(RShopLogic::getInst().good(lastId)->name)};
             r.acted = [v, lastId] {
                 ASSERT_TRUE(v->_pop_view && v->_pop_view->isPopup()) << "the good's detail";
                 // Both names pass through plain(), so the same markup on either side cannot hide
                 // a difference in the words.
                 EXPECT_EQ(plain(v->_pop_view->title->text()), plain(RShopLogic::getInst().good(lastId)->name));
             };
             return r;
         }},
        // ---- the manor ----
        {"TownTaskUI", "TownTaskView", [](ListReachTest& t) {
             auto town = joinManor(t);
             ViewControl::switchView(ViewControl::VIEW_TOWN_TASK, rt::Value(town), true, false);
             t.step();
             auto v = screen<TownTaskView>();
             // Task ids start at 1 and follow the rows, so the number of rows is also the id of
             // the last task.
             const int32_t id = v->list->length();
             std::string name = CTown::getTaskName(id).value_or("");
             // The level is added to the name only once it is above zero: a task at level 2 reads
             // "name +2".
             if (town->getAutoTaskLvl(id) > 0) name += " +" + std::to_string(town->getAutoTaskLvl(id));
             Reach r{v->list, name, "btn"};
             r.acted = [id] {
                 EXPECT_EQ(lastAlert(), "开始执行任务: " + CTown::getTaskName(id).value_or("")) << "the row's task";
             };
             return r;
         }},
        {"TownShopItemUI", "TownShopItemView", [](ListReachTest& t) {
             joinManor(t);
             // Reputation to spend, read again by the manor.
             VTown::saveExt(CDbExt::TOWN_EXP, 10000000);
             // The saved reputation is read when the manor's data is built. Clearing it and asking
             // for the current manor makes that happen again.
             CTown::clearData(Town::getInst().town());
             Town::getInst().getCurrentTown();
             // Fetched after the rebuild, so that the shop's goods and the screen belong to the
             // manor that knows the new reputation.
             auto town = Town::getInst().town();
             ViewControl::switchView(ViewControl::VIEW_TOWN_ITEM, rt::Value(town), true, false);
             t.step();
             auto v = screen<TownShopItemView>();
             auto last = town->item_shop.back();
             // A good may cost two things. give() skips a part without an item, so both can be
             // passed on unchecked.
             give(last->priceType1(), last->price1());
             give(last->priceType2(), last->price2());
             auto item = std::dynamic_pointer_cast<VTownShopItem>(last);
             EXPECT_TRUE(item) << "the last good is an item";
             // If the last good is no item, the expectation above has already failed; the empty
             // string merely avoids reading through a null pointer.
             Reach r{v->list, item ? CItem::getName(item->item()) + " x" + std::to_string(item->count()) : "", "btn"};
             r.acted = [last] { EXPECT_EQ(last->dayCount(), 1) << "the row's good bought; " << lastToast(); };
             return r;
         }},
        {"TownShopPetUI", "TownShopPetView", [](ListReachTest& t) {
             auto town = joinManor(t);
             // The tap leads to a choice among idle pets, so one has to be in the bag before the
             // screen is opened.
             auto pet = namedPet("学生");
             ViewControl::switchView(ViewControl::VIEW_TOWN_PET, rt::Value(town), true, false);
             t.step();
             auto v = screen<TownShopPetView>();
             auto last = town->pet_shop.back();
             Reach r{v->list, CSkill::getName(last->skill()) + "(Lv.1~" + std::to_string(last->skillLvl()) + ")", "btn"};
             r.acted = [last, pet] {
                 // The idle pets to choose from; the question names the row's skill.
                 auto picker = popUp<PetSelectView>(PopIds::PET_SELECT);
                 ASSERT_TRUE(picker) << "the pet picker";
                 // The pet is selected by code and then confirmed. The alert names pet and skill,
                 // which ties the question to the tapped row.
                 picker->bag_list->setSelectedItem(rt::Value(pet));
                 picker->btn_sure->dispatchEvent("select");
                 EXPECT_EQ(lastAlert(), pet->nickname + " 将开始学习 " + CSkill::getName(last->skill()));
             };
             return r;
         }},
        // ---- the goblin's skill fusion ----
        {"LandStoneNpcShopUI", "MapTotem03NPCView", [](ListReachTest& t) {
             auto forge = MapTotem03Forge::inst();
             // The number of blessings is drawn too, so the draw is repeated until there are more
             // than five, at most 100 times.
             for (int i = 0; i < 100 && forge->getNpcList().size() <= 5; ++i) forge->initBlessList(true);
             ViewControl::switchView(ViewControl::VIEW_POI_TOTEM03_NPCSHOP, rt::Value(nullptr));
             t.step();
             auto v = screen<MapTotem03NPCView>();
             // Read after the screen is open, so it is the blessing that the last row was made
             // from.
             auto last = forge->getNpcList().back();
             Reach r{v->bag_list, CSkill::getName(last->sid)};
             r.acted = [forge, last] { EXPECT_EQ(forge->selected(), last) << "the fusion of the row's blessing"; };
             return r;
         }},
        // ---- scroll areas ----
        {"MapUI", "MapView", [](ListReachTest& t) {
             ViewControl::switchView(ViewControl::VIEW_MAP);
             t.step(2);
             auto v = screen<MapView>();
             Reach r;
             r.bar = v->scroll;
             r.window = v->box;
             // The strip is wider than the screen, so its own bounds are no window. Height and top
             // are the box's, and the width is the 640 pixels of the stage.
             r.area = rt::Rectangle{0, t.rect(*v->box).y, 640, t.rect(*v->box).height};
             // The button "b1" stands at the far end of the strip, the one the scrolling has to
             // reach.
             r.row = child<rt::DisplayObject>(v->box, "b1");
             r.last = "英雄岛";
             r.acted = [] { EXPECT_TRUE(shell2::GameRun::findOnStage<DiaView>(App::stage)) << "the ferry speaks"; };
             return r;
         }},
        {"BigMsgUI", "BigMsgView", [](ListReachTest& t) {
             std::string text;
             // The break goes before each line but the first, so the text has no empty line at
             // either end and "第40行说明" is truly the last.
             for (int i = 1; i <= 40; ++i) text += (i > 1 ? "<br>" : "") + std::string("第") + std::to_string(i) + "行说明";
             BigMsgView::showMsg(text);
             t.step();
             auto v = shell2::GameRun::findOnStage<BigMsgView>(App::stage);
             Reach r;
             r.bar = v->_bar;
             r.window = v->_msg_box;
             r.row = v->_msg;
             // The whole message is one row, so the check asks for its bottom edge instead of its
             // whole box.
             r.text = true;
             r.last = "第40行说明";
             return r;
         }},
        {"FightReportUI", "FightReportView", [](ListReachTest& t) {
             // The battle screen keeps the fight log; its 战报 shows it.
             ViewControl::switchView(ViewControl::VIEW_FIGHT);
             t.step();
             // The lines are added once the battle screen is up and before the report is opened,
             // since textArea() reads the text as it is then.
             for (int i = 1; i <= 80; ++i) Log::addFightLog("第" + std::to_string(i) + "回合");
             PopViewControll::call(PopIds::VIEW_FIGHT_REPORT, rt::Value(1));
             t.step();
             auto v = popUp<FightReportView>(PopIds::VIEW_FIGHT_REPORT);
             return textArea(v->info);
         }},
        {"PlayerFaceDetailUI", "PlayerFaceDetail", [](ListReachTest& t) {
             // The card with the longest story.
             ViewControl::switchView(ViewControl::VIEW_PLAYER_FACE);
             t.step();
             auto grid = screen<PlayerFaceView>();
             int32_t face = 0;
             size_t longest = 0;
             for (const auto& [id, row] : CPlayerFace::data()) {
                 const size_t n = PlayerFaceDetail::detailText(id, CPlayerFace::STATE_LOCK).size();
                 // Lengths are counted in bytes of the locked card's text. The comparison is
                 // strict, so of two equally long ones the first is kept.
                 if (n > longest) {
                     longest = n;
                     face = id;
                 }
             }
             // Opens the details directly for the chosen face, without going through its card in
             // the grid.
             StageClickUtl::add(grid->detail(), rt::Value(face));
             t.step();
             return textArea(grid->detail()->detail);
         }},
        {"SkillDesUI", "SkillDesView", [](ListReachTest& t) {
             ViewControl::switchView(ViewControl::VIEW_SKILL_DES, rt::Value(2));
             t.step();
             // The area is passed on as the screen filled it for the parameter 2.
             return textArea(screen<SkillDesView>()->detail);
         }},
        {"RShopDetailUI", "RShopDetailView", [](ListReachTest& t) {
             // The diamond shop's good with the longest description, the VIP
             // of 180 days, in its detail as the shop's row opens it.
             auto d = Component::create<RShopDetailView>();
             // The detail is put on the dialog layer first and filled after, and its text is read
             // only after the next frame.
             App::dialog->popup(d, false);
             d->flush(rt::Value::object({{"id", 103}, {"name", "最任性VIP礼包 ( 180天 )"}, {"price", 1500}}));
             t.step();
             return textArea(d->des);
         }},
        {"Basic2UI", "BasicView", [](ListReachTest& t) {
             // Logged before the switch, so the screen has the full log to show when it comes up.
             for (int i = 1; i <= 80; ++i) Log::addLog("第" + std::to_string(i) + "条消息");
             ViewControl::switchView(ViewControl::VIEW_BASIC);
             t.step();
             return textArea(t.home->info);
         }},
        // ---- combo boxes ----
        {"EqpStrengthUI", "EqpStrengthView", [](ListReachTest& t) {
             // The strengthening pop-up needs a piece to work on, which is also its truthy
             // parameter.
             auto e = ListReachTest::piece(CEquip::PART_HEAD, 3);
             PopViewControll::call(PopIds::EQP_STRENGTH, rt::Value(e));
             t.step();
             return comboList(t, popUp<EqpStrengthView>(PopIds::EQP_STRENGTH)->autostr);
         }},
        {"SettingUI", "SettingView_sell_eqp2", [](ListReachTest& t) {
             ViewControl::switchView(ViewControl::VIEW_SETTING);
             t.step();
             // Three entries share this layout, so their screen names carry the box's field name.
             // That keeps the test names unique.
             return comboList(t, screen<SettingView>()->sell_eqp2);
         }},
        {"SettingUI", "SettingView_offX", [](ListReachTest& t) {
             ViewControl::switchView(ViewControl::VIEW_SETTING);
             t.step();
             // The page of the other settings.
             t.tapAt(*screen<SettingView>()->bother);
             return comboList(t, screen<SettingView>()->offX);
         }},
        {"SettingUI", "SettingView_sell_eqp1", [](ListReachTest& t) {
             // Past 100 rebirths the red quality joins: seven entries.
             Global::player->age(101);
             // The screen is opened after the age is set, since its entries depend on the number
             // of rebirths.
             ViewControl::switchView(ViewControl::VIEW_SETTING);
             t.step();
             return comboList(t, screen<SettingView>()->sell_eqp1);
         }},
    };
    return all;
}

// The parameter is an index into screens() and not the entry itself, so the table stays in one
// place and the tests are named from it.
class EveryRow : public ListReachTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(EveryRow, TheLastRowIsReachedAndActedOn) {
    const Screen& s = screens()[GetParam()];
    SCOPED_TRACE(s.layout + " on " + s.screen);
    // The entry fills the model and opens the screen. From here on the test knows the screen
    // through Reach alone.
    Reach r = s.open(*this);
    // A wrong entry, or a pop-up that did not open, stops here before the helpers use the
    // pointers.
    ASSERT_TRUE(r.list || (r.bar && r.row));
    // Logs open at their end: the player starts from the other one.
    toTop(r);
    // If the last row showed from the start, the checks below would pass without any scrolling.
    // This catches an entry with too few rows.
    ASSERT_FALSE(lastInView(r)) << "the model holds more rows than the window shows";
    // The wheel and the drag are expectations and not assertions, so a broken wheel does not hide
    // what the drag does.
    EXPECT_TRUE(byWheel(r)) << "the wheel brings the last row into view; " << rowTexts(r);
    toTop(r);
    EXPECT_TRUE(byDrag(r)) << "a drag brings the last row into view; " << rowTexts(r);
    // The view returns to the start before the presses, so the row cannot be in view from the
    // drag.
    if (r.next) {
        toTop(r);
        EXPECT_TRUE(byNext(r)) << "the next-row button brings the last row into view; " << rowTexts(r);
        // The button selects as well as scrolls, and the selection must be visible on the cell
        // that now shows the last record.
        EXPECT_TRUE(lastHighlighted(r)) << "the selected row is highlighted";
        toTop(r);
    }
    if (!r.acted) return;
    // The player scrolls to the row and taps it.
    ASSERT_TRUE(byWheel(r));
    // Asked for after the scrolling, because which cell shows the last record depends on the first
    // shown row.
    auto row = lastRow(r);
    ASSERT_TRUE(row);
    auto* box = dynamic_cast<rt::DisplayObjectContainer*>(row.get());
    // An empty name taps the cell itself. A named child that does not exist gives null, and the
    // assertion then prints the name.
    auto target = r.tap.empty() ? row : box ? box->getChildByName(r.tap) : nullptr;
    ASSERT_TRUE(target) << r.tap;
    tapAt(*target);
    r.acted();
}

// The range is evaluated while the tests are registered, so the number of tests is the number of
// entries, with no count to keep up by hand.
INSTANTIATE_TEST_SUITE_P(Lists, EveryRow, ::testing::Range<size_t>(0, screens().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return screens()[info.param].layout + "_" + screens()[info.param].screen;
                         });

// ---------------------------------------------------------------------------
// The gallery: full lists as the player sees them, scrolled to their end.
TEST_F(ListReachTest, GalleryOfFullLists) {
    // The bag of 25 pieces, stepped to the 25th by "下一个".
    pieces(25);
    auto bag = openBag();
    auto page = std::dynamic_pointer_cast<BagEquipView>(bag->_view_stack->selection());
    // The button is pressed as often as there are pieces. The next assertion holds the picture to
    // the last one, index 24.
    for (int i = 0; i < 25; ++i) tapAt(*page->btn_next);
    ASSERT_EQ(page->bag_list->selectedIndex(), 24);
    ASSERT_TRUE(page->bag_list->scrollBar()->visible());
    shot("BagAllView-full.png");

    // The equipment picker with sixteen pieces, the last one picked (its
    // card closed again with a tap beside it).
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    step();
    rt::Value arr = rt::Value::array();
    // The array takes the whole bag with its 25 pieces, so index 24 used below is the last row of
    // the picker.
    for (const auto& e : Bag::data.ref()) arr.push(rt::Value(e));
    PopViewControll::call(PopIds::EQP_SELECT,
                          rt::Value::object({{"cb", rt::Handler::fn([](rt::Value) {})}, {"arr", arr}, {"cnt", 1}}));
    auto picker = popUp<EquipSelectView>(PopIds::EQP_SELECT);
    ASSERT_TRUE(picker);
    picker->bag_list->setSelectedIndex(24);
    // The index is set by code, so the row is brought into the window by a separate call.
    SUIHelp::keepInView(*picker->bag_list, 24);
    // Selecting the piece opened its card, which would cover the list in the picture.
    if (picker->_tip) StageClickUtl::remove(picker->_tip);
    shot("EquipSelectView-full.png");
    // Closes the picker, so that it does not lie over the shop in the next picture.
    StageClickUtl::removeAll();

    // The NPC shop after 换一批 drew more than six goods, scrolled to the last.
    Global::gold(100000000);
    NpcShop& shop = NpcShop::getInst();
    shop.openShop(9001);
    step();
    auto v = popUp<NpcShopView>(PopIds::NPC_SHOP);
    ASSERT_TRUE(v);
    // The same draw as in the shop's table entry: new batches until more than six goods are there,
    // 100 at most. The assertion after it stops the picture of a short list.
    for (int i = 0; i < 100 && v->bag_list->length() <= 6; ++i) {
        tapAt(*v->btn);
        AlertView::confirm();
        step();
    }
    ASSERT_GT(v->bag_list->length(), 6);
    v->bag_list->scrollBar()->setValue(v->bag_list->scrollBar()->max());
    shot("NpcShopView-full.png");
}

// ---------------------------------------------------------------------------
// Lists whose model can never hold more rows than they show: the most the
// model ever holds, found by drawing it many times (or from its whole table),
// against the rows the layout's list shows; whether the list has its scroll
// bar is as the layouts are described (none where there is nothing to
// scroll to).
struct Bounded {
    // Also the name of the test, on its own, so a layout can have one entry in this table.
    std::string layout;
    std::string list;
    // The layout's list (built alone) and whether it has a scroll bar.
    std::function<std::shared_ptr<List>()> make;
    // Compared with the built list in both directions: a bar that appears fails the test as well
    // as one that is missing.
    bool scrollBar;
    // The most rows the model ever hands the list.
    std::function<int(ListReachTest&)> most;
};

// Takes a pointer to the layout's list field, so an entry can name its list without code of its
// own. The layout is dropped on return, but the shared pointer keeps the list alive.
template <class L>
std::function<std::shared_ptr<List>()> listOf(std::shared_ptr<List> L::*field) {
    return [field] {
        auto ui = Component::create<L>();
        return (*ui).*field;
    };
}

// Like screens(), read while the tests are registered, so the work on the model stays inside the
// lambdas.
const std::vector<Bounded>& boundedLists() {
    static const std::vector<Bounded> all = {
        {"EggStartUI", "_list", listOf(&EggStartUI::_list), false, [](ListReachTest&) {
             // A blueprint has one slot per colour step; colours are drawn
             // up to CPetEgg::COLOR_MAX, and a saved colour above it refuses
             // the save (DamagedRecordTest).
             int most = 0;
             // All pairs with lo not above hi from 0 to 10 are tried: 66 pairs of 50 draws each,
             // 3300 in all. The largest result is the greatest number of slots.
             for (int32_t lo = 0; lo <= 10; ++lo)
                 for (int32_t hi = lo; hi <= 10; ++hi)
                     for (int i = 0; i < 50; ++i) most = std::max(most, PetEggCtl::createEggColor(lo, hi));
             return most;
         }},
        {"PetRiderUI", "bag_list", listOf(&PetRiderUI::bag_list), false, [](ListReachTest& t) {
             // Every kind of refresh, many times: four trainers at most.
             PetRiderTrain& rider = PetRiderTrain::getInst();
             int most = 0;
             for (int32_t kind = 1; kind <= 3; ++kind)
                 for (int i = 0; i < 100; ++i) {
                     // One of each training item is added before every draw, so a refresh of any
                     // kind has what it costs.
                     for (const ItemObject* item : {CItem::ITEM_PET_TRAIN1, CItem::ITEM_PET_TRAIN2, CItem::ITEM_PET_TRAIN3})
                         Material::addMaterial(item, 1, false);
                     rider.getRandNpcList(kind, nullptr);
                     most = std::max(most, static_cast<int>(rider.getNpcList().size()));
                 }
             // The drawn list is kept with the save: one of more trainers
             // than the list shows, opened again.
             rt::ValueArray trainers;
             // Takes up to six trainer ids from the table, more than the four the draws are
             // expected to give.
             for (const auto& row : CPetRiderTrainer::data())
                 if (trainers.size() < 6) trainers.push_back(rt::Value(row.first));
             // Written straight to the save, past the limits of the draw, so this part tests how a
             // stored list is read back.
             GameDb::ext_obj->updateObj(CDbExt::PET_RIDER_TRAINING,
                                        rt::Value::object({{"list", rt::Value::array(std::move(trainers))},
                                                           {"bonus", 0},
                                                           {"pet", 0},
                                                           {"npc", 0},
                                                           {"left", 0},
                                                           {"luck", 0},
                                                           {"done", 0},
                                                           {"skill", 0},
                                                           {"lvl", 0}}));
             t.reenterSlot();
             // Asked for anew after the slot is entered again, and not through the reference taken
             // above, which was obtained before the reload.
             most = std::max(most, static_cast<int>(PetRiderTrain::getInst().getNpcList().size()));
             return most;
         }},
        {"LandStoneExpUI", "list", listOf(&LandStoneExpUI::list), false, [](ListReachTest&) {
             // Uses the goblin that exists already and makes one only if there is none.
             auto goblin = MapTotem03::inst() ? MapTotem03::inst() : MapTotem03::create();
             int most = 0;
             // The number of requests is drawn, so 200 draws stand in for the most it can hold.
             for (int i = 0; i < 200; ++i) {
                 goblin->randReq();
                 most = std::max(most, static_cast<int>(goblin->getReqs().size()));
             }
             return most;
         }},
        {"SealWishUI", "list", listOf(&SealWishUI::list), false, [](ListReachTest&) {
             // One wish per open rebirth task, three tasks at most.
             MapNpcSealWish::totemSumLv = [] { return 300; };
             // Set before the tasks are fetched. The list of tasks is cleared next, so that it is
             // not one made for another age.
             Global::player->age(5);
             SealBlack::inst().clear();
             // A high demand and a count of zero leave all the tasks unfinished, so each of them
             // can still have its wish.
             for (const auto& task : SealBlack::inst().getTaskData()) {
                 task->demand_max(100000);
                 task->count(0);
             }
             auto wish = MapNpcSealWish::getInst();
             // Coins are given before the wishes are drawn, fifty times in a row.
             give(CItem::ITAG_SHELL, 1000);
             int most = 0;
             for (int i = 0; i < 50; ++i) {
                 wish->flushReq();
                 most = std::max(most, static_cast<int>(wish->reqs().size()));
             }
             return most;
         }},
        {"ProSkillUI", "list", listOf(&ProSkillUI::list), true, [](ListReachTest&) {
             // Each profession's own skills.
             int most = 0;
             // Relies on the profession constants being consecutive numbers between these two.
             // Starting one replaces the profession whose skills are counted.
             for (int32_t type = CProfession::TYPE_PET_TRAINER; type <= CProfession::TYPE_POI_FIGHT; ++type) {
                 PlayerProfession::start(type);
                 // A type that leaves the player without a profession is passed over instead of
                 // read.
                 if (auto& pro = Global::player->profession) most = std::max(most, static_cast<int>(pro->show_data().size()));
             }
             return most;
         }},
    };
    return all;
}

// Again the parameter is an index, here into boundedLists().
class NoRowBeyond : public ListReachTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(NoRowBeyond, TheModelNeverHoldsMoreRowsThanTheListShows) {
    const Bounded& b = boundedLists()[GetParam()];
    SCOPED_TRACE(b.layout + "." + b.list);
    // The list is built before the model is driven and without its screen, so its size comes from
    // the layout alone.
    auto list = b.make();
    ASSERT_TRUE(list);
    // The list lays itself out later on its own; this does it now, so that the bar and the row and
    // column counts below are final.
    list->commitMeasure();
    EXPECT_EQ(list->scrollBar() != nullptr, b.scrollBar);
    // Columns times lines: two columns of three lines show six rows.
    const int shown = list->repeatX() * list->repeatY();
    const int most = b.most(*this);
    // A model that gave no rows at all would meet the limit below without proving anything.
    EXPECT_GT(most, 0);
    EXPECT_LE(most, shown) << "rows the list would have to scroll to";
}

INSTANTIATE_TEST_SUITE_P(Lists, NoRowBeyond, ::testing::Range<size_t>(0, boundedLists().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return boundedLists()[info.param].layout;
                         });

// Combo boxes whose entries all show at once: no scrolling in their list.
TEST_F(ListReachTest, ShortComboBoxesShowEveryEntry) {
    ViewControl::switchView(ViewControl::VIEW_SETTING);
    step();
    auto settings = screen<SettingView>();
    ViewControl::switchView(ViewControl::VIEW_PET_RIDER);
    step();
    auto rider = screen<PetRiderView>();
    // The settings are held by the shared pointer after the rider's screen has taken their place,
    // so both can be checked in one loop.
    ASSERT_TRUE(settings && rider);
    for (const auto& box : {settings->auto_hp, settings->sell_pet, settings->sell_egg, rider->flushType}) {
        SCOPED_TRACE(box->name());
        // With no more entries than the open list shows at once, there is nothing to scroll to.
        // The next line makes sure that the list was filled at all.
        EXPECT_LE(box->list()->length(), box->visibleNum());
        EXPECT_GT(box->list()->length(), 0);
    }
}

}  // namespace
