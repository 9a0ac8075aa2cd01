/*
 * Steps the checklist task by hand and checks what it queues for the radio and what it posts as
 * messages. A test gives the task a list, then calls update with a chosen step length; the task
 * speaks an item, counts down its wait, answers it and moves on. Spoken phrases are read back
 * through intercom(), complaints about a list through loopMessages::take().
 */
#include "platform/base/data_folder.hpp"
#include "sim/loop/tasks/checklist.hpp"
#include "tests/loop/fixture.hpp"

namespace {

class ChecklistTest : public LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        // Must follow the base SetUp, which empties the links this fills.
        linkModel();
    }
    void load(std::string_view items) {
        task.loadCheckListText("<?xml version=\"1.0\"?><checklist>" + std::string(items) + "</checklist>", "test.xml");
    }
    // The default step of 0.5 s is exact in binary, so waits of whole seconds count down to
    // exactly zero.
    void run(int steps, double dtS = 0.5) {
        for (int i = 0; i < steps; ++i) task.update(dtS);
    }
    ChecklistUpdateClass task;
};

TEST_F(ChecklistTest, ItemsWithoutWaitFollowOnePerStep) {
    load(R"(<checklistItem msgName="a" msgTimeout="0"/><checklistItem msgName="b" msgTimeout="0"/>)");
    EXPECT_TRUE(task.ChecklistActive);
    // With a timeout of 0 the step length does not matter: a step speaks one item, and the step
    // that speaks the last one also ends the list.
    task.update(0.002);
    EXPECT_EQ(intercom(), (std::vector<std::string>{"a"}));
    task.update(0.002);
    EXPECT_EQ(intercom(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(task.ChecklistActive);
    run(3);
    EXPECT_EQ(intercom().size(), 2u);
}

TEST_F(ChecklistTest, AWaitIsDeferredWithoutRogerAndCopiedWithOne) {
    load(R"(<checklistItem msgName="a" msgTimeout="5"/><checklistItem msgName="b" msgTimeout="5"/>)");
    task.update(0.5);  // queues "a", the wait starts at 5 s
    run(10);           // 5.0 s stepped: not yet below zero
    EXPECT_EQ(intercom(), (std::vector<std::string>{"a"}));
    // The first of these takes the wait to -0.5 s; after the second the answer is queued, but not
    // yet b.
    task.update(0.5);
    task.update(0.5);
    EXPECT_EQ(intercom(), (std::vector<std::string>{"a", "countItemDeferred"}));
    task.update(0.5);  // the next item one step after the answer
    EXPECT_EQ(intercom().back(), "b");

    commMethods::rogerFlag = true;  // a roger during the wait answers at the next step
    task.update(0.5);
    EXPECT_EQ(intercom().back(), "copy");
    EXPECT_FALSE(task.ChecklistActive);
}

TEST_F(ChecklistTest, ARogerGivenBeforeTheItemDoesNotCount) {
    load(R"(<checklistItem msgName="a" msgTimeout="1"/>)");
    commMethods::rogerFlag = true;
    task.update(0.5);
    // Starting the item cleared the flag, so the earlier roger is lost. The 1 s wait then needs
    // two steps to reach 0 and two more to be answered.
    EXPECT_FALSE(commMethods::rogerFlag);
    run(4);
    EXPECT_EQ(intercom().back(), "countItemDeferred");
}

TEST_F(ChecklistTest, ItemsWithoutBothAttributesAreSkippedAndNeverSpoken) {
    // The second item lacks a timeout and the third a name, so neither enters ItemCnt; the extra
    // attribute does no harm.
    load(R"(<checklistItem msgName="a" msgTimeout="0"/><checklistItem msgName="lost"/><checklistItem msgTimeout="3"/><checklistItem msgName="b" msgTimeout="0" extra="x"/>)");
    EXPECT_EQ(task.ItemCnt, 2);
    run(10);
    EXPECT_EQ(intercom(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(task.ChecklistActive);
}

TEST_F(ChecklistTest, ANewListStartsAfreshAndBadFilesLeaveItInactive) {
    load(R"(<checklistItem msgName="a" msgTimeout="10"/>)");
    task.update(0.5);
    EXPECT_TRUE(task.Waiting);
    // The 10 s wait of a is dropped with its list, so b is spoken at the very next step.
    load(R"(<checklistItem msgName="b" msgTimeout="0"/>)");
    task.update(0.5);
    EXPECT_EQ(intercom().back(), "b");

    task.loadCheckListText("<other/>", "entryChecklist.xml");
    EXPECT_FALSE(task.ChecklistActive);
    task.loadCheckListText("<checklist><checklistItem", "entryChecklist.xml");
    EXPECT_FALSE(task.ChecklistActive);
    task.LoadCheckList("noSuchChecklist.xml");
    EXPECT_FALSE(task.ChecklistActive);
    const auto messages = loopMessages::take();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, "An unknown XML Error in file: entryChecklist.xml.\n");
    EXPECT_EQ(messages[1].text, "XML Syntax Error in file: entryChecklist.xml.");
    EXPECT_EQ(messages[2].text, "Missing checklist file, noSuchChecklist.xml.");
    for (const auto& message : messages) EXPECT_EQ(message.kind, platform::MessageKind::Plain) << "no icon: " << message.text;
    // The list is loaded inside the loop tick: no box opens there, the XML reader's neither.
    EXPECT_TRUE(services.dialogs.messages.empty());
}

// The task counts an item's wait down by the step: a list that asks for a wait longer than the
// longest a timed task waits is told, with the file, the item and its value, and stays
// inactive; one that asks for the longest wait loads.
TEST_F(ChecklistTest, AWaitLongerThanTheLongestIsToldAndLeavesTheListInactive) {
    struct Row {
        const char* timeout;
        const char* message;  // empty: the list loads
    };
    // The limit is inclusive: 3600 loads and 3601 does not, while a negative wait is accepted. The
    // message numbers items from 1 and quotes the attribute as written, 1e9 included.
    const Row rows[] = {
        {"3600", ""},
        {"-5", ""},
        {"3601",
         "A checklist item waits too long in file: test.xml.\nItem 2 waits msgTimeout=\"3601\" seconds, longer than "
         "the longest wait of 3600 seconds."},
        {"1e9",
         "A checklist item waits too long in file: test.xml.\nItem 2 waits msgTimeout=\"1e9\" seconds, longer than "
         "the longest wait of 3600 seconds."},
    };
    for (const Row& row : rows) {
        load(R"(<checklistItem msgName="a" msgTimeout="0"/><checklistItem msgName="b" msgTimeout=")" +
             std::string(row.timeout) + R"("/>)");
        const auto messages = loopMessages::take();
        if (*row.message == '\0') {
            EXPECT_TRUE(messages.empty()) << row.timeout;
            EXPECT_TRUE(task.ChecklistActive) << row.timeout;
            EXPECT_EQ(task.ItemCnt, 2) << row.timeout;
            // Accepted lists are not stepped, which keeps the radio queue empty for the refused
            // rows that check it.
            continue;
        }
        EXPECT_FALSE(task.ChecklistActive) << row.timeout;
        ASSERT_EQ(messages.size(), 1u) << row.timeout;
        EXPECT_EQ(messages[0].text, row.message);
        EXPECT_EQ(messages[0].kind, platform::MessageKind::Plain);
        run(3);
        EXPECT_TRUE(intercom().empty()) << "nothing of a list told as refused is spoken: " << row.timeout;
    }
}

TEST_F(ChecklistTest, TheShippedChecklistsLoadWithEveryItem) {
    zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
    task.LoadCheckList("preLaunchChecklist.xml");
    // Items are stored from index 1, so msgName[8] below is the last of eight. The second load
    // replaces the count of 11.
    EXPECT_EQ(task.ItemCnt, 11);
    EXPECT_EQ(task.msgName[1], "plcStart");
    EXPECT_EQ(task.msgTimeout[1], 0);
    task.LoadCheckList("entryChecklist.xml");
    EXPECT_EQ(task.ItemCnt, 8);
    EXPECT_EQ(task.msgName[8], "eclComplete");
    EXPECT_TRUE(loopMessages::empty());
}

}  // namespace
