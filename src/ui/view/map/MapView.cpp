/*
 * Keeps one zone's layout in box, with the party's marker standing in for the spot of the last
 * chosen map. changeZone does the main work for initialize, show, the map-land event and the
 * callback given to MapScreenModel::tap, and it rebuilds the box only when MapLogic's zone differs
 * from _last_zone. A change of map_obj moves the marker through its tag, the map's index, from
 * which the spot's name is made. Taps arrive at one listener, which passes on a name and a tag.
 */
#include "ui/view/map/MapView.h"

#include <algorithm>
#include <cmath>

#include "dragon/binding/DgStaticSide.h"
#include "game/ui/maps/mA1UI.h"
#include "game/ui/maps/mA2UI.h"
#include "game/ui/maps/mA3UI.h"
#include "game/ui/maps/mA4UI.h"
#include "game/ui/maps/mA5UI.h"
#include "game/ui/maps/mX1UI.h"
#include "game/ui/maps/mX2UI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/ScrollBar.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/map/MapAdventure.h"
#include "mod/advanture/map/MapLogic.h"
#include "mod/advanture/map/MapScreenModel.h"
#include "mod/core/Fight.h"
#include "mod/core/Global.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/display/Events.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_MAP, MapView)

namespace {

std::shared_ptr<View> mapViewZoneMap(int32_t zone) {
    // The fallback to mA1UI matters because changeZone uses the new box without a null check.
    switch (MapScreenModel::layoutZone(zone)) {
        case 1: return Component::create<mA2UI>();
        case 2: return Component::create<mA3UI>();
        case 3: return Component::create<mA4UI>();
        case 4: return Component::create<mA5UI>();
        case 5: return Component::create<mX1UI>();
        case 6: return Component::create<mX2UI>();
        default: return Component::create<mA1UI>();
    }
}

std::shared_ptr<Component> mapViewChild(const std::shared_ptr<View>& box, const std::string& name) {
    if (!box) return nullptr;
    return std::dynamic_pointer_cast<Component>(box->getChildByName(name));
}

// Where the marker goes in a zone map: directly above the zone's pictures,
// below the marks and NPCs. Zone 3 has two pictures, and the second lies
// over the marks of its half, so the marker goes above both; elsewhere this
// is the second child.
int mapViewMarkerIndex(const View& box) {
    int i = 0;
    while (i < box.numChildren()) {
        auto* picture = dynamic_cast<Image*>(box.getChildAt(i).get());
        if (!picture || picture->url().rfind(MapScreenModel::ZONE_PICTURE_PREFIX, 0) != 0) break;
        ++i;
    }
    // Without a zone picture in front the count is 0, and 1 still puts the marker above the first
    // child.
    return std::max(i, 1);
}

// How far apart two boxes of the zone map lie (0 when they touch or
// overlap), then how far apart their centres are.
std::pair<double, double> mapViewGap(const rt::DisplayObject& a, const rt::DisplayObject& b) {
    // An axis counts only where the boxes are apart: a gap of 3 across and 4 down gives 5, while
    // an overlap on one axis leaves just the other's gap.
    const double dx = std::max({0.0, a.x() - (b.x() + b.width()), b.x() - (a.x() + a.width())});
    const double dy = std::max({0.0, a.y() - (b.y() + b.height()), b.y() - (a.y() + a.height())});
    const double cx = (a.x() + a.width() / 2) - (b.x() + b.width() / 2);
    const double cy = (a.y() + a.height() / 2) - (b.y() + b.height() / 2);
    return {std::hypot(dx, dy), std::hypot(cx, cy)};
}

}  // namespace

MapView::MapView() : _npc_center(std::make_unique<MapNpcCenter>()) {}

void MapView::initialize() {
    MapUI::initialize();
    changeZone();
    scroll->setThumbPercent(0.1);
    scroll->setDisabled(true);
    scroll->setVisible(false);
    // onClick passes on the name of the tapped object, so the marker needs one of its own.
    role->setName("role");
    on(scroll, "change", &MapView::onScrollBarChange);
    bindSetter(&MapView::mapSelectChange, &MapAdventure::statics(), "map_obj");
    bindSetter(&MapView::flushFight, &Fight::statics(), "round_flag");
    on(self(), rt::MouseEvent::CLICK, &MapView::onClick);
    on(btnQuick, "select", &MapView::onQuickBtn);
    on(std::static_pointer_cast<GameEventCenter>(GameEventCenter::inst().shared_from_this()),
       VGameEvent::EVENT_MAP_LAND, &MapView::onMapLand);
}

void MapView::show(const rt::Value& param) {
    MapUI::show(param);
    changeZone();
    flushQuickBtn();
    // changeZone writes the level only when it builds the box; a box kept from the last showing
    // gets the present level here.
    if (auto zone1 = std::dynamic_pointer_cast<mA2UI>(box))
        zone1->egglb->setText(rt::numberToString(MapScreenModel::eggTowerLevel()));
}

void MapView::onMapLand(rt::Event&) { changeZone(); }

void MapView::changeZone() {
    MapLogic& logic = MapLogic::getInst();
    const int32_t c = logic.map_zone();
    if (c != _last_zone) {
        if (box && box->parent()) box->parent()->removeChild(box);
        box = mapViewZoneMap(c);
        if (auto zone1 = std::dynamic_pointer_cast<mA2UI>(box))
            zone1->egglb->setText(rt::numberToString(MapScreenModel::eggTowerLevel()));
        box->setX(MapScreenModel::BOX_X);
        box->setY(MapScreenModel::BOX_Y);
        addChild(box);
        setBoxContentSize();
    }
    // flushRoleUI shows the marker and hides its spot whenever this layout has that spot. The
    // lines below must therefore follow it: when the marker does not belong here, they hide it
    // again and bring the spot back.
    flushRoleUI();
    const bool flag = MapScreenModel::markerShown(Advanture::cur_type(), c, _last_fightzone);
    role->setVisible(flag);
    showLastMapUIobj(!flag);
    _last_zone = c;
    // onClick hands these tags on when a zone button is tapped, so they must follow the zone. A
    // layout may lack either button.
    if (auto b0 = mapViewChild(box, "b0")) b0->setTag(rt::Value(MapScreenModel::zoneButtonTag(c, false)));
    if (auto b1 = mapViewChild(box, "b1")) b1->setTag(rt::Value(MapScreenModel::zoneButtonTag(c, true)));
    scroll->setTarget(box);
    scroll->setScroll(0, MapScreenModel::scrollMax(box->width()), 0);
    const CMap::MapZone* zone = logic.getMapZoneObj();
    map_name->setText(zone ? zone->name : std::string());
}

void MapView::flushRoleUI() {
    auto spot = mapViewChild(box, MapScreenModel::spotName(role->tag().toInt32()));
    if (!spot) {
        role->setVisible(false);
        return;
    }
    role->setVisible(true);
    // The marker index is at least 1, so in an empty box the limit brings it down to 0, the only
    // valid place.
    box->addChildAt(role, std::min(mapViewMarkerIndex(*box), box->numChildren()));
    spot->setVisible(false);
    // The marker is centred on the spot and shares its lower edge. A spot at x 100, 40 wide, with
    // a marker 60 wide gives 100 + 20 - 30 = 90.
    role->setX(spot->x() + spot->width() * 0.5 - role->width() * 0.5);
    role->setY(spot->y() + spot->height() - role->height());
}

void MapView::showLastMapUIobj(bool flag) {
    if (auto spot = mapViewChild(box, MapScreenModel::spotName(role->tag().toInt32()))) spot->setVisible(flag);
}

void MapView::mapSelectChange(const rt::Value&) {
    // The value is the map's id; the row is the adventure's (an event map
    // has no spot: the marker stays).
    const CMap::MapObj* map = MapAdventure::map_obj();
    if (!map || !map->normal || !box) return;
    _last_fightzone = map->zone.v();
    // The tag still names the old map here, so its spot comes back before the tag changes; after
    // setTag it would stay hidden.
    showLastMapUIobj(true);
    role->setTag(rt::Value(map->index));
    flushRoleUI();
}

void MapView::flushFight(const rt::Value&) {
    std::string text = MapScreenModel::fightSpeedText();
    if (fight_speed->text() != text) fight_speed->setText(text);
}

void MapView::onClick(rt::Event& e) {
    auto* t = dynamic_cast<rt::DisplayObject*>(e.target());
    if (!t) return;
    auto* c = dynamic_cast<Component*>(t);
    const bool isButton = dynamic_cast<Button*>(t) != nullptr;
    std::string name = t->name();
    // A caption lets the touch through to what lies below it; where that is
    // only the zone's ground, the touch is its mark's or hotspot's.
    if (name.empty() && !isButton && box && (t == box.get() || box->contains(t)))
        if (auto* m = dynamic_cast<rt::MouseEvent*>(&e)) name = captionOwnerAt(m->stageX, m->stageY);
    MapScreenModel::tap(*_npc_center, name, isButton, c ? c->tag() : rt::Value(), [this] { changeZone(); });
}

std::string MapView::captionOwnerAt(double stageX, double stageY) const {
    if (!box) return {};
    const rt::Point at = box->globalToLocal({stageX, stageY});
    // Goes from the topmost child down, so where captions overlap, the upper one decides. Names
    // and buttons are skipped: only a visible, unnamed label counts.
    for (int i = box->numChildren() - 1; i >= 0; --i) {
        auto caption = box->getChildAt(i);
        if (!caption->visible() || !caption->name().empty() || !dynamic_cast<Label*>(caption.get())) continue;
        if (at.x < caption->x() || at.x > caption->x() + caption->width() || at.y < caption->y() ||
            at.y > caption->y() + caption->height())
            continue;
        // Its owner is the named picture nearest to it (the marker, which
        // moves, and the zone buttons, which have captions of their own,
        // own none).
        std::string owner;
        std::pair<double, double> best{INFINITY, INFINITY};
        for (int j = 0; j < box->numChildren(); ++j) {
            auto o = box->getChildAt(j);
            if (o->name().empty() || o.get() == role.get() || !dynamic_cast<Image*>(o.get())) continue;
            const auto gap = mapViewGap(*caption, *o);
            // Pairs compare the box gap first and the centre distance only when the gaps are
            // equal. If a caption touches two pictures, both gaps are 0 and the nearer centre
            // wins; on a full tie the earlier child stays.
            if (gap < best) {
                best = gap;
                owner = o->name();
            }
        }
        return owner;
    }
    return {};
}

void MapView::setBoxContentSize() {
    // The size is read before drawing and set back afterwards, because the rectangle is taller
    // than the content by BOX_EXTRA_HEIGHT. The scroll rectangle includes that extra strip, and
    // the fill's alpha of 0 keeps the ground invisible.
    const double w = box->width();
    const double h = box->height();
    auto& g = box->graphics();
    g.clear();
    g.beginFill(0xffff00, 0);
    g.drawRect(0, 0, w, h + MapScreenModel::BOX_EXTRA_HEIGHT);
    g.endFill();
    box->setWidth(w);
    box->setHeight(h);
    box->setScrollRect(rt::Rectangle{0, 0, w, h + MapScreenModel::BOX_EXTRA_HEIGHT});
}

void MapView::onScrollBarChange(rt::Event&) {
    if (!box || !box->scrollRect()) return;
    // Only x changes on the copy, so the size set by setBoxContentSize stays.
    rt::Rectangle r = *box->scrollRect();
    r.x = scroll->value();
    box->setScrollRect(r);
}

void MapView::flushQuickBtn() { btnQuick->setVisible(MapScreenModel::bossStep() != 0); }

void MapView::onQuickBtn(rt::Event&) {
    // Asked again, since the button's visibility dates from the last show and the step may have
    // become 0 since.
    const int32_t h = MapScreenModel::bossStep();
    if (h == 0) return;
    const int32_t age = Global::player ? Global::player->age() : 0;
    rt::ValueArray entries;
    // The entries share one callback; dy tells them apart and reaches quickEnter through quickCb.
    for (const auto& q : MapScreenModel::quickEntries(h, age, MapScreenModel::eggTowerLevel()))
        entries.push_back(rt::Value::object(
            {{"lb", q.lb}, {"cb", rt::Handler(this, &MapView::quickCb)}, {"dy", q.dy}}));
    SUIHelp::popBtn(rt::Value::array(std::move(entries)), true, rt::Value(1), true);
    Pop::pop(MapScreenModel::TEXT_QUICK_FEE);
}

void MapView::quickCb(const rt::Value&, const std::string& dy) { MapScreenModel::quickEnter(*_npc_center, dy); }

}  // namespace tw
