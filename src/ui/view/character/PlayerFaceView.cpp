/*
 * Shows the face house's faces in a grid and opens one shared detail panel for the face tapped.
 * The grid holds only face ids; states are read from the PlayerFace model whenever a cell or the
 * panel is drawn, so a model event needs no more than a list refresh. The panel keeps the id it
 * was shown with, and its buttons close it before they wear the face or ask about its task. A
 * state's last decimal digit is its kind, while the model's helpers derive the stage from the
 * whole number.
 */
#include "ui/view/character/PlayerFaceView.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/TextArea.h"
#include "kit/core/handlers/Handler.h"
#include "iterface/IValue.h"
#include "mod/attr/AttrCenter.h"
#include "mod/conf/CIcon.h"
#include "mod/conf/CPlayerFace.h"
#include "mod/core/Global.h"
#include "mod/facehouse/PlayerFace.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/log/Pop.h"
#include "mod/task/TaskLogic.h"
#include "rt/core/Number.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/ViewControl.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_PLAYER_FACE, PlayerFaceView)

namespace {

// May be null, so callers test it before use.
PlayerFace* playerFaceModel() { return Global::player_face.ref().get(); }

// The daily task screen opened on the face tasks' row.
void playerFaceGoTasks() { ViewControl::switchView(ViewIds::VIEW_TASK, rt::Value(5), true, false); }

// An effect without a value is described as 0, and one without a description gives an empty line.
std::string playerFaceEffect(const AttrEft& b) {
    return AttrCenter::getInst()->getDes(b.type, b.type2, b.value ? b.value->v() : 0).value_or("");
}

}  // namespace

// ---- the grid ---------------------------------------------------------------------

void PlayerFaceView::initialize() {
    PlayerFaceUI::initialize();
    // Created once and reused for each face, so the panel's show has to reset whatever the face
    // before left behind.
    _detail_view = Component::create<PlayerFaceDetail>();
    list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &PlayerFaceView::listRender)));
    auto center = std::static_pointer_cast<GameEventCenter>(GameEventCenter::inst().shared_from_this());
    // The handler is named for the panel's closing, but what calls it is the model's UI_EVENT.
    on(center, PlayerFace::UI_EVENT, &PlayerFaceView::onDetailClose);
}

void PlayerFaceView::show(const rt::Value& param) {
    PlayerFaceUI::show(param);
    PlayerFace* model = playerFaceModel();
    if (!model) return;
    const std::vector<int32_t> faces = model->getFace();
    // Runs before the list is filled, because listRender reads the states from the model.
    model->checkFaceTaskState(faces);
    rt::ValueArray rows;
    for (int32_t id : faces) rows.push_back(rt::Value(id));
    list->setArray(rt::Value::array(std::move(rows)));
    // The hint comes back at each showing until the saved faces hold at least one entry; without a
    // save object they count as empty.
    const rt::Value saved = GameDb::ext_obj ? GameDb::ext_obj->getTempExtVal(CDbExt::PLAYER_FACES) : rt::Value(nullptr);
    if (!saved.isObject() || saved.asObject()->empty()) Pop::pop(TEXT_FIRST_HINT);
}

PlayerFaceView::StateLook PlayerFaceView::stateLook(int32_t state, bool worn) {
    // Only the last digit counts here: 11 and 21 look the same. Being worn is a separate fact, so
    // an unlocked face reads as in use when worn, and a face on a task gets a star.
    switch (state % 10) {
        case CPlayerFace::STATE_UNLOCK:
            if (worn) return {"使用中", false, 0x11ED00, 0.2};
            return {"", true, 0, 0};
        case CPlayerFace::STATE_EQUIPED: return {"使用中", false, 0x11ED00, 0.2};
        case CPlayerFace::STATE_TASK: return {worn ? "任务中*" : "任务中", false, 0x112300, 0.2};
        default: return {"未解锁", false, 0x000000, 0.6};
    }
}

void PlayerFaceView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    PlayerFace* model = playerFaceModel();
    if (!cell || !model || index < 0 || index >= list->length()) return;
    const int32_t faceId = list->getItem(index).toInt32();
    auto img = std::dynamic_pointer_cast<Image>(cell->getChildByName("img"));
    auto btn = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"));
    auto bg = std::dynamic_pointer_cast<Image>(cell->getChildByName("lbstatebg"));
    auto state = std::dynamic_pointer_cast<Label>(cell->getChildByName("lbstate"));
    if (!img || !btn || !bg || !state) return;
    const CPlayerFace::Face* row = CPlayerFace::getFace(faceId);
    // Set ahead of the picture's address; a face without a configuration row falls back to icon 0.
    img->set_is_foot_point(true);
    img->setXurl(CIcon::genIcon(row ? row->mid : 0));
    btn->setTag(rt::Value(faceId));
    on(btn, "select", &PlayerFaceView::onClick);
    const StateLook look = stateLook(model->getFaceState(faceId), model->equiped_faceid() == faceId);
    state->setText(look.text);
    // The one look that keeps its colour has an empty text, so there is nothing to paint.
    if (!look.keepColor) state->setColor(rt::Value(static_cast<double>(look.color)));
    bg->setAlpha(look.bandAlpha);
}

void PlayerFaceView::onClick(rt::Event& e) {
    auto* b = dynamic_cast<Button*>(e.target());
    // A tag that reads as false, such as face id 0, opens nothing.
    if (!b || !b->tag().toBoolean()) return;
    StageClickUtl::add(_detail_view, b->tag());
}

void PlayerFaceView::onDetailClose(rt::Event&) { list->refresh(); }

// ---- the detail panel -------------------------------------------------------------

void PlayerFaceDetail::initialize() {
    PlayerFaceDetailUI::initialize();
    // Its panel alone: a tap above or below it closes it.
    fitToContent();
    setY(PANEL_Y);
    on(btn, "select", &PlayerFaceDetail::onClickEquip);
    on(btnTask, "select", &PlayerFaceDetail::onClickTask);
    detail->setSelectable(false);
}

void PlayerFaceDetail::show(const rt::Value& param) {
    _faceId = param.toInt32();
    // The panel is shared, so the text would otherwise open where the last face was left scrolled.
    detail->scrollTo(0);
    PlayerFaceDetailUI::show(param);
    PlayerFace* model = playerFaceModel();
    const CPlayerFace::Face* row = CPlayerFace::getFace(_faceId);
    if (!model) return;
    const int32_t state = model->getFaceState(_faceId);
    // A zero-based stage index, negative when no stage is unlocked: -1 shows the bare name, 0 adds
    // "(Lv.1)".
    const int32_t idx = PlayerFace::getUnlockEftIndexByState(state);
    // The next unlock task, 0 when there is none; for locked and unlocked faces that turns the
    // task button off.
    const int32_t next = model->checkNextTask(state, _faceId);
    const std::string name = row ? row->name : "";
    nickname->setText(idx < 0 ? name : name + " (Lv." + rt::numberToString(idx + 1) + ")");
    switch (state % 10) {
        case CPlayerFace::STATE_LOCK:
            btn->setDisabled(true);
            btnTask->setDisabled(next == 0);
            _showUnlock();
            break;
        case CPlayerFace::STATE_TASK:
            // Here the whole state is compared, not its last digit: a face on a task can be
            // activated only when its state is above 3.
            btn->setDisabled(state <= 3);
            btnTask->setDisabled(false);
            _showUnlock();
            break;
        case CPlayerFace::STATE_UNLOCK:
            btn->setDisabled(false);
            btnTask->setDisabled(next == 0);
            _showUnlock();
            break;
        case CPlayerFace::STATE_EQUIPED:
            btn->setDisabled(true);
            btnTask->setDisabled(false);
            _showUnlock();
            break;
        default: break;
    }
}

// Builds the text from the current stage upwards. With index 1 it starts at Lv.2, shown without a
// task, and Lv.3 and later name their unlock task; with -1 every stage that has data is listed
// with its task.
std::string PlayerFaceDetail::detailText(int32_t faceId, int32_t state) {
    const CPlayerFace::Face* row = CPlayerFace::getFace(faceId);
    if (!row || !row->efts) return "未知";
    const auto* solid = CPlayerFace::solid_data(faceId);
    const int32_t idx = PlayerFace::getUnlockEftIndexByState(state);
    const int32_t nEfts = static_cast<int32_t>(row->efts->size());
    const int32_t nSolid = solid ? static_cast<int32_t>(solid->size()) : 0;
    // The worn and the permanent effects are separate lists that may differ in length, so the loop
    // runs to the longer one and each access checks its own bound.
    const int32_t n = std::max(nEfts, nSolid);
    PlayerFace* model = playerFaceModel();
    std::string out;
    for (int32_t i = 0; i < n; ++i) {
        if (i < idx) continue;
        const bool hasEft = i < nEfts;
        const bool hasSolid = i < nSolid && (*solid)[static_cast<size_t>(i)].has_value();
        if (!hasEft && !hasSolid) continue;
        out += " <textformat leftmargin='25' leading='1'>";
        out += "<font size='25'>Lv." + rt::numberToString(i + 1) + " " + row->name + "</font><br>";
        if (i > idx) out += "解锁任务: " + (model ? model->getTaskDes(faceId, i) : std::string()) + "<br><br>";
        out += "加成效果: <br>";
        if (hasEft)
            if (const auto& eft = (*row->efts)[static_cast<size_t>(i)].eft)
                for (const AttrEft& b : *eft) out += "<font size='18'>" + playerFaceEffect(b) + "</font><br>";
        if (nSolid > 0) {
            // Past its end the permanent list repeats its last entry: with 2 entries, stage index
            // 3 uses entry 1. An entry inside the list that is empty adds no lines.
            const size_t j = static_cast<size_t>(i < nSolid ? i : nSolid - 1);
            if (const auto& list = (*solid)[j])
                for (const AttrEft& b : *list)
                    out += "<font color='#00a900' size='17'> 永久 ·</font><font size='18'>" + playerFaceEffect(b) +
                           "</font><br>";
        }
        out += " </textformat>\n";
    }
    return out.empty() ? "未知" : out;
}

void PlayerFaceDetail::_showUnlock() {
    PlayerFace* model = playerFaceModel();
    if (!CPlayerFace::getFace(_faceId) || !model) return;
    detail->setText(detailText(_faceId, model->getFaceState(_faceId)));
    btn->setLabel("激活");
}

void PlayerFaceDetail::onClickEquip(rt::Event&) {
    StageClickUtl::remove(selfAs<PlayerFaceDetail>());
    PlayerFace* model = playerFaceModel();
    // The face already worn is not equipped a second time.
    if (model && model->equiped_faceid() != _faceId) model->equipFace(_faceId, false);
}

void PlayerFaceDetail::onClickTask(rt::Event&) {
    PlayerFace* model = playerFaceModel();
    // Copied because the panel is reused: by the time the question is answered it may show another
    // face, and the confirmation must still act on this one.
    const int32_t faceId = _faceId;
    StageClickUtl::remove(selfAs<PlayerFaceDetail>());
    if (!model) return;
    const int32_t state = model->getFaceState(faceId);
    const int32_t next = model->checkNextTask(state, faceId);
    const int32_t kind = state % 10;
    // A task is already running, so the answer only leads to the task screen and creates nothing.
    if (kind == CPlayerFace::STATE_TASK) {
        AlertView::show(ASK_TASK, [] { playerFaceGoTasks(); });
    } else if ((kind == CPlayerFace::STATE_EQUIPED || kind == CPlayerFace::STATE_LOCK ||
                kind == CPlayerFace::STATE_UNLOCK) &&
               next != 0) {
        // The description is optional; without the task logic or a text for this task the question
        // stands alone.
        TaskLogic* logic = TaskLogic::inst();
        const std::string des = logic ? logic->getDesByType(PlayerFace::TASK_FAMILY, next).value_or("") : "";
        AlertView::show(std::string(ASK_TASK) + "\n" + des, [faceId] {
            PlayerFace* m = playerFaceModel();
            // The task is created only on confirmation, and the screen changes only if that
            // succeeded. The model is fetched anew, since it may have changed while the question
            // was open.
            if (m && m->createLockTask(faceId)) playerFaceGoTasks();
        });
    }
}

}  // namespace tw
