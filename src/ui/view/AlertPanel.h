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
    // the yes button, false for no. Nothing without the dialog layer.
    void present(const std::string& text, bool twoButtons, std::function<void(bool)> answer);
    // Closes the dialog (the queue is empty).
    void dismiss();
    // The dialog when shown (tests, the stage dump).
    std::shared_ptr<AlertUI> shown() const;

private:
    std::shared_ptr<AlertUI> _ui;
    std::weak_ptr<DialogManager> _layer;
};

}  // namespace tw
