/*
 * Holds messages in one program-wide list that post appends to and take drains.
 */
#include "sim/loop/loop_messages.hpp"

#include <utility>

namespace loopMessages {

namespace {
std::vector<Message>& queue() {
    static std::vector<Message> waiting;
    return waiting;
}
}  // namespace

void post(platform::MessageKind kind, std::string text, std::string detail) {
    queue().push_back(Message{kind, std::move(text), std::move(detail)});
}

// Messages posted while the caller works through these wait for the next take.
std::vector<Message> take() { return std::exchange(queue(), {}); }

bool empty() { return queue().empty(); }

}  // namespace loopMessages
