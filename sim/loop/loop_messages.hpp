#pragma once

// Messages raised inside the loop tick (a failed checklist load, a failure caught at the top
// of the tick). Nothing inside the tick may show a window, so they wait here; the application
// shell takes them after each firing and shows each one.

#include <string>
#include <vector>

#include "platform/services/dialogs.hpp"

namespace loopMessages {

struct Message {
    platform::MessageKind kind = platform::MessageKind::Stop;
    std::string text;
    std::string detail;

    bool operator==(const Message&) const = default;
};

void post(platform::MessageKind kind, std::string text, std::string detail = {});
// The waiting messages, oldest first; the queue is empty afterwards.
std::vector<Message> take();
bool empty();

}  // namespace loopMessages
