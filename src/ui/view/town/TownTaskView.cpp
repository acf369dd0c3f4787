/*
 * Shows the manor's tasks as list rows, with a cover panel for the one that is running. show
 * stores the manor in _data, fills the list and calls flush, which reads the task id and start
 * time to choose the cover's texts. The handlers mostly ask first, then call the Town model and
 * flush again, so the screen takes its state from the model rather than keeping its own. Task ids
 * start at 1 and match the row index plus one; id 0 means that no task is running.
 */
#include "ui/view/town/TownTaskView.h"

#include <cmath>

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/LangManager.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/conf/CTown.h"
#include "mod/log/Pop.h"
#include "mod/town/Town.h"
#include "mod/town/VTown.h"
#include "rt/core/Number.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/ViewControl.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/TimeHelp.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_TOWN_TASK, TownTaskView)

void TownTaskView::initialize() {
    TownTaskUI::initialize();
    // Bound once here: every opening reuses the same listener.
    on(btn2, "select", &TownTaskView::onclick2);
    list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &TownTaskView::listRender)));
}

// The numbers only give the list its length; listRender works from the row index and does not read
// them.
rt::Value TownTaskView::rows() {
    rt::ValueArray out;
    for (int i = 1; i <= ROWS; ++i) out.push_back(rt::Value(i));
    return rt::Value::array(std::move(out));
}

void TownTaskView::show(const rt::Value& param) {
    _data = param.native<VTown>();
    if (!_data) {
        ViewControl::pop();
        return;
    }
    // The rows must be set here, because flush returns before its list refresh when no task is
    // running.
    list->setArray(rows());
    flush();
    TownTaskUI::show(param);
}

void TownTaskView::flush() {
    if (!_data) return;
    const VTown& t = *_data;
    l0->setText("自动执行任务统计:  + " + rt::numberToString(t.getAutoTaskExp()) + " 声望/天");
    const int32_t id = t.taskid.v();
    if (id == 0) {
        gp->setVisible(false);
        return;
    }
    gp->setVisible(true);
    l1->setText("当前任务: " + CTown::getTaskName(id).value_or(""));
    l3->setText("任务奖励: " + rt::numberToString(t.getTaskPrise()) + "声望(最大" +
                rt::numberToString(CTown::getTaskExpX(id, 6)) + ")");
    const int32_t start = t.tasktime.v();
    const std::string left = TimeString::getLeftTimeMin(start, CTown::getTaskMaxTime(id));
    // The longest time is tested first, since a task past it is also past the shortest and would
    // otherwise be offered as an early settlement. As an example, with limits of 7200 and 28800
    // seconds, a task started three hours ago falls in the middle case, and one started nine hours
    // ago in this one.
    if (TimeHelp::compareTimeStampSec(start, CTown::getTaskMaxTime(id))) {
        l2->setText("任务完成");
        l2->setColor(rt::Value(COLOR_GREEN));
        // The label only describes the action. onclick2 tests the shortest time alone, so this
        // label and the early one both lead to a settlement, and the third leads to giving up.
        btn2->setLabel("结算收益");
    } else if (TimeHelp::compareTimeStampSec(start, CTown::getTaskMinTime(id))) {
        l2->setText("剩余时间:" + left + "(满2小时可提前结算)");
        l2->setColor(rt::Value(COLOR_GREEN));
        btn2->setLabel("提前结算");
    } else {
        l2->setText("剩余时间: " + left + "(满2小时可提前结算)");
        l2->setColor(rt::Value(COLOR_WHITE));
        btn2->setLabel("放弃任务");
    }
    list->refresh();
}

void TownTaskView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= list->length()) return;
    auto lb = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb"));
    auto lb2 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb2"));
    auto lb3 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb3"));
    auto btn = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"));
    auto btnup = std::dynamic_pointer_cast<Button>(cell->getChildByName("btnup"));
    if (!lb || !lb2 || !lb3 || !btn || !btnup) return;
    // Placeholders remain in a reused cell when the row has no task or no manor is set.
    lb->setText("-");
    lb2->setText("-");
    lb3->setText("");
    // Rows past the end of the task table stop here, before an id is made from the index.
    if (index >= static_cast<int>(std::size(CTown::_town_task)) || !_data) return;
    const int32_t id = index + 1;
    const int32_t autoLvl = _data->getAutoTaskLvl(id);
    std::string name = CTown::getTaskName(id).value_or("");
    // The automatic level is added to the name only once it is above 0, as in " +2".
    if (autoLvl > 0) name += " +" + rt::numberToString(autoLvl);
    lb->setText(name);
    // Seconds become minutes, rounded up: 90 seconds shows as 2. Dividing by 60.0 keeps the
    // fraction that an integer division would drop before the rounding.
    lb2->setText("时间: " + rt::numberToString(std::ceil(CTown::getTaskMinTime(id) / 60.0)) + "~" +
                 rt::numberToString(std::ceil(CTown::getTaskMaxTime(id) / 60.0)) + "分钟");
    lb3->setText("奖励: " + rt::numberToString(CTown::getTaskExpX(id, 2)) + "~" +
                 rt::numberToString(CTown::getTaskExpX(id, 6)) + "声望");
    // Both buttons carry the task id, not the row index, so the handlers can pass the tag straight
    // to the model.
    btn->setTag(rt::Value(id));
    btnup->setTag(rt::Value(id));
    // Cells are reused: one listener per button (naming it again adds none).
    on(btn, "select", &TownTaskView::onStartTask);
    on(btnup, "select", &TownTaskView::onclick1);
    // A task's automatic level can be raised only when the manor's level is above the task id: at
    // manor level 4, tasks 1 to 3 are open and task 4 is not.
    btnup->setDisabled(id >= _data->lvl());
}

void TownTaskView::onStartTask(rt::Event& e) {
    auto* b = dynamic_cast<Button*>(e.currentTarget());
    if (!b || !_data) return;
    const int32_t id = b->tag().toInt32();
    // The confirmation may outlive the screen: the task is started either way, and only the redraw
    // needs the view.
    std::weak_ptr<TownTaskView> weak = selfAs<TownTaskView>();
    AlertView::show("开始执行任务: " + CTown::getTaskName(id).value_or(""), [weak, id] {
        Town::getInst().startTask(id);
        if (auto self = weak.lock()) self->flush();
    });
}

void TownTaskView::onclick1(rt::Event& e) {
    auto* b = dynamic_cast<Button*>(e.currentTarget());
    if (!b || !_data) return;
    const int32_t id = b->tag().toInt32();
    const int32_t autoLvl = _data->getAutoTaskLvl(id);
    // A task at the top automatic level gets a notice instead of a question, so no cost is looked
    // up for a level beyond it.
    if (autoLvl >= CTown::getAutoTaskMaxLvl()) {
        Pop::pop(VTown::TEXT_MAX_LVL);
        return;
    }
    // The species name stays empty when the manor has no task pet record, which avoids reading
    // through a null one.
    const std::string species = _data->taskpet_midO ? CMst::getName2(*_data->taskpet_midO) : std::string();
    std::weak_ptr<TownTaskView> weak = selfAs<TownTaskView>();
    // The arguments fill {0}, {1} and {2} of ASK_AUTO in this order: the number of pets for the
    // present automatic level, the pet level this task asks for, and the species.
    AlertView::show(langFormat(ASK_AUTO, CTown::getUpgradeTaskPetCount(autoLvl), CTown::getAutoTaskCostPetLvl(id),
                               species),
                    [weak, id] {
                        // The redraw is passed as a callback, so it runs when the model reports
                        // back and not necessarily before this call returns.
                        Town::getInst().levelupAutoTask(id, [weak] {
                            if (auto self = weak.lock()) self->flush();
                        });
                        // The list becomes the table's task names: nine rows,
                        // task 9 included, until the next show.
                        if (auto self = weak.lock()) self->list->setArray(taskNames());
                    });
}

// Since listRender goes by position, putting names in place of numbers changes only how many rows
// there are, not what a row shows.
rt::Value TownTaskView::taskNames() {
    rt::ValueArray out;
    for (const char* name : CTown::_town_task) out.push_back(rt::Value(name));
    return rt::Value::array(std::move(out));
}

void TownTaskView::onclick2(rt::Event&) {
    if (!_data) return;
    const int32_t id = _data->taskid.v();
    if (id == 0) return;
    // The time is tested again at the tap, because the label dates from the last flush. If the
    // shortest time has passed since then, the task is settled without a question even though the
    // button still offers to give up.
    if (TimeHelp::compareTimeStampSec(_data->tasktime.v(), CTown::getTaskMinTime(id))) {
        Town::getInst().endTownTask();
        flush();
        return;
    }
    std::weak_ptr<TownTaskView> weak = selfAs<TownTaskView>();
    // Giving up brings no reputation, so it is confirmed first; settling above needs no question.
    AlertView::show(ASK_GIVE_UP, [weak] {
        Town::getInst().stopTask();
        if (auto self = weak.lock()) self->flush();
    });
}

}  // namespace tw
