// The alert dialog on the screen (layout AlertUI) for the alert queues: it
// shows the first queued message and reports the button pressed.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tw {

class AlertUI;
class DialogManager;

class AlertPanel {
public:
    // Shows `text` (markup) with one button or two; `answer` gets true for
    // the yes button, false for no; `removed` runs when the toolkit takes the
    // dialog away without an answer (a tap on the mask). Nothing without the
    // dialog layer.
    void present(const std::string& text, bool twoButtons, std::function<void(bool)> answer,
                 std::function<void()> removed = nullptr);
    // Closes the dialog (the queue is empty).
    void dismiss();
    // Forgets the dialog (a new start).
    void reset();
    // The dialog when shown (tests, the stage dump).
    std::shared_ptr<AlertUI> shown() const;

private:
    // Shared with the dialog's stage listener, which may outlive a reset.
    struct Watch {
        std::shared_ptr<bool> closing = std::make_shared<bool>(false);
        std::function<void()> removed;
    };
    std::shared_ptr<Watch> _watch = std::make_shared<Watch>();
    std::shared_ptr<AlertUI> _ui;
    std::weak_ptr<DialogManager> _layer;
};

}  // namespace tw
