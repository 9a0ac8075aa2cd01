// The main of every test program, in place of GoogleTest's own, for the ctest entries that split a
// program by filter and shard (zenora_add_test in cmake/Zenora.cmake):
// - a run whose filter and shard select no test fails, so that an entry with a mistyped filter
//   does not pass having run nothing;
// - with ZENORA_LIST_SELECTED set to a file, the program writes there each of its tests, marked as
//   its filter and shard select it or not, and ends without running any: the entry check
//   (tests/entries_check.cmake) runs each entry's own command so, and needs no flight flown for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

constexpr const char* listVariable = "ZENORA_LIST_SELECTED";

// Called once GoogleTest has applied the filter and the shard (should_run()), before any global
// set-up or test: writes "selected: <suite>.<test>" or "not selected: <suite>.<test>" for each
// test of the program, then "end" (a file cut short is told from a whole one).
class SelectedTestsLister : public ::testing::EmptyTestEventListener {
public:
    explicit SelectedTestsLister(std::string path) : path_(std::move(path)) {}

private:
    void OnTestIterationStart(const ::testing::UnitTest& unit, int /*iteration*/) override {
        std::FILE* file = std::fopen(path_.c_str(), "w");
        if (file == nullptr) {
            std::fprintf(stderr, "Cannot write the selected tests to %s\n", path_.c_str());
            std::_Exit(1);
        }
        for (int s = 0; s < unit.total_test_suite_count(); ++s) {
            const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                const ::testing::TestInfo& test = *suite.GetTestInfo(t);
                std::fprintf(file, "%s: %s.%s\n", test.should_run() ? "selected" : "not selected", suite.name(),
                             test.name());
            }
        }
        std::fprintf(file, "end\n");
        const bool written = std::fclose(file) == 0;
        // The run stops here: no global set-up, no test, no tear-down.
        std::_Exit(written ? 0 : 1);
    }

    std::string path_;
};

std::string shardText() {
    const char* total = std::getenv("GTEST_TOTAL_SHARDS");
    const char* index = std::getenv("GTEST_SHARD_INDEX");
    if (total == nullptr || index == nullptr) return "";
    return std::string(" in shard ") + index + " (from 0) of " + total;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (const char* path = std::getenv(listVariable); path != nullptr && *path != '\0') {
        ::testing::UnitTest::GetInstance()->listeners().Append(new SelectedTestsLister(path));
    }
    const int result = RUN_ALL_TESTS();
    if (GTEST_FLAG_GET(list_tests)) return result;
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "No test ran: the filter '%s'%s selects none of this program's tests\n",
                     GTEST_FLAG_GET(filter).c_str(), shardText().c_str());
        return 1;
    }
    return result;
}
