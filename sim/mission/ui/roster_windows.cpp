/*
 * Lets the user list, add, edit and retire astronauts, working directly on the roster in memory
 * instead of on a draft. Opening the window loads the roster, copies it for a later Cancel and
 * builds one list row per entry. The small dialog gets its mode from the window's editMode and its
 * data from the current row, then writes to the roster and to that row. Rows and roster meet only
 * through the entry number kept in each row, so a removal must renumber the rows. Saving writes
 * the roster out, while rejecting puts the copy back.
 */
#include "sim/mission/ui/roster_windows.hpp"

#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "platform/base/failures.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/mission/ui/form_layout.hpp"
#include "sim/state/globals.hpp"

namespace missionui {

namespace g = globals;

namespace {

// Does not own the window. The constructor sets it and the destructor clears it, so it is null
// exactly when showWindow must build a new window.
DutyRosterWindow* openRoster = nullptr;

constexpr QPoint kOrigin{0, 0};
// Column 0 of each row carries its 1-based roster entry number under this role. The row's position
// cannot serve instead, because sorting changes it.
constexpr int kEntryRole = Qt::UserRole;

// The palette is changed on a copy and set back, since a widget takes new colours only through
// setPalette.
void whiteBackground(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}

// The numeric columns sort by value; ties keep the roster's order, so a sort is always the
// same for the same rows.
class RosterRow final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // As text, "100" would sort before "62"; as numbers, 62 comes first. Columns 1 and 3 to 7 hold
    // numbers, while Name, Sex and Status (0, 2 and 8) keep the base class's text comparison.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        const bool numeric = column == 1 || (column >= 3 && column <= 7);
        if (!numeric) return QTreeWidgetItem::operator<(other);
        const double a = roster::fieldNumber(text(column).toStdString());
        const double b = roster::fieldNumber(other.text(column).toStdString());
        // Two astronauts aged 40 at entries 3 and 7 compare as 3 < 7, so an ascending sort lists
        // entry 3 first.
        if (a != b) return a < b;
        return data(0, kEntryRole).toInt() < other.data(0, kEntryRole).toInt();
    }
};

// The 80 x 80 emblem beside the titles: a ringed globe.
class Emblem final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // At 80 x 80 the globe is 68 pixels across, centred on (40, 40). The red ring spans 72 x 24,
    // so it sticks out 2 pixels on either side, and the white line runs from (22, 52) to a dot at
    // (58, 26). The globe is drawn first because the later shapes lie over it.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(6, 6, -6, -6);
        p.setBrush(QColor(7, 7, 76));
        p.setPen(Qt::NoPen);
        p.drawEllipse(r);
        p.setPen(QPen(QColor(200, 30, 30), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(-2, 22, 2, -22));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(r.center() + QPointF(-18, 12), r.center() + QPointF(18, -14));
        p.setBrush(Qt::white);
        p.drawEllipse(r.center() + QPointF(18, -14), 3, 3);
    }
};

// The astronaut now flying keeps his flight: told, and true, when entry n is he.
bool refuseFlyingAstronaut(std::int32_t n, bool retiring) {
    // The test is the same for an edit and a retirement; the retiring flag goes only into the
    // message.
    if (!roster::fliesNow(n)) return false;
    platform::dialogs().showMessage(platform::MessageKind::Caution, roster::fliesNowMessage(n, retiring), "");
    return true;
}

// The order of the cells must match the headings set in open(). The sort and the edit dialog both
// read these texts back by column number.
void setRowCells(QTreeWidgetItem* row, const std::array<std::string, 9>& cells) {
    for (int c = 0; c < 9; ++c) row->setText(c, QString::fromStdString(cells[static_cast<std::size_t>(c)]));
}

}  // namespace

// ---- Duty roster window --------------------------------------------------------------------

DutyRosterWindow::DutyRosterWindow(QWidget* parent) : QDialog(parent) {
    // Set before open() runs, because an empty roster makes open() run a modal dialog, and
    // instance() must already find this window then.
    openRoster = this;
    // Closing deletes the window, so a pointer from instance() must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Astronaut Duty Roster"));
    setFixedSize(640, 320);
    // The window is shown with show(), which does not block its caller; this modality is what
    // keeps input from the other windows meanwhile.
    setWindowModality(Qt::ApplicationModal);
    whiteBackground(this);

    list_ = place(new QTreeWidget(this), "rosterList", QRect(20, 86, 600, 170), kOrigin);
    list_->setColumnCount(9);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With no horizontal scroll bar, a widened column would push the later ones out of reach. The
    // fixed widths below add up to 586 of the list's 600 pixels.
    list_->header()->setSectionResizeMode(QHeaderView::Fixed);
    list_->header()->setSectionsMovable(false);
    // Name gives up a little of its width so that Status shows whole beside the scroll bar.
    const int widths[] = {118, 35, 40, 60, 65, 85, 58, 55, 70};
    for (int c = 0; c < 9; ++c) list_->setColumnWidth(c, widths[c]);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { rowDoubleClicked(); });

    auto* save = missionui::button(this, "Save", QRect(540, 283, 80, 20), kOrigin, QStringLiteral("Save"));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, [this] { saveClicked(); });
    auto* cancel = missionui::button(this, "Cancel", QRect(444, 283, 80, 20), kOrigin, QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    auto* title = label(this, "StaticText1", QRect(112, 5, 530, 22), kOrigin,
                        QStringLiteral("National Space Administration"), Align::Left, false, 20);
    QPalette navy = title->palette();
    navy.setColor(QPalette::WindowText, QColor(7, 7, 76));
    title->setPalette(navy);
    // The object names "Delete" and "Add" differ from the captions "Retire" and "Apply". button()
    // searches by object name, so a lookup needs the former.
    auto* retire = missionui::button(this, "Delete", QRect(115, 283, 80, 20), kOrigin, QStringLiteral("Retire"));
    connect(retire, &QPushButton::clicked, this, [this] { retireClicked(); });
    auto* apply = missionui::button(this, "Add", QRect(20, 283, 80, 20), kOrigin, QStringLiteral("Apply"));
    connect(apply, &QPushButton::clicked, this, [this] { applyClicked(); });
    label(this, "StaticText3", QRect(232, 66, 200, 16), kOrigin, QStringLiteral("Flight Assignments"), Align::Center);
    units_ = label(this, "metricEnglishLabel", QRect(20, 258, 237, 19), kOrigin,
                   QStringLiteral("Height in inches, Weight in pounds"));
    place(new Emblem(this), "Canvas1", QRect(20, 5, 80, 80), kOrigin);
    label(this, "StaticText2", QRect(112, 28, 170, 22), kOrigin, QStringLiteral("Project Vidized"), Align::Left,
          false, kText16);
    // Wide enough for the longest long-format date ("Wednesday, September 30, ...") after its words.
    date_ = label(this, "dateText", QRect(290, 32, 330, 16), kOrigin, QStringLiteral("Status as of "), Align::Right);

    // Comes last, since open() fills the list and labels and moves the buttons created above.
    open();
}

DutyRosterWindow::~DutyRosterWindow() {
    // The comparison matters if a second window was constructed directly: the older one must not
    // clear a pointer that now belongs to the newer.
    if (openRoster == this) openRoster = nullptr;
}

DutyRosterWindow* DutyRosterWindow::instance() { return openRoster; }

void DutyRosterWindow::showWindow(QWidget* parent) {
    // A window already open keeps its rows and its copy for Cancel; the roster is loaded only when
    // a new one is built.
    DutyRosterWindow* window = openRoster != nullptr ? openRoster : new DutyRosterWindow(parent);
    window->show();
    window->raise();
    window->activateWindow();
}

// Returns null when no button has that name. open() uses the result unchecked, so its names must
// agree with the constructor's.
QPushButton* DutyRosterWindow::button(const char* name) const {
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

void DutyRosterWindow::open() {
    // The buttons from the right edge: Save 20 pixels in, Cancel 20 pixels left of it.
    QPushButton* save = button("Save");
    QPushButton* cancel = button("Cancel");
    // With a width of 640 and buttons 80 wide, Save lands at x = 540 and Cancel at 440, replacing
    // the 444 it was built with.
    save->move(width() - save->width() - 20, save->y());
    cancel->move(save->x() - 20 - cancel->width(), cancel->y());

    list_->clear();
    list_->setHeaderLabels({"Name", "Age", "Sex", "Height", "Weight", "Flight Hrs", "Missions", "Rating", "Status"});
    // The load must precede the copy, or Cancel would bring back whatever the memory held before
    // this opening.
    g::loadAstroRoster();
    atOpen_ = roster::all();
    selectedAtOpen_ = g::selectedNumAstro;
    units_->setText(g::enableMetric ? QStringLiteral("Height/centimeters, Weight/kilograms")
                                    : QStringLiteral("Height/inches, Weight/pounds"));
    if (g::numAstro != 0) {
        for (std::int32_t i = 1; i <= g::numAstro; ++i) appendRow(i);
        date_->setText(QStringLiteral("Status as of ") +
                       QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat));
    } else {
        platform::dialogs().showMessage(platform::MessageKind::Caution,
                                        "There are no astronauts on the duty roster.\nYou must add at least one.", "");
        // The dialog reads editMode in its constructor, so the flag has to be set before
        // showModal. Here the dialog runs while this window is still being constructed, and the
        // row it adds goes into the list just cleared.
        editMode = false;
        AddAstronautWindow::showModal(*this);
    }
    // The rows stand in roster order, as the setup window lists them, until a click on a heading
    // sorts them.
    list_->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the header's current indicator. The indicator therefore
    // has to be -1, meaning no column, before this call.
    list_->setSortingEnabled(true);
}

QTreeWidgetItem* DutyRosterWindow::appendRow(std::int32_t n) {
    // With sorting on, filling a cell could already move the half-filled row. Turning sorting back
    // on at the end puts the complete row in its place.
    const bool sorting = list_->isSortingEnabled();
    list_->setSortingEnabled(false);
    auto* row = new RosterRow(list_);
    row->setData(0, kEntryRole, n);
    setRowCells(row, roster::rosterCells(n, g::enableMetric));
    list_->setSortingEnabled(sorting);
    return row;
}

std::int32_t DutyRosterWindow::entryOf(QTreeWidgetItem* row) const {
    return row != nullptr ? row->data(0, kEntryRole).toInt() : 0;
}

void DutyRosterWindow::applyClicked() {
    editMode = false;
    AddAstronautWindow::showModal(*this);
}

void DutyRosterWindow::rowDoubleClicked() {
    // Editing needs a row to edit.
    if (list_->currentItem() == nullptr || !list_->currentItem()->isSelected()) return;
    if (refuseFlyingAstronaut(entryOf(list_->currentItem()), false)) return;
    editMode = true;
    AddAstronautWindow::showModal(*this);
}

void DutyRosterWindow::retireClicked() {
    QTreeWidgetItem* row = list_->currentItem();
    // A row can be current without being selected, so both are tested before anything is retired.
    if (row == nullptr || !row->isSelected()) return;
    if (refuseFlyingAstronaut(entryOf(row), true)) return;
    const std::string question = "Are you sure you want to retire Astronaut " + row->text(0).toStdString() + "?";
    if (!platform::dialogs().askYesNoWithIcon(platform::MessageKind::Stop, question, "")) return;
    const std::int32_t n = entryOf(row);
    // Both this answer and the name are fetched before the retirement: afterwards n may stand for
    // the next astronaut, and the row with the name is gone.
    const bool setUpMissionsOwn = roster::assignedToSetUpMission(n);
    const std::string name = row->text(0).toStdString();
    // On a refusal the row stays and no number changes, so list and roster still agree.
    if (!roster::retireAstronaut(n)) return;
    // Deleting the item also takes it out of the list, so the loop below sees only the remaining
    // rows.
    delete row;
    // The later entries moved up by one.
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = list_->topLevelItem(i);
        // Retiring entry 3 of 5 turns the rows holding 4 and 5 into 3 and 4, while 1 and 2 stay.
        // The loop visits every row because a sorted list may have the higher entries anywhere.
        if (entryOf(other) > n) other->setData(0, kEntryRole, entryOf(other) - 1);
    }
    if (setUpMissionsOwn) {
        platform::dialogs().showMessage(platform::MessageKind::Note, roster::setUpMissionAstronautMessage(name), "");
    }
}

void DutyRosterWindow::saveClicked() {
    // A file that cannot be written (a read-only folder, a full disk) loses nothing: the roster
    // in memory keeps the changes, the user is told, and later saves try again. Any other failure
    // passes on to the application's handler; the window stays open.
    try {
        reportMethods::saveRoster();
    } catch (const zenora::FileException&) {
        // The message is built inside this catch block because std::current_exception() gives the
        // exception only while it is being handled.
        roster::keepUnsavedChanges();
        platform::dialogs().showMessage(
            platform::MessageKind::Caution,
            roster::rosterNotSavedText(std::current_exception(), "Your changes stay on the roster until Zenora! quits; "
                                                                 "each later save of the roster tries again."),
            "");
    }
    // Reached after a successful write and after a reported FileException alike. Closing goes
    // through accept(), as reject() would undo the changes.
    accept();
}

void DutyRosterWindow::reject() {
    // Cancel: the roster as it was when the window opened, whatever was added, edited or retired.
    roster::replaceAll(atOpen_);
    // The selection is a number within the roster, so it goes back together with the roster it was
    // taken from.
    g::selectedNumAstro = selectedAtOpen_;
    QDialog::reject();
}

// ---- Add/Edit Astronaut ----------------------------------------------------------------------

AddAstronautWindow::AddAstronautWindow(DutyRosterWindow& roster) : QDialog(&roster), roster_(roster) {
    setWindowTitle(QStringLiteral("Add/Edit Astronaut"));
    setFixedSize(436, 252);
    setModal(true);
    whiteBackground(this);

    // This order is the index used throughout the dialog: 0 name, 1 age, 2 height, 3 weight, 4
    // flight hours. The column tables, shown_ and the message numbers depend on it.
    const std::pair<const char*, QRect> fields[] = {{"astroNameFld", QRect(132, 42, 291, 20)},
                                                    {"astroAgeFld", QRect(132, 73, 57, 20)},
                                                    {"astroHeightFld", QRect(132, 106, 80, 20)},
                                                    {"astroWeightFld", QRect(132, 137, 80, 20)},
                                                    {"astroFlightHoursFld", QRect(132, 168, 80, 20)}};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i] = field(this, fields[i].first, fields[i].second, kOrigin);
        fields_[i]->installEventFilter(this);
    }
    label(this, "StaticText1", QRect(68, 4, 298, 20), kOrigin, QStringLiteral("Project Vidized Astronaut Application"),
          Align::Center, false, 14);
    auto* submit = missionui::button(this, "Add", QRect(334, 216, 80, 20), kOrigin, QStringLiteral("Submit"));
    submit->setDefault(true);
    connect(submit, &QPushButton::clicked, this, [this] { submitClicked(); });
    auto* cancel = missionui::button(this, "Cancel", QRect(234, 216, 80, 20), kOrigin, QStringLiteral("Cancel"));
    // Pressing either button leaves the focus in the field: an empty field says nothing on the
    // way out, and Submit's own check lists it.
    submit->setFocusPolicy(Qt::NoFocus);
    cancel->setFocusPolicy(Qt::NoFocus);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Set before reject() so that the focus change caused by closing raises no message about
        // an empty field.
        cancelIt = true;
        roster_.editMode = false;
        reject();
    });
    label(this, "StaticText2", QRect(6, 45, 119, 17), kOrigin, QStringLiteral("Full Name"), Align::Right);
    label(this, "StaticText3", QRect(6, 76, 119, 16), kOrigin, QStringLiteral("Age"), Align::Right);
    label(this, "StaticText4", QRect(198, 76, 60, 16), kOrigin, QStringLiteral("Sex"), Align::Right);
    hlabel_ = label(this, "hlabel", QRect(216, 109, 79, 17), kOrigin, QStringLiteral("inches"));
    wlabel_ = label(this, "wlabel", QRect(216, 140, 86, 16), kOrigin, QStringLiteral("pounds"));
    label(this, "StaticText7", QRect(6, 170, 119, 16), kOrigin, QStringLiteral("Flight Experience"), Align::Right);
    label(this, "StaticText8", QRect(216, 171, 101, 17), kOrigin, QStringLiteral("flight hours"));
    label(this, "StaticText9", QRect(5, 140, 119, 16), kOrigin, QStringLiteral("Weight"), Align::Right);
    label(this, "StaticText10", QRect(5, 109, 119, 16), kOrigin, QStringLiteral("Height"), Align::Right);
    // Radio buttons with the same parent exclude each other, so checking one clears the other and
    // reading male_ alone settles the sex.
    male_ = place(new QRadioButton(QStringLiteral("Male"), this), "MaleCheckBox", QRect(267, 75, 70, 20), kOrigin);
    female_ =
        place(new QRadioButton(QStringLiteral("Female"), this), "FemaleCheckBox", QRect(343, 75, 80, 20), kOrigin);

    // Opening: the buttons from the right edge, Male chosen, the edited row's cells.
    submit->move(width() - submit->width() - 20, submit->y());
    cancel->move(submit->x() - 20 - cancel->width(), cancel->y());
    male_->setChecked(true);
    cancelIt = false;
    if (roster_.editMode) {
        if (QTreeWidgetItem* row = roster_.rosterList()->currentItem()) {
            // Maps field index to list column: height, field 2, sits in column 3 because column 2
            // is Sex, which the radio buttons show. Submit uses the same table to write back.
            const int columns[] = {0, 1, 3, 4, 5};
            for (std::size_t i = 0; i < fields_.size(); ++i) {
                shown_[i] = row->text(columns[i]);
                fields_[i]->setText(shown_[i]);
            }
            // Any text other than "M", in either case, selects Female.
            const bool male = zenora::equalsIgnoreCase(row->text(2).toStdString(), "M");
            (male ? male_ : female_)->setChecked(true);
        }
    }
    hlabel_->setText(g::enableMetric ? QStringLiteral("centimeters") : QStringLiteral("inches"));
    wlabel_->setText(g::enableMetric ? QStringLiteral("kilograms") : QStringLiteral("pounds"));
}

void AddAstronautWindow::showModal(DutyRosterWindow& roster) {
    // The dialog lives on the stack and exec() returns only once it has closed, so it must not be
    // given WA_DeleteOnClose as the roster window is.
    AddAstronautWindow dialog(roster);
    dialog.exec();
}

bool AddAstronautWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !cancelIt && !closing_ && isVisible()) {
        // Only the user's own move away from a field: not a message box or another window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening the message box takes the focus from the field that has just received it, but
        // for a window-activation reason. As that is not listed here, a second empty field does
        // not start another message.
        const bool moved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                           reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        auto* f = qobject_cast<QLineEdit*>(watched);
        if (moved && f != nullptr && f->text().isEmpty()) {
            const auto at = std::find(fields_.begin(), fields_.end(), f);
            platform::dialogs().showMessage(
                platform::MessageKind::Caution,
                roster::requiredFieldMessage(static_cast<std::size_t>(at - fields_.begin())), "");
        }
    }
    // The event is passed on in every case: the check only informs, and the focus still moves.
    return QDialog::eventFilter(watched, event);
}

// The checks run from name to figures to limits, and each failure returns with the dialog open.
// The roster is written only after the last of them, so a refused submission changes nothing.
void AddAstronautWindow::submitClicked() {
    const bool metric = g::enableMetric;
    const std::string name = fields_[0]->text().toStdString();
    if (const auto problem = roster::applicantNameProblem(name)) {
        platform::dialogs().showMessage(platform::MessageKind::Stop, *problem, "");
        return;
    }
    // One name, one astronaut: a name given (added, or changed by an edit) that another astronaut
    // already has is refused. An edit that keeps the astronaut's own name gives none, so two of
    // one name that another copy's save left (a hand-made roster) can still be edited.
    const std::int32_t edited = roster_.editMode ? roster_.entryOf(roster_.rosterList()->currentItem()) : 0;
    // For an added astronaut the number looked up is 0, below the first entry, 1. Without an entry
    // found nameKept is false, and the name is searched for.
    const std::optional<roster::Astronaut> editedEntry = roster::astronaut(edited);
    const bool nameKept = editedEntry && roster::sameName(name, editedEntry->name);
    if (const std::int32_t other = nameKept ? 0 : roster::otherNamed(name, edited); other != 0) {
        platform::dialogs().showMessage(platform::MessageKind::Stop, roster::nameTakenMessage(other), "");
        return;
    }
    // Slot 0 belongs to the name and stays 0, which keeps the indices equal to those of fields_.
    // The message counts from age instead: an unreadable height, field 2, is reported as figure 1.
    std::array<double, 5> number{};
    for (std::size_t i = 1; i < fields_.size(); ++i) {
        const std::optional<double> value = roster::figureOf(fields_[i]->text().toStdString());
        if (!value) {
            platform::dialogs().showMessage(platform::MessageKind::Stop, roster::noFigureMessage(i - 1), "");
            return;
        }
        number[i] = *value;
    }

    const std::string sex = male_->isChecked() ? "M" : "F";
    QTreeWidget* list = roster_.rosterList();
    QTreeWidgetItem* row = roster_.editMode ? list->currentItem() : nullptr;
    roster::Astronaut figures;
    figures.age = number[1];
    // Height and weight are held in metres and kilograms from here on, whichever units the fields
    // use.
    figures.heightM = roster::heightMetres(number[2], metric);
    figures.weightKg = roster::weightKg(number[3], metric);
    figures.flightHours = number[4];
    // A new astronaut has no stored values to fall back on, so all the figures count as typed.
    roster::TypedFigures typed = roster::kAllTyped;
    if (roster_.editMode) {
        const std::optional<roster::Astronaut> stored = roster::astronaut(roster_.entryOf(row));
        if (!stored) return;
        // Only what the user changed is converted back, and held to the limits of a typed
        // figure; the rest keeps its stored value (one an earlier version took stays).
        auto changed = [this](std::size_t i) { return fields_[i]->text() != shown_[i]; };
        for (std::size_t i = 1; i < fields_.size(); ++i) typed[i - 1] = changed(i);
        // Converting a displayed figure back could shift it: a height stored as 1.78 m and shown
        // as 70 inches would return as 1.778 m. Each unchanged field therefore takes its stored
        // value.
        if (!changed(1)) figures.age = stored->age;
        if (!changed(2)) figures.heightM = stored->heightM;
        if (!changed(3)) figures.weightKg = stored->weightKg;
        if (!changed(4)) figures.flightHours = stored->flightHours;
        // A figure an earlier version took beyond today's limits may be moved toward them.
        typed = roster::typedOfEdit({stored->age, stored->heightM, stored->weightKg, stored->flightHours},
                                    {figures.age, figures.heightM, figures.weightKg, figures.flightHours}, typed);
    }
    // The figures are already metric, so this tells the check which units the user typed in.
    const roster::FigureUnits units = metric ? roster::FigureUnits::metricFields : roster::FigureUnits::englishFields;
    // This refusal is final, whereas the user may override the limits checked after it.
    if (const auto why = roster::unflyableFigures(figures.age, figures.heightM, figures.weightKg, figures.flightHours,
                                                  sex, units, typed)) {
        platform::dialogs().showMessage(platform::MessageKind::Stop, "This applicant cannot fly: " + *why, "");
        return;
    }
    // Takes the numbers as they stand in the fields, unconverted, which is why it needs the metric
    // flag. In an edit this includes the fields left unchanged.
    const std::vector<std::string> failures =
        roster::applicantLimitFailures(number[1], number[2], number[3], number[4], metric);
    if (!failures.empty() &&
        !platform::dialogs().askOkCancelWithIcon(platform::MessageKind::Note, roster::acceptApplicantQuestion(failures), "")) {
        return;
    }

    if (roster_.editMode) {
        roster::updatePersonalData(roster_.entryOf(row), name, figures.age, sex, figures.heightM, figures.weightKg,
                                   figures.flightHours);
    } else {
        const std::int32_t n =
            roster::appendApplicant(name, figures.age, sex, figures.heightM, figures.weightKg, figures.flightHours);
        // Entry 0 means nothing was appended, so no row is made and the dialog stays open.
        if (n == 0) return;
        row = roster_.appendRow(n);
    }
    if (row != nullptr) {
        // The list shows the fields as typed until the window fills its list again.
        const bool sorting = list->isSortingEnabled();
        // Otherwise the row could move each time a cell in the sort column is written; it is
        // sorted once, when all its texts are in.
        list->setSortingEnabled(false);
        const int columns[] = {0, 1, 3, 4, 5};
        for (std::size_t i = 0; i < fields_.size(); ++i) row->setText(columns[i], fields_[i]->text());
        row->setText(2, QString::fromStdString(sex));
        list->setSortingEnabled(sorting);
    }
    accept();
}

// Both accept() and reject() end here. closing_ must be set before the base class hides the
// dialog, since hiding takes the focus from a field, and editMode is cleared so that it never
// outlasts the dialog.
void AddAstronautWindow::done(int result) {
    closing_ = true;
    roster_.editMode = false;
    QDialog::done(result);
}

}  // namespace missionui
