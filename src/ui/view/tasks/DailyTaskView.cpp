#include "ui/view/tasks/DailyTaskView.h"

#include <memory>

#include "Config.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/handlers/Handler.h"
#include "mod/task/TaskLogic.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/TimeHelp.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_TASK, DailyTaskView)

DailyTaskView::DailyTaskView() {
    // The close button leads home, whoever opened the screen.
    _pop_ = false;
}

void DailyTaskView::initialize() {
    DailyTaskUI::initialize();
    list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &DailyTaskView::listRender)));
}

rt::Value DailyTaskView::rows(bool fill) {
    rt::ValueArray out;
    if (TaskLogic* logic = TaskLogic::inst()) {
        const auto& tasks = fill ? logic->list() : logic->tasks();
        for (const auto& t : tasks) out.push_back(t ? rt::Value(t) : rt::Value(nullptr));
    }
    return rt::Value::array(std::move(out));
}

void DailyTaskView::show(const rt::Value& param) {
    DailyTaskUI::show(param);
    if (TaskLogic* logic = TaskLogic::inst()) logic->forceUpdate();
    list->setArray(rows(true));
    // Once a second while shown (the node stops it on hide).
    every(Config::GAME_FPS, &DailyTaskView::flushTime);
    list->scrollTo(param.toInt32());
}

void DailyTaskView::flushTime() {
    // The manager replaces tasks in place (a hand-in, a refresh) and drops
    // special ones: the rows are read again. While they are the same tasks
    // only the visible rows are rendered again (nothing else of the list is
    // touched, so an unchanged row draws nothing new).
    rt::Value fresh = rows(false);
    if (sameRows(fresh, list->array())) {
        list->renderItems();
        return;
    }
    const auto& bar = list->scrollBar();
    const double value = bar ? bar->value() : 0;
    list->setArray(fresh);
    if (bar) bar->setValue(value);
}

bool DailyTaskView::sameRows(const rt::Value& a, const rt::Value& b) {
    if (a.length() != b.length()) return false;
    for (size_t i = 0; i < a.length(); ++i)
        if (a[i].native<VTask>() != b[i].native<VTask>()) return false;
    return true;
}

std::string DailyTaskView::refreshLabel(double leftMs) {
    return leftMs > 0 ? TimeString::format(rt::toInt32(leftMs)) : std::string(TEXT_REFRESH);
}

void DailyTaskView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= list->length()) return;
    auto lb = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb"));
    auto lb2 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb2"));
    auto btn1 = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn1"));
    auto btn2 = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn2"));
    if (!lb || !lb2 || !btn1 || !btn2) return;
    auto task = list->getItem(index).native<VTask>();
    // A slot the manager could not fill shows an empty row.
    for (const auto& c : {std::static_pointer_cast<Component>(lb), std::static_pointer_cast<Component>(lb2),
                          std::static_pointer_cast<Component>(btn1), std::static_pointer_cast<Component>(btn2)})
        c->setVisible(task != nullptr);
    if (!task) return;
    task->update(rt::Value(nullptr));
    TaskLogic* logic = TaskLogic::inst();
    btn1->setLabel(refreshLabel(logic ? logic->cooldownLeft(index) : 0));
    lb->setText(task->task_name + "( " + rt::numberToString(task->cur_val.v()) + " / " +
                rt::numberToString(task->demand_main.v()) + " )");
    lb2->setText(task->prise_str().value_or(""));
    btn1->setTag(rt::Value(index));
    btn2->setTag(rt::Value(index));
    // Cells are reused: one listener per button (naming it again adds none).
    on(btn1, "select", &DailyTaskView::onClickGiveUp);
    on(btn2, "select", &DailyTaskView::onClickBuy);
}

void DailyTaskView::onClickGiveUp(rt::Event& e) {
    auto* btn = dynamic_cast<Button*>(e.currentTarget());
    TaskLogic* logic = TaskLogic::inst();
    if (!btn || !logic) return;
    const int32_t index = btn->tag().toInt32();
    std::weak_ptr<DailyTaskView> weak = selfAs<DailyTaskView>();
    if (logic->checkTaskisCd(index)) {
        AlertView::show(ASK_REFRESH_PAID, [weak, index] {
            auto self = weak.lock();
            TaskLogic* l = TaskLogic::inst();
            if (!self || !l) return;
            l->resetTaskByDoubleFight(index);
            self->flushTime();
        });
    } else {
        AlertView::show(ASK_REFRESH, [weak, index] {
            auto self = weak.lock();
            TaskLogic* l = TaskLogic::inst();
            if (!self || !l) return;
            l->resetTask(index);
            self->flushTime();
        });
    }
}

void DailyTaskView::onClickBuy(rt::Event& e) {
    auto* btn = dynamic_cast<Button*>(e.currentTarget());
    if (!btn) return;
    std::weak_ptr<Button> weakBtn = btn->selfAs<Button>();
    std::weak_ptr<DailyTaskView> weak = selfAs<DailyTaskView>();
    AlertView::show(ASK_SUBMIT, [weak, weakBtn] {
        auto self = weak.lock();
        auto b = weakBtn.lock();
        TaskLogic* l = TaskLogic::inst();
        if (!self || !b || !l) return;
        // The row the button stands for when the player confirms.
        l->getPrise(b->tag().toInt32());
        self->flushTime();
    });
}

}  // namespace tw
