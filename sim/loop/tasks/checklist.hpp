#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/state/timed_task.hpp"

// The spoken checklist: the ground reads a list of items over the intercom; an item with a
// wait is answered "copy" when the astronaut rogers in time and "countItemDeferred" when not,
// then the next item follows; items without a wait follow at once. One object lives in
// globals::clu from the start of an orbital countdown; each checklist event loads a new list
// into it ("preLaunchChecklist.xml", "entryChecklist.xml" in the data folder's xml folder).
class ChecklistUpdateClass final : public zenora::TimedTask {
public:
    void update(double dtS) override;

    // Loads the list and starts it from item 1. A missing or damaged file posts its message
    // to the loop's message queue and leaves the list inactive.
    void LoadCheckList(const std::string& fileName);
    // The same from the file's text, for a file already read; `fileName` names it in messages.
    void loadCheckListText(std::string_view text, const std::string& fileName);
    // An opened saved mission's checklist: the items of `listFile` read again, the place in the
    // list (the item, its wait, whether one is under way) kept as the file gave it. No list
    // file, or one that cannot be read (told as LoadCheckList tells it), leaves it inactive.
    void resumeList();

    std::string listFile;  // the list last loaded, a file of the data folder's xml folder; empty none

    bool ChecklistActive = false;
    std::vector<std::string> msgName{std::string()};  // 1-based: phrase of item i
    std::vector<std::int32_t> msgTimeout{0};           // 1-based: wait of item i, whole seconds
    std::int32_t ItemCnt = 0;                           // items stored
    std::int32_t CurrentItemIndex = 0;
    double CurrentTimeout = 0.0;
    bool Waiting = false;

private:
    void NextCountdownItem();
};

// The checklist in globals::clu, or nullptr.
ChecklistUpdateClass* currentChecklist();
