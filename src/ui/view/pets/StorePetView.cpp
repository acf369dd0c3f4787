/*
 * Lists the rows StorePet holds, or the matches of the last search, and hands a tapped row back to
 * it. flushList draws whichever applies: _filt_arr when it has rows, otherwise the whole storage.
 * onFinishEdit sets or clears _filt_arr, both for a tap on search and after a row was taken out,
 * so the taken row drops out of the matches too.
 */
#include "ui/view/pets/StorePetView.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/conf/CColor.h"
#include "db/CDbExt.h"
#include "mod/conf/CIcon.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPetEgg.h"
#include "mod/log/Pop.h"
#include "mod/pet/VPetEgg.h"
#include "mod/store/StorePet.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/DBValueHelp.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_STORE_PET, StorePetView)

namespace {

// The picture every blueprint row shows.
constexpr int32_t kStoreBlueprintIcon = 19998;

// The presence of mid marks a pet; a blueprint row is looked up by eggid instead.
bool storeRowIsPet(const rt::Value& row) { return !row["mid"].isUndefined(); }

std::string storeRowNick(const rt::Value& row) {
    const rt::Value& n = row["nnickname"];
    return n.isString() ? n.toString() : std::string();
}

}  // namespace

StorePetView::StorePetView() {}

void StorePetView::initialize() {
    StorePetUI::initialize();
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &StorePetView::listRender)));
    on(f2, "select", &StorePetView::onSearch);
}

void StorePetView::show(const rt::Value& param) {
    StorePetUI::show(param);
    f1->setText(TEXT_PROMPT);
    flushList();
}

void StorePetView::flushList() {
    StorePet& store = StorePet::Inst();
    if (_filt_arr && _filt_arr->length() > 0) {
        bag_list->setArray(*_filt_arr);
    } else {
        rt::ValueArray rows(store.source().begin(), store.source().end());
        bag_list->setArray(rt::Value::array(std::move(rows)));
    }
    // The fill level counts the whole storage, also while a search narrows the list.
    bag_con->setText(rt::numberToString(store.count()) + "/" + rt::numberToString(store.max_count()));
}

std::string StorePetView::rowText(const rt::Value& row) {
    const std::string nick = storeRowNick(row);
    std::string name;
    int32_t lvl = 0;
    int32_t color = 0;
    if (storeRowIsPet(row)) {
        // Only a player's own name is escaped, since the result is built into markup; names from
        // the configuration go in as they are.
        name = nick.empty() ? CMst::getName(row["mid"].toInt32()) : rt::escapeMarkup(nick);
        // Pets and blueprints have their level decoded with different masks, so the kind of row
        // must be settled first.
        lvl = DBValueHelp::decodeInt(row["lvl"], CDbExt::DMASK_PET);
        color = row["color"].toInt32();
    } else {
        name = nick.empty() ? CPetEgg::getConfig(row["eggid"].toInt32()).n.value_or("") : rt::escapeMarkup(nick);
        lvl = DBValueHelp::decodeInt(row["lvl"], CDbExt::DMASK_PETEGG);
        // As the blueprint reads once taken out.
        color = VPetEgg::colorOf(row["color"]);
    }
    return CColor::getColorText(name, color) + "<font color='#eeeeee' size='20'> Lv." +
           rt::numberToString(lvl) + "</font>";
}

void StorePetView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index >= bag_list->length()) return;
    const rt::Value row = bag_list->getItem(index);
    auto btn = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"));
    if (btn) {
        on(btn, "select", &StorePetView::onPopPet);
        // The row travels on the button, where onPopPet reads it back. Setting it at each render
        // keeps a reused cell from taking out the row it showed before.
        btn->setTag(row);
    }
    if (auto eqp = std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp"))) eqp->setText(rowText(row));
    if (auto icon = std::dynamic_pointer_cast<Image>(cell->getChildByName("icon"))) {
        // Shifted once only, as the flag stays set on a reused cell: x 10 with width 80 becomes
        // 50, y 10 with height 80 becomes 82.
        if (!icon->is_foot_point()) {
            // Laid out as a box; a creature stands on the box's bottom middle.
            icon->set_is_foot_point(true);
            icon->setX(icon->x() + icon->width() * 0.5);
            icon->setY(icon->y() + icon->height() * 0.9);
        }
        icon->setXurl(CIcon::genIcon(storeRowIsPet(row) ? row["mid"].toInt32() : kStoreBlueprintIcon));
    }
}

void StorePetView::onPopPet(rt::Event& e) {
    auto btn = dynamic_cast<Component*>(e.currentTarget());
    if (!btn) return;
    const rt::Value row = btn->tag();
    StorePet::Inst().pop(row);
    // Searches again, silently, with the text still in the input. With two matches, taking one
    // leaves the other listed; taking that one too finds nothing, so filter and input are cleared
    // and the full list returns.
    onFinishEdit(false);
    flushList();
}

void StorePetView::onSearch(rt::Event&) { onFinishEdit(true); }

void StorePetView::onFinishEdit(bool showMsg) {
    const std::string t = f1->text();
    // The prompt show puts in is no search text either: a tap right after
    // opening restores the full list instead of searching for the prompt.
    if (t.empty() || t == TEXT_LAYOUT_PROMPT || t == TEXT_PROMPT) {
        _filt_arr.reset();
        flushList();
        if (showMsg) Pop::pop(TEXT_NO_INPUT);
        return;
    }
    rt::ValueArray found;
    // Goes through the whole storage rather than the present filter, so a new word is not limited
    // to the last matches.
    for (const rt::Value& row : StorePet::Inst().source()) {
        const std::string nick = storeRowNick(row);
        const std::string name = nick.empty() ? CMst::getName(row["mid"].toInt32()) : nick;
        if (name.find(t) != std::string::npos) found.push_back(row);
    }
    if (found.empty()) {
        _filt_arr.reset();
        // What was typed is text, not markup.
        if (showMsg) Pop::pop("没有找到含有 " + rt::escapeMarkup(t) + " 的宠物");
        f1->setText("");
    } else {
        _filt_arr = rt::Value::array(std::move(found));
    }
    flushList();
}

}  // namespace tw
