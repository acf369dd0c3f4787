/*
 * Shows the goblin totem and its exchange pop-up, two views over one shared MapTotem03. The model
 * does the signing, levelling, refreshing and submitting; the views hand it callbacks or call it
 * directly, then redraw from its state. Each flush() rebuilds its whole view, so it can be called
 * after any change. Callbacks hold the views weakly, so one that runs after its view is gone does
 * nothing. A change made in the pop-up redraws the pop-up alone.
 */
#include "ui/view/totems/MapTotem03View.h"

#include "iterface/IPlayerAgeEft.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CSkill.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/mapTotem/MapTot03Effect.h"
#include "mod/mapTotem/MapTotem03.h"
#include "mod/pAgeEft/PlayerAgeAttrEftCenter.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "utl/StageClickUtl.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_POI_TOTEM03, MapTotem03View)

namespace {
std::string tot3ViewNum(double v) { return rt::numberToString(v); }
}  // namespace

void MapTotem03View::initialize() {
    LandStoneUI::initialize();
    for (const auto& b : {btnEft, btnExp, btnLv}) on(b, "select", &MapTotem03View::onClick);
}

void MapTotem03View::show(const rt::Value& param) {
    LandStoneUI::show(param);
    keepOpen();
    _logic = param.native<MapTotem03>();
    if (!_logic) {
        // Closed a frame later: the switch that opened it is still under way.
        closeNextFrame();
        return;
    }
    flush();
}

// Redraws everything from the model. The six labels work in pairs: effect j has its name in row 2j
// and its cost in row 2j + 1, so the second effect (j = 1) fills lb2 and lb3.
void MapTotem03View::flush() {
    if (!_logic) return;
    const int32_t lv = _logic->getLv();
    lbLv->setText("Lv." + tot3ViewNum(lv) + " ( exp. " + tot3ViewNum(_logic->getExp()) + " / " +
                  tot3ViewNum(MapTotem03::getExpMax(lv)) + " )");
    Label* rows[6] = {lb0.get(), lb1.get(), lb2.get(), lb3.get(), lb4.get(), lb5.get()};
    // Texts and tooltips are reset first; with fewer effects than at the last draw, the unused
    // rows would otherwise keep the old ones.
    for (Label* l : rows) {
        l->setText("-");
        l->setToolTip(rt::Value(nullptr));
    }
    // The cost rows are blanked, so an unused slot shows a single dash in its name row.
    lb1->setText("");
    lb3->setText("");
    lb5->setText("");
    lbcd->setVisible(false);
    btnExp->setDisabled(false);
    const auto* efts = MapTot03Effect::getEf();
    if (!efts || efts->empty()) {
        lb0->setText("tip1. 当前没有契约加成效果");
        lb2->setText("tip2. 点击[ 兑换契约 ] 可以兑换获得精灵契约");
        lb4->setText("tip3. 点击[ 签订契约 ], 消耗精灵契约, 获得相应特效");
        return;
    }
    const auto& plug = Global::player_age_attr_plug.ref();
    // Six labels hold three effects; a fourth would index past the end of rows.
    for (size_t j = 0; j < efts->size() && j < 3; ++j) {
        const auto& s = (*efts)[j];
        auto* e = dynamic_cast<IPlayerAgeEft*>(s.get());
        // A skipped entry leaves its own slot with the dash; later effects do not move up, since
        // the row comes from j.
        if (!e) continue;
        Label* name = rows[2 * j];
        Label* cost = rows[2 * j + 1];
        name->setText(e->name() + " Lv." + tot3ViewNum(e->lvl()));
        name->setToolTip(rt::Value(e->des()));
        // The player's present base value of the attribute the effect draws on, or 0 while there
        // is no attribute plug-in.
        const std::string current =
            "(当前" + tot3ViewNum(plug ? plug->getBaseVal(e->getReqType()) : 0) + ")";
        // An active effect tells how much of the base it takes; an inactive one tells in red that
        // the base falls short of the need.
        if (e->getActived())
            cost->setText("占用: 基础" + e->getReqTypeStr() + " -" + e->getReqVStr() + current);
        else
            cost->setText("<font color='#cc0000'>基础" + e->getReqTypeStr() + " 不足" + e->getReqVStr() + "</font>" +
                          current);
    }
}

void MapTotem03View::onClick(rt::Event& e) {
    if (!_logic) return;
    std::weak_ptr<MapTotem03View> self = selfAs<MapTotem03View>();
    auto again = [self] {
        if (auto v = self.lock()) v->flush();
    };
    if (e.currentTarget() == btnEft.get()) {
        _logic->changeEft(again);
    } else if (e.currentTarget() == btnLv.get()) {
        _logic->addLevel(again);
    } else if (e.currentTarget() == btnExp.get()) {
        MapTotem03ItemView::open(_logic);
    }
}

// ---- the exchange pop-up ---------------------------------------------------------------

std::shared_ptr<MapTotem03ItemView> MapTotem03ItemView::open(const std::shared_ptr<MapTotem03>& logic) {
    // With a null logic the pop-up is still created and returned, but it is neither filled nor put
    // on the stage.
    auto v = Component::create<MapTotem03ItemView>(logic);
    if (logic) {
        v->setY(140);
        v->flush();
        StageClickUtl::add(v, rt::Value(1));
    }
    // Agreeing to the question takes the same path as the refresh button: onClick does not read
    // its event, so a blank one will do.
    if (logic && logic->getReqs().empty()) {
        std::weak_ptr<MapTotem03ItemView> weak = v;
        GameUi::showAlert(TEXT_EMPTY_ASK, [weak] {
            if (auto s = weak.lock()) {
                rt::Event none("select");
                s->onClick(none);
            }
        });
    }
    return v;
}

void MapTotem03ItemView::initialize() {
    LandStoneExpUI::initialize();
    list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &MapTotem03ItemView::listRender)));
    on(btnF, "select", &MapTotem03ItemView::onClick);
}

// Undoes the pauseNode() of hide() and redraws, as the requests may have changed in between.
void MapTotem03ItemView::show(const rt::Value&) {
    resumeNode();
    flush();
}

void MapTotem03ItemView::hide() {
    pauseNode();
    // The check lets hide() run on a pop-up that is already off its parent.
    if (parent()) parent()->removeChild(this);
}

void MapTotem03ItemView::flush() {
    if (!_logic) return;
    // Refreshes still left out of 3; at 0 the button is locked.
    const int32_t n = _logic->flushCount();
    btnF->setLabel("刷新 " + tot3ViewNum(n) + "/3");
    rt::ValueArray rows;
    for (const auto& r : _logic->getReqs()) rows.push_back(rt::Value(r));
    // Taken before the move below, after which the contents of rows can no longer be relied on.
    const bool empty = rows.empty();
    list->setArray(rt::Value::array(std::move(rows)));
    // With no refresh left, lbcd shows the waiting time even above a filled list. Otherwise it
    // appears just for an empty list, with the hint to refresh.
    if (n <= 0) {
        lbcd->setVisible(true);
        lbcd->setText(_logic->getCdString());
        btnF->setDisabled(true);
    } else {
        btnF->setDisabled(false);
        lbcd->setVisible(empty);
        if (empty) lbcd->setText(TEXT_ASK_REFRESH);
    }
}

void MapTotem03ItemView::onClick(rt::Event&) {
    if (!_logic) return;
    _logic->flushReq();
    flush();
}

void MapTotem03ItemView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= list->length()) return;
    auto row = list->getItem(index).native<MapTotem03::Req>();
    auto lb = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb"));
    auto lb0 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb0"));
    auto b = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn2"));
    if (!row || !lb || !lb0 || !b) return;
    // The text says "more than", so the needed experience is lowered by one: a request for 500
    // reads as more than 499.
    lb->setText(rt::escapeMarkup(CPetEgg::getConfig(row->mid).n.value_or("?")) + "幻化石图纸, 经验大于" +
                tot3ViewNum(row->exp - 1));
    lb0->setText("精灵契约( " + rt::escapeMarkup(CSkill::getName(row->stype)) + " Lv.? )");
    on(b, "select", &MapTotem03ItemView::onClickReq);
    // The tag is the row number counted from 1, which leaves 0 to mean no row; onClickReq takes
    // the 1 off again. The button of the third row has tag 3 and submits request 2.
    b->setTag(rt::Value(index + 1));
}

void MapTotem03ItemView::onClickReq(rt::Event& e) {
    auto* b = dynamic_cast<Button*>(e.currentTarget());
    if (!b || !_logic) return;
    const int32_t i = b->tag().toInt32();
    std::weak_ptr<MapTotem03ItemView> self = selfAs<MapTotem03ItemView>();
    if (i > 0)
        _logic->trySubmitReq(i - 1, [self] {
            if (auto v = self.lock()) v->flush();
        });
}

}  // namespace tw
