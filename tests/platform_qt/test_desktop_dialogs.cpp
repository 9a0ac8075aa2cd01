/*
 * Checks the Qt desktop and dialog services against real widgets, with nobody at the screen.
 * Message boxes block their caller, so a test first queues an answer with answerNextBox, then
 * makes the blocking call, and afterwards reads from the Answer what the box showed. The file
 * dialogs are never run modally: typeName fills in their name field and the test calls accept()
 * itself, queueing an answer only where a box is expected. The tests that accept a file name work
 * in a temporary folder of their own and remove it at the end.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <pwd.h>
#include <unistd.h>

#include "platform/qt/desktop_service.hpp"
#include "platform/qt/dialog_service.hpp"
#include "tests/platform_qt/qt_app.hpp"

namespace {

// Registered during static initialisation, so the application exists before the first test runs.
// GoogleTest takes ownership of the environment; the pointer only gives the call a place to run
// and must not be deleted.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

TEST(OwnerName, FullNameBeforeTheFirstComma) {
    struct Row {
        const char* gecos;
        const char* name;
    };
    // The name ends at the first comma, so "Ada Quill,Room 4,555-0100," gives "Ada Quill" and
    // ",Room 4" gives an empty name. Without a comma the whole text is the name, and a null
    // pointer counts as empty.
    const Row rows[] = {{"Ada Quill,Room 4,555-0100,", "Ada Quill"}, {"Ada Quill", "Ada Quill"},
                        {",Room 4", ""},                             {"", ""},
                        {nullptr, ""}};
    for (const Row& r : rows) {
        EXPECT_EQ(platform::qt::ownerNameFromGecos(r.gecos), r.name) << (r.gecos ? r.gecos : "(none)");
    }
    // getpwuid returns null when the user has no entry, as can happen in a container; the expected
    // name is then the empty one.
    const passwd* me = getpwuid(getuid());
    platform::qt::QtDesktopService desktop;
    EXPECT_EQ(desktop.ownerName(), platform::qt::ownerNameFromGecos(me ? me->pw_gecos : nullptr));
}

TEST(Desktop, StatusTextAndMissingDocuments) {
    platform::qt::QtDesktopService desktop;
    std::vector<std::string> shown;
    // The handler must be set before the text, since the test expects exactly one call, made by
    // the time setStatusText returns.
    desktop.setStatusHandler([&](const std::string& text) { shown.push_back(text); });
    desktop.setStatusText("Orbit 1");
    EXPECT_EQ(desktop.statusText(), "Orbit 1");
    EXPECT_EQ(shown, std::vector<std::string>{"Orbit 1"});
    EXPECT_FALSE(desktop.openDocument("/nonexistent/Zenora! Manual.pdf"));
}

// Answers the next modal message box with the button of `role` and records what it showed.
struct Answer {
    // The caller sets the button to click; the other fields are filled in from the box just before
    // the click.
    QMessageBox::StandardButton button;
    QString text;
    QString informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Starts as a non-empty text so that the checks for a blank title fail if no box was ever
    // recorded.
    QString title = "unset";
};

// The zero timer fires once an event loop runs, which here is the box's own loop inside the
// blocking call. It must therefore be queued before that call, and the Answer must live until the
// box closes because the timer keeps a bare pointer to it.
void answerNextBox(Answer* answer) {
    QTimer::singleShot(0, [answer] {
        // The cast gives null both when nothing modal is up and when the modal widget is no
        // message box; either way it tries again on the next turn of the loop.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            answerNextBox(answer);  // not up yet
            return;
        }
        answer->text = box->text();
        answer->informative = box->informativeText();
        answer->icon = box->icon();
        answer->title = box->windowTitle();
        // Clicking ends the box's loop, so everything has to be read before this. The box must
        // offer the requested button, or button() returns null.
        box->button(answer->button)->click();
    });
}

TEST(Dialogs, MessagesAndQuestions) {
    platform::qt::QtDialogService dialogs;
    Answer ok{QMessageBox::Ok, {}, {}};
    answerNextBox(&ok);
    dialogs.showMessage(platform::MessageKind::Caution, "load3dObject: The 3D model,x.3dmf, failed to load.", "");
    EXPECT_EQ(ok.text, "load3dObject: The 3D model,x.3dmf, failed to load.");
    EXPECT_EQ(ok.icon, QMessageBox::Warning);
    // Trimmed first, so a title made only of spaces also passes as blank.
    EXPECT_TRUE(ok.title.trimmed().isEmpty());

    Answer stop{QMessageBox::Ok, {}, {}};
    answerNextBox(&stop);
    dialogs.showMessage(platform::MessageKind::Stop, "Stack Overflow.", "Please re-install Zenora!.");
    EXPECT_EQ(stop.icon, QMessageBox::Critical);
    EXPECT_EQ(stop.informative, "Please re-install Zenora!.");

    Answer yes{QMessageBox::Yes, {}, {}};
    answerNextBox(&yes);
    EXPECT_TRUE(dialogs.askYesNo("Save the mission?", ""));
    EXPECT_EQ(yes.icon, QMessageBox::Question);
    Answer no{QMessageBox::No, {}, {}};
    answerNextBox(&no);
    EXPECT_FALSE(dialogs.askYesNo("Save the mission?", ""));

    Answer okAnswer{QMessageBox::Ok, {}, {}};
    answerNextBox(&okAnswer);
    EXPECT_TRUE(dialogs.askOkCancel("Use Default Panel Set?", ""));
    EXPECT_EQ(okAnswer.icon, QMessageBox::Warning);
    Answer cancel{QMessageBox::Cancel, {}, {}};
    answerNextBox(&cancel);
    EXPECT_FALSE(dialogs.askOkCancel("Use Default Panel Set?", ""));

    // A plain box has no icon; questions may carry another icon than their usual one.
    Answer plain{QMessageBox::Ok, {}, {}};
    answerNextBox(&plain);
    dialogs.showMessage(platform::MessageKind::Plain, "Missing checklist file, x.xml.", "");
    EXPECT_EQ(plain.icon, QMessageBox::NoIcon);
    EXPECT_TRUE(plain.title.trimmed().isEmpty());
    Answer retire{QMessageBox::Yes, {}, {}};
    answerNextBox(&retire);
    EXPECT_TRUE(dialogs.askYesNoWithIcon(platform::MessageKind::Stop, "Are you sure you want to retire Astronaut A?", ""));
    EXPECT_EQ(retire.icon, QMessageBox::Critical);
    EXPECT_TRUE(retire.title.trimmed().isEmpty());
    Answer applicant{QMessageBox::Cancel, {}, {}};
    answerNextBox(&applicant);
    EXPECT_FALSE(dialogs.askOkCancelWithIcon(platform::MessageKind::Note, "Accept Applicant?", ""));
    EXPECT_EQ(applicant.icon, QMessageBox::Information);
    EXPECT_TRUE(applicant.title.trimmed().isEmpty());
}

// Types `typed` into the name field of Qt's own dialog showing `folder`; false when there is no field.
bool typeName(QFileDialog& dialog, const QString& folder, const QString& typed) {
    // A native dialog has no Qt child widgets, so the name field could not be found in it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(folder);
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (field == nullptr) return false;
    field->setText(typed);
    return true;
}

// The save dialog takes the name typed whole: quotes in it are part of the name, not marks
// around several names. A name that is there is replaced only after a yes.
TEST(Dialogs, TheSaveDialogTakesTheNameTypedWholeQuotesAndAll) {
    // The process id keeps test programs running at the same time out of each other's folders.
    const QString folder = QDir::tempPath() + QStringLiteral("/zenora-save-dialog-") + QString::number(::getpid());
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QString typed;
        QString file;  // empty: the dialog stays open
        QMessageBox::StandardButton replace = QMessageBox::NoButton;
    } rows[] = {
        {QStringLiteral("my \"quoted\" mission.xml"), QStringLiteral("my \"quoted\" mission.xml")},
        {QStringLiteral("\"only quoted\".xml"), QStringLiteral("\"only quoted\".xml")},
        {QStringLiteral("plain mission.xml"), QStringLiteral("plain mission.xml")},
        {QStringLiteral("there \"already\".xml"), QString(), QMessageBox::No},
        {QStringLiteral("there \"already\".xml"), QStringLiteral("there \"already\".xml"), QMessageBox::Yes},
    };
    // Created before the loop because the last two rows need a name that is already taken: No must
    // keep the dialog open, Yes must accept the same name.
    QFile there(folder + QStringLiteral("/there \"already\".xml"));
    ASSERT_TRUE(there.open(QIODevice::WriteOnly));
    there.close();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        platform::qt::SaveFileDialog dialog(nullptr, QStringLiteral("Save Mission"), QStringLiteral("Mission.xml"));
        ASSERT_TRUE(typeName(dialog, folder, row.typed));
        Answer replace{row.replace, {}, {}};
        // Queued only for rows that expect the question; otherwise the timer would go on waiting
        // for a box that never comes.
        if (row.replace != QMessageBox::NoButton) answerNextBox(&replace);
        dialog.accept();
        if (row.file.isEmpty()) {
            // accept() returns only after the question is answered, and a No leaves the result
            // unaccepted, so there is no chosen file to compare.
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(replace.text.contains(QStringLiteral("already exists"))) << replace.text.toStdString();
            continue;
        }
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.chosenFile(), folder + QLatin1Char('/') + row.file);
    }
    QDir(folder).removeRecursively();
}

// The open dialog takes the name typed whole too: the file with quotes in its name opens, and a
// typed name that is not there is told and the dialog stays open.
TEST(Dialogs, TheOpenDialogTakesTheNameTypedWholeQuotesAndAll) {
    const QString folder = QDir::tempPath() + QStringLiteral("/zenora-open-dialog-") + QString::number(::getpid());
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile quoted(folder + QStringLiteral("/my \"quoted\" mission.xml"));
    ASSERT_TRUE(quoted.open(QIODevice::WriteOnly));
    quoted.close();
    const struct {
        QString typed;
        bool opens;
    } rows[] = {{QStringLiteral("my \"quoted\" mission.xml"), true}, {QStringLiteral("my \"other\" mission.xml"), false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        platform::qt::OpenFileDialog dialog(nullptr, QStringLiteral("Open Mission"), QStringLiteral("*.xml"));
        ASSERT_TRUE(typeName(dialog, folder, row.typed));
        Answer notFound{QMessageBox::Ok, {}, {}};
        // Only the missing name brings up a box, which has to be dismissed before accept() can
        // return.
        if (!row.opens) answerNextBox(&notFound);
        dialog.accept();
        if (row.opens) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.chosenFile(), folder + QLatin1Char('/') + row.typed);
        } else {
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(notFound.text, row.typed + QStringLiteral("\nFile not found.\nPlease verify the correct file name "
                                                                "was given."));
        }
    }
    QDir(folder).removeRecursively();
}

// A name too long for a file is told under the field while it is typed (Qt greys the button).
TEST(Dialogs, TheSaveDialogTellsANameTooLong) {
    platform::qt::SaveFileDialog dialog(nullptr, QStringLiteral("Save Mission"), QStringLiteral("Mission.xml"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("nameTooLong"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(note, nullptr);
    const struct {
        QString typed;
        // The limit counts UTF-8 bytes, not characters: 255 times "m" just fits and 256 does not,
        // while 128 times "é" is 256 bytes and is told despite being far shorter. The last row
        // checks that the note goes away again.
        bool told;
    } rows[] = {{QString(255, u'm'), false}, {QString(256, u'm'), true}, {QString(128, u'\u00e9'), true},
                {QStringLiteral("Mission.xml"), false}};
    for (const auto& row : rows) {
        field->setText(row.typed);
        // isVisibleTo asks whether the note would show whenever the dialog does, so the answer
        // does not hang on the window really being on screen.
        EXPECT_EQ(note->isVisibleTo(&dialog), row.told) << row.typed.size();
    }
    EXPECT_EQ(note->text(), QStringLiteral("The name is too long: at most 255 bytes."));
    dialog.close();
}

}  // namespace
