/*
 * Checks how a caught exception becomes the text a user sees, from its kind, through the message
 * tables, to the handler that shows, traces and limits the messages. The plain tests compare the
 * tables with expected rows, word for word. The LastChanceHandler tests go through the handler,
 * which remembers between calls what it has shown, so their fixture clears that memory and moves
 * the program folder to a temporary one. Failures of named routines follow rules of their own:
 * they bring their own lines, are told each time and may ask the program to quit.
 */
#include <gtest/gtest.h>

#include <any>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "sim/app/failure_messages.hpp"
#include "platform/base/trace_log.hpp"
#include "tests/support/temp_folder.hpp"
#include "xml/exceptions.hpp"

namespace {

using app::ErrorKind;

// Shared by many expected rows below and compared as whole strings, so a change of wording in the
// program has to be made here too.
const std::string kBeside =
    "Please re-install Zenora!, making sure the Zenora! Data folder is in the same folder as Zenora!.";
const std::string kSupport =
    "If this continues, please go to support page on the web site: https://zenora.example.org/support.";

// Builds the exception and wraps it without a throw in the test. E is named by the caller, so the
// pointer holds exactly that type.
template <typename E, typename... Args>
std::exception_ptr failureOf(Args&&... args) {
    return std::make_exception_ptr(E(std::forward<Args>(args)...));
}

// Gets exceptions that the standard library throws by itself. If f returns normally the result is
// null, which counts as ErrorKind::Other, so a table row that expects another kind then fails.
std::exception_ptr thrownBy(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The program's own exception types and their standard counterparts must land in the same kind,
// since the messages are chosen by kind alone.
TEST(FailureMessages, EachExceptionFallsIntoItsKind) {
    struct Row {
        const char* what;
        std::exception_ptr failure;
        ErrorKind kind;
    };
    // The last rows are the edge cases: a thrown int is no std::exception, and a null pointer
    // holds nothing that could be rethrown. Both must come out as Other.
    const std::vector<Row> rows = {
        {"XML2ParsingException", failureOf<zenora::xml::XML2ParsingException>("bad tag at 3"), ErrorKind::XmlParse},
        {"XmlSyntaxException", failureOf<zenora::XmlSyntaxException>("x"), ErrorKind::XmlParse},
        {"OutOfBoundsException", failureOf<zenora::OutOfBoundsException>("x"), ErrorKind::OutOfBounds},
        {"vector::at", thrownBy([] { (void)std::vector<int>{}.at(3); }), ErrorKind::OutOfBounds},
        {"bad_alloc", failureOf<std::bad_alloc>(), ErrorKind::OutOfMemory},
        {"OutOfMemoryException", failureOf<zenora::OutOfMemoryException>("x"), ErrorKind::OutOfMemory},
        {"NilObjectException", failureOf<zenora::NilObjectException>("x"), ErrorKind::NilObject},
        {"empty optional", thrownBy([] { (void)std::optional<int>{}.value(); }), ErrorKind::NilObject},
        {"empty function", thrownBy([] { std::function<void()>{}(); }), ErrorKind::NilObject},
        {"StackOverflowException", failureOf<zenora::StackOverflowException>("x"), ErrorKind::StackOverflow},
        {"bad_any_cast", thrownBy([] { (void)std::any_cast<int>(std::any(1.5)); }), ErrorKind::TypeMismatch},
        {"bad_variant_access", thrownBy([] { (void)std::get<int>(std::variant<int, double>(1.5)); }),
         ErrorKind::TypeMismatch},
        {"FileException", failureOf<zenora::FileException>("x"), ErrorKind::Other},
        {"runtime_error", failureOf<std::runtime_error>("x"), ErrorKind::Other},
        {"a thrown int", std::make_exception_ptr(7), ErrorKind::Other},
        {"nothing", nullptr, ErrorKind::Other},
    };
    for (const Row& row : rows) {
        // The label is printed on a mismatch, because the exception pointer itself says nothing
        // readable.
        EXPECT_EQ(app::errorKindOf(row.failure), row.kind) << row.what;
    }
}

// Covers the message table by kind, without any exception. UnsupportedFormat and
// ThreadAlreadyRunning are checked here although the test above has no exception that leads to
// them.
TEST(FailureMessages, LastChanceMessageOfEveryKind) {
    struct Row {
        ErrorKind kind;
        std::string trace;
        std::vector<std::string> lines;
    };
    const std::vector<Row> rows = {
        {ErrorKind::XmlParse,
         "Unhandled XML2ParsingException",
         {"Zenora! found an XML error in a file.", "Simulation will not run.", "Please re-install Zenora!"}},
        {ErrorKind::OutOfBounds,
         "Unhandled OutOfBoundsException",
         {"Zenora! has accessed non-existant data storage.", kBeside}},
        {ErrorKind::OutOfMemory,
         "Unhandled OutOfMemoryException",
         {"Zenora! has run out of memory.",
          "Try restarting your computer, check that Zenora! has enough memory and running only Zenora!."}},
        {ErrorKind::NilObject, "Unhandled NilObjectException", {"NilObjectException", kBeside}},
        {ErrorKind::StackOverflow, "Unhandled StackOverflowException", {"StackOverflowException", kBeside}},
        {ErrorKind::UnsupportedFormat,
         "Unhandled UnsupportedFormatException",
         {"UnsupportedFormatException", kBeside}},
        {ErrorKind::TypeMismatch, "Unhandled TypeMismatchException", {"TypeMismatchException", kBeside}},
        {ErrorKind::ThreadAlreadyRunning,
         "Unhandled ThreadAlreadyRunningException",
         {"ThreadAlreadyRunningException", kBeside}},
        {ErrorKind::Other,
         "Unhandled Unknown Exception",
         {"Zenora! has encountered an unknown error.", "Please re-install Zenora!.", kSupport}},
    };
    for (const Row& row : rows) {
        const app::FailureMessage m = app::unhandledFailureMessage(row.kind);
        EXPECT_EQ(m.traceLine, row.trace);
        // Compares the whole list, so a missing, additional or reordered line fails as well as a
        // changed word.
        EXPECT_EQ(m.lines, row.lines) << row.trace;
    }
    // The lines are joined by single newlines, with none after the last.
    EXPECT_EQ(app::unhandledFailureMessage(ErrorKind::NilObject).text(), "NilObjectException\n" + kBeside);
}

// The same kind reads differently from one routine to another, so the rows pin down the exact
// variants.
TEST(FailureMessages, ReadersPrefixTheirMessagesAndNameTheFile) {
    struct Row {
        const char* prefix;
        ErrorKind kind;
        std::vector<std::string> lines;
    };
    // For an XML error initCountdownEvents says "XML2" where loadAstronautRoster says "XML", and
    // selectCameraPOIObject names no file and ends its line with a space. These differences are
    // part of the expected text.
    const std::vector<Row> rows = {
        {"initCountdownEvents: ",
         ErrorKind::XmlParse,
         {"initCountdownEvents: Zenora! found an XML2 error in a file: orbitalCountEvents.xml.",
          "Simulation will not run.", "Please re-install Zenora!"}},
        {"loadAstronautRoster: ",
         ErrorKind::XmlParse,
         {"loadAstronautRoster: Zenora! found an XML error in a file: orbitalCountEvents.xml.",
          "Simulation will not run.", "Please re-install Zenora!"}},
        {"selectCameraPOIObject: ",
         ErrorKind::XmlParse,
         {"selectCameraPOIObject: Zenora! found an XML error in a file. ", "Simulation will not run.",
          "Please re-install Zenora!"}},
        {"loadWeather: ",
         ErrorKind::OutOfBounds,
         {"loadWeather: Zenora! has accessed non-existant data storage.", kBeside}},
        {"loadPanelPosition: ",
         ErrorKind::OutOfMemory,
         {"loadPanelPosition: Zenora! has run out of memory.",
          "Try restarting your computer, check that Zenora! has enough memory and running only Zenora!."}},
        {"initExperiments: ", ErrorKind::NilObject, {"initExperiments: Zenora! is missing a needed item.", kBeside}},
        {"loadNetworkFile: ",
         ErrorKind::StackOverflow,
         {"loadNetworkFile: Stack Overflow.", "Please re-install Zenora!."}},
        {"loadRecoveryZones: ",
         ErrorKind::Other,
         {"loadRecoveryZones: An unknown XML2 Error occurred.", "Please re-install Zenora!.", kSupport}},
        // Kinds without a row of their own take the unknown kind's lines.
        {"currStationID: ",
         ErrorKind::TypeMismatch,
         {"currStationID: Zenora! has encountered an unknown error.", "Please re-install Zenora!.", kSupport}},
        // "End Mission: " knows no stack overflow.
        {"End Mission: ",
         ErrorKind::StackOverflow,
         {"End Mission: Zenora! has encountered an unknown error.", "Please re-install Zenora!.", kSupport}},
    };
    for (const Row& row : rows) {
        const auto form = app::routineFailureForm(row.prefix);
        // Has to stop the test here, because the next line dereferences the optional.
        ASSERT_TRUE(form.has_value()) << row.prefix;
        // The same file name goes in for each row; whether it appears in the text is up to the
        // routine's form and the kind.
        EXPECT_EQ(app::routineFailureLines(*form, row.kind, "orbitalCountEvents.xml"), row.lines) << row.prefix;
    }
}

TEST(FailureMessages, ReaderTableHasSixteenDistinctPrefixesAndKnowsWhichQuit) {
    const auto& forms = app::routineFailureForms();
    ASSERT_EQ(forms.size(), 16u);
    for (std::size_t i = 0; i < forms.size(); ++i) {
        // The prefix is put directly before the message text, so it must bring its own colon and
        // space.
        EXPECT_EQ(forms[i].prefix.substr(forms[i].prefix.size() - 2), ": ");
        // Starting at i + 1 compares each pair once, 120 pairs for 16 forms. Two equal prefixes
        // would make the lookup by prefix ambiguous.
        for (std::size_t j = i + 1; j < forms.size(); ++j) EXPECT_NE(forms[i].prefix, forms[j].prefix);
    }
    // Counts the routines after whose failure the program carries on; with 16 forms and 3 of
    // these, the other 13 quit.
    int goesOn = 0;
    for (const auto& form : forms) goesOn += form.quits ? 0 : 1;
    EXPECT_EQ(goesOn, 3);  // currStationID, createMissionReport, End Mission
    // An unknown prefix gives an empty optional and no default form; the fallback for such
    // routines is tested with routineFailure at the end.
    EXPECT_FALSE(app::routineFailureForm("loadSomethingElse: ").has_value());
}

// The trace log, the record of shown failures and the program folder are shared by the whole
// process. The fixture resets them on both sides of a test, so that the order of the tests does
// not matter.
class LastChanceHandler : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the folder is replaced, or TearDown would have nothing to put back.
        saved_ = zenora::programFolder();
        zenora::setProgramFolder(dir_.path());
        DebugMethods::resetTrace();
        app::forgetShownFailures();
    }
    void TearDown() override {
        DebugMethods::resetTrace();
        app::forgetShownFailures();
        zenora::setProgramFolder(saved_);
    }
    // The log lies below the program folder, which SetUp has pointed at dir_, so this reads only
    // what the current test wrote.
    std::string traceText() const {
        return zenora::readWholeFile(dir_ / "Zenora! Debug Logs" / DebugMethods::TraceFileName);
    }
    // Stands in for the message box by collecting the messages in shown_, and passes on the
    // handler's own result.
    bool raise(std::exception_ptr failure) {
        return app::Event_UnhandledException(failure, [this](const app::FailureMessage& m) { shown_.push_back(m); });
    }

    testing_support::TempFolder dir_;
    std::filesystem::path saved_;
    std::vector<app::FailureMessage> shown_;
};

TEST_F(LastChanceHandler, ShowsEachKindOnceAndTracesEveryOccurrence) {
    // Needed because SetUp resets the trace; without it nothing would be written and traceText
    // would have no log to read.
    DebugMethods::StartRecording();
    EXPECT_TRUE(raise(failureOf<zenora::xml::XML2ParsingException>("unclosed tag")));
    EXPECT_TRUE(raise(failureOf<zenora::xml::XML2ParsingException>("unclosed tag")));
    EXPECT_TRUE(raise(failureOf<std::logic_error>("odd")));

    // Three failures of two kinds give two messages. The check ends the test on a wrong count,
    // since the next lines index into the list.
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[0].lines.front(), "Zenora! found an XML error in a file.") << "no file name";
    EXPECT_EQ(shown_[1].lines.size(), 3u);
    EXPECT_EQ(shown_[1].lines.front(), "Zenora! has encountered an unknown error.");
    // The trace has three lines for the same three failures: the once-only rule holds for the
    // messages and not for the log.
    EXPECT_EQ(traceText(),
              "    Unhandled XML2ParsingException\n"
              "    Unhandled XML2ParsingException\n"
              "    Unhandled Unknown Exception\n");

    // With the record cleared, the XML kind counts as new and is shown again as the third message.
    app::forgetShownFailures();
    raise(failureOf<zenora::xml::XML2ParsingException>("again"));
    EXPECT_EQ(shown_.size(), 3u);
}

// Showing and tracing are independent: the message still appears, and not even the log's folder is
// made.
TEST_F(LastChanceHandler, WritesNothingWhileTheTraceLogIsOff) {
    EXPECT_TRUE(raise(failureOf<zenora::NilObjectException>("x")));
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Zenora! Debug Logs"));
}

// The callback throws while it shows the message. The handler has to absorb that and still return
// true; otherwise the exception would leave the test body.
TEST_F(LastChanceHandler, SurvivesAFailingMessageBox) {
    EXPECT_TRUE(app::Event_UnhandledException(failureOf<zenora::NilObjectException>("x"),
                                              [](const app::FailureMessage&) { throw std::runtime_error("box"); }));
}

// takeUnhandledFailure hands the message back instead of showing it, and keeps to the same
// once-only rule: an empty result means that this kind has already been told.
TEST_F(LastChanceHandler, LoopTickTakesTheMessageToQueueOnce) {
    const auto first = app::takeUnhandledFailure(failureOf<zenora::OutOfBoundsException>("row 9"));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->text(), "Zenora! has accessed non-existant data storage.\n" + kBeside);
    EXPECT_FALSE(app::takeUnhandledFailure(failureOf<zenora::OutOfBoundsException>("row 9")).has_value())
        << "the next tick's same failure is not told again";
}

// A file that could not be written reaching the handler (the roster's Save in its window, say) is
// told by the file and the cause each time, never as an unknown error to re-install for.
TEST_F(LastChanceHandler, AFileThatCannotBeWrittenIsToldByNameAndCause) {
    // Built with the access, the path and an errno value, which supply the words of the message.
    // ENOSPC becomes "No space left on device".
    const auto full = std::make_exception_ptr(
        zenora::FileException(zenora::FileAccess::Write, "/home/pat/Zenora! Data/xml/roster.xml", ENOSPC));
    // The second pass is the point of the loop: the once-only rule would return an empty result
    // there.
    for (int i = 0; i < 2; ++i) {
        const auto message = app::takeUnhandledFailure(full);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->text(),
                  "Zenora! could not write the file /home/pat/Zenora! Data/xml/roster.xml.\nNo space left on device.");
    }
}

// A data-file routine's failure that reaches the handler (thrown out of a window's event) is
// told in its own lines each time, and one that ends the program asks it to quit.
TEST_F(LastChanceHandler, RoutineFailureKeepsItsOwnLinesAndItsQuitRule) {
    int quits = 0;
    // The request is kept outside this test and holds a reference to the local counter, so it is
    // taken out again below before quits goes out of scope.
    zenora::setQuitRequest([&quits] { ++quits; });
    // The routine is given by its bare name; the colon and space in the expected lines come from
    // its form.
    const auto zones = zenora::routineFailure(
        "loadRecoveryZones", failureOf<zenora::xml::XML2ParsingException>("line 2"), "orbitalRecoveryZones.xml");
    EXPECT_TRUE(raise(std::make_exception_ptr(zones)));
    EXPECT_TRUE(raise(std::make_exception_ptr(zones)));
    ASSERT_EQ(shown_.size(), 2u) << "told every time";
    EXPECT_EQ(shown_[0].lines,
              (std::vector<std::string>{"loadRecoveryZones: Zenora! found an XML2 error in a file: "
                                        "orbitalRecoveryZones.xml.",
                                        "Simulation will not run.", "Please re-install Zenora!"}));
    // The handler asks for the quit on each occurrence, so two raises count two.
    EXPECT_EQ(quits, 2);

    // currStationID is one of the three routines that go on, so the counter must stay at 2 while
    // its message is still shown.
    const auto station = zenora::routineFailure("currStationID", failureOf<zenora::OutOfBoundsException>("x"), "");
    EXPECT_FALSE(station.quits());
    raise(std::make_exception_ptr(station));
    EXPECT_EQ(shown_.back().lines.front(), "currStationID: Zenora! has accessed non-existant data storage.");
    EXPECT_EQ(quits, 2) << "a routine that goes on does not quit";
    zenora::setQuitRequest(nullptr);
    zenora::requestQuit();  // none installed: nothing happens
}

// Checks the step from an exception to a RoutineFailure, which joins the kind, the routine's form
// and, for file errors, the path and cause.
TEST(FailureMessages, RoutineFailureTakesItsLinesFromTheTable) {
    struct Row {
        const char* routine;
        std::exception_ptr failure;
        std::vector<std::string> lines;
        bool quits;
    };
    // The routine may be given with or without its colon and space; both spellings occur here and
    // must find the same kind of entry. A FileException made from text alone reads as a missing
    // item, while one with an errno value names its path and cause. "Simulation will not run."
    // follows the cause for loadWeather, which quits, but not for createMissionReport, which goes
    // on.
    const std::vector<Row> rows = {
        {"initExperiments", failureOf<zenora::XmlSyntaxException>("parser text"),
         {"initExperiments: Zenora! found an XML error in a file: data.xml.", "Simulation will not run.",
          "Please re-install Zenora!"},
         true},
        // A file that could not be read is a missing item to the routine that needs it.
        {"loadNetworkFile: ", failureOf<zenora::FileException>("cannot read"),
         {"loadNetworkFile: Zenora! is missing a needed item.", kBeside},
         true},
        {"End Mission", failureOf<zenora::StackOverflowException>("deep"),
         {"End Mission: Zenora! has encountered an unknown error.", "Please re-install Zenora!.", kSupport},
         false},
        // One that is there but cannot be read: the file with its folder and the cause.
        {"loadWeather", std::make_exception_ptr(zenora::FileException(zenora::FileAccess::Read,
                                                                       "/opt/zenora/Zenora! Data/xml/weather.xml", EIO)),
         {"loadWeather: Zenora! could not read the file /opt/zenora/Zenora! Data/xml/weather.xml.",
          "Input/output error.", "Simulation will not run."},
         true},
        {"createMissionReport", std::make_exception_ptr(zenora::FileException(zenora::FileAccess::Read, "/r/x.png",
                                                                               EACCES)),
         {"createMissionReport: Zenora! could not read the file /r/x.png.", "Permission denied."},
         false},
        // A routine of ours outside the table takes the models' form.
        {"load3dEnvironment", failureOf<std::logic_error>("x"),
         {"load3dEnvironment: An unknown XML Error occurred.", "Please re-install Zenora!.", kSupport},
         true},
    };
    for (const Row& row : rows) {
        // The name data.xml appears only in the XML row; file failures that carry a path use their
        // own.
        const zenora::RoutineFailure failure = zenora::routineFailure(row.routine, row.failure, "data.xml");
        EXPECT_EQ(failure.lines(), row.lines) << row.routine;
        EXPECT_EQ(failure.quits(), row.quits) << row.routine;
        // The rule can also be asked for by routine name alone and has to agree with the failure
        // object, including for load3dEnvironment, which is not in the table and quits.
        EXPECT_EQ(zenora::routineQuits(row.routine), row.quits) << row.routine;
    }
    // A failure already in a routine's lines passes through unchanged.
    const zenora::RoutineFailure own({"mine"}, false);
    // Neither the loadWeather prefix nor w.xml may be added, or a failure passed up through
    // several routines would lose its first explanation.
    EXPECT_EQ(zenora::routineFailure("loadWeather", std::make_exception_ptr(own), "w.xml").lines(),
              std::vector<std::string>{"mine"});
    // Here the prefix is passed complete with its colon and space, and the file name comes first.
    EXPECT_EQ(zenora::missingFileLines("w.xml", "loadWeather: "),
              (std::vector<std::string>{"loadWeather: Could not open file: w.xml.", "Simulation will not run.",
                                        "Please re-install Zenora!"}));
}

}  // namespace
