/*
 * Lists the tasks a TaskNMan currently offers and sends claims back to it. show takes the tree
 * from the parameter, flushList turns its tasks into rows, and listRender puts each task's id on
 * its claim button, where onClick finds it.
 */
#include "ui/view/tasks/NManView.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/log/Pop.h"
#include "mod/task/TaskNMan.h"
#include "rt/core/Int32.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_POPUP(PopIds::NMAN_TASK, NManView)

NManView::NManView() { setY(180); }

void NManView::initialize() {
    NManTaskUI::initialize();
    list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &NManView::listRender)));
}

void NManView::show(const rt::Value& param) {
    NManTaskUI::show(param);
    _logic = param.native<TaskNMan>();
    Pop::pop(TEXT_HINT);
    flushList();
}

void NManView::flushList() {
    rt::ValueArray rows;
    // Without a tree the array is empty, which also clears the rows left from an earlier opening.
    if (_logic)
        for (const auto& t : _logic->getShowTasks()) rows.push_back(rt::Value(t));
    list->setArray(rt::Value::array(std::move(rows)));
}

void NManView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= list->length()) return;
    auto task = list->getItem(index).native<VTask>();
    auto lb0 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb0"));
    auto lb2 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb2"));
    auto btn = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"));
    if (!task || !lb0 || !lb2 || !btn) return;
    // The update comes before the demand is checked below, so the button follows the refreshed
    // task.
    task->update(rt::Value(nullptr));
    lb0->setText(task->task_name);
    lb2->setText(task->prise_str().value_or(""));
    if (task->checkDemand()) {
        btn->setVisible(true);
        // The tag is written at each render because a reused cell may have stood for another task
        // before.
        btn->setTag(rt::Value(task->id));
        // Cells are reused: one listener per button (naming it again adds none).
        on(btn, "select", &NManView::onClick);
    } else {
        // A reused cell may still show the button of a finished task, so it has to be hidden
        // explicitly.
        btn->setVisible(false);
    }
}

void NManView::onClick(rt::Event& e) {
    auto* btn = dynamic_cast<Button*>(e.currentTarget());
    if (!btn || !_logic) return;
    const double id = btn->tag().toNumber();
    // The tree is asked by the id less 100: a tag of 103 claims number 3.
    _logic->getPrise(rt::toInt32(id - 100));
    // Claimed tasks go, the chains' next ones come.
    flushList();
}

}  // namespace tw
