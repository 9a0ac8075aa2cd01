#include "sim/loop/tasks/checklist.hpp"

#include <exception>

#include "platform/base/data_folder.hpp"
#include "platform/base/files.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/loop/loop_messages.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"
#include "sim/systems/comm/comm.hpp"
#include "xml/container.hpp"
#include "xml/exceptions.hpp"
#include "xml/nodes.hpp"
#include "xml/toolkit_globals.hpp"

namespace {

// Intercom phrases queue whatever the radio link says; nothing while in fast forward or
// hosting consoles, so the list then runs silently and every wait is deferred.
void queueIntercom(const std::string& phrase) { commMethods::recvIntercomMsg(phrase); }

bool rogered() { return commMethods::rogerFlag; }

void clearRoger() { commMethods::rogerFlag = false; }

// What a message quotes of a value: enough to tell it.
constexpr std::size_t kQuotedValue = 40;

// The loader's failures are told in a plain box: no icon.
void fail(std::string text) {
    loopMessages::post(platform::MessageKind::Plain, std::move(text));
}

}  // namespace

void ChecklistUpdateClass::LoadCheckList(const std::string& fileName) {
    listFile = fileName;
    msgName.assign(1, std::string());
    msgTimeout.assign(1, 0);
    ItemCnt = 0;
    const auto file = zenora::isBareFileName(fileName) ? zenora::findDataFile("xml/" + fileName) : std::nullopt;
    if (!file) {
        ChecklistActive = false;
        fail("Missing checklist file, " + fileName + ".");
        return;
    }
    std::string text;
    try {
        text = zenora::readWholeFile(*file);
    } catch (const std::exception&) {
        ChecklistActive = false;
        fail("Missing checklist file, " + fileName + ".");
        return;
    }
    loadCheckListText(text, fileName);
}

void ChecklistUpdateClass::loadCheckListText(std::string_view text, const std::string& fileName) {
    listFile = fileName;
    msgName.assign(1, std::string());
    msgTimeout.assign(1, 0);
    ItemCnt = 0;
    ChecklistActive = false;
    try {
        // Read inside the loop tick: the syntax error is told in the list's own message, posted.
        const zenora::xml::XML2Container document(text, false, zenora::xml::XML2Container::ParsingNotice::byCaller);
        const auto root = document.getElement("checklist");
        if (!root) throw std::runtime_error("no checklist element");
        const std::int32_t count = root->elementCount("checklistItem");
        for (std::int32_t i = 1; i <= count; ++i) {
            const auto item = root->getElement("checklistItem", i);
            const auto name = item ? item->getAttribute("msgName") : nullptr;
            const auto timeout = item ? item->getAttribute("msgTimeout") : nullptr;
            // An item needs both attributes; one without them is skipped, so the count and the
            // index stay on the items actually stored.
            if (!name || !timeout) {
                DebugMethods::AddTrace("LoadCheckList(): item " + std::to_string(i) + " of " + fileName +
                                           " skipped: it needs msgName and msgTimeout",
                                       1);
                continue;
            }
            // The task counts the wait down by the step's dt: a longer one than the longest wait
            // would stop the list for good and leave a count no saved mission holds.
            const std::int32_t wait = timeout->getData().integerValue();
            if (wait > globals::kLongestWaitS) {
                fail("A checklist item waits too long in file: " + fileName + ".\nItem " + std::to_string(i) +
                     " waits msgTimeout=\"" +
                     zenora::xml::XML2ToolkitGlobals::printableExcerpt(timeout->getValue(), kQuotedValue) +
                     "\" seconds, longer than the longest wait of " + std::to_string(globals::kLongestWaitS) +
                     " seconds.");
                return;
            }
            msgName.push_back(name->getData().stringValue());
            msgTimeout.push_back(wait);
        }
    } catch (const zenora::xml::XML2ParsingException&) {
        fail("XML Syntax Error in file: " + fileName + ".");
        return;
    } catch (const std::exception&) {
        fail("An unknown XML Error in file: " + fileName + ".\n");
        return;
    }
    ItemCnt = static_cast<std::int32_t>(msgName.size()) - 1;
    // A new list starts afresh: a wait of the previous list does not carry over.
    Waiting = false;
    CurrentTimeout = 0.0;
    CurrentItemIndex = 1;
    ChecklistActive = ItemCnt > 0;
}

void ChecklistUpdateClass::resumeList() {
    const bool active = ChecklistActive;
    const std::int32_t index = CurrentItemIndex;
    const double timeout = CurrentTimeout;
    const bool waiting = Waiting;
    ChecklistActive = false;
    if (listFile.empty()) return;
    LoadCheckList(listFile);
    if (!ChecklistActive) return;
    ChecklistActive = active;
    CurrentItemIndex = index;
    CurrentTimeout = timeout;
    Waiting = waiting;
}

void ChecklistUpdateClass::update(double dtS) {
    if (!ChecklistActive) return;
    // The answer that ends a wait and the next item are queued on consecutive steps.
    if (Waiting) {
        if (CurrentTimeout < 0 || rogered()) {
            queueIntercom(rogered() ? "copy" : "countItemDeferred");
            Waiting = false;
            NextCountdownItem();
        } else {
            CurrentTimeout -= dtS;
        }
        return;
    }
    // The index never passes the items stored.
    if (CurrentItemIndex < 1 || CurrentItemIndex > ItemCnt) {
        ChecklistActive = false;
        return;
    }
    clearRoger();
    const auto index = static_cast<std::size_t>(CurrentItemIndex);
    queueIntercom(msgName[index]);
    if (msgTimeout[index] != 0) {
        CurrentTimeout = msgTimeout[index];
        Waiting = true;
    } else {
        Waiting = false;
        NextCountdownItem();
    }
}

void ChecklistUpdateClass::NextCountdownItem() {
    ++CurrentItemIndex;
    if (CurrentItemIndex > ItemCnt) {
        Waiting = false;
        ChecklistActive = false;
    }
}

ChecklistUpdateClass* currentChecklist() { return dynamic_cast<ChecklistUpdateClass*>(globals::clu.get()); }
