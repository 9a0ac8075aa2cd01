/*
 * Runs the control tables behind the panel windows: it builds rows, finds the row under a point,
 * carries out presses and works out what each lamp, needle and switch shows. Rows hold pointers to
 * live state, so pictures are computed afresh on each call. A press stores the new position first,
 * then plays the sound, runs the row's actions and raises the panel's revision; release() must
 * follow to let a push button up. setPanelValue() stores without sound or action but shares the
 * same revision counters.
 */
#include "sim/panels/panel_controls.hpp"

#include <utility>

#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"

namespace zenora::panels {

namespace {

// Indexed by the value of PanelWindow, which must lie below panelWindowCount. Readers compare a
// count with the one they saw last.
std::array<std::uint64_t, globals::panelWindowCount> revisions{};

// A switch's sound plays only while sound effects are on; nothing depends on whether it did.
bool playSwitchSound(std::string_view name) {
    // True means that a sound was due: it is returned even when no sound service is installed.
    if (name.empty() || !globals::enableSndFx) return false;
    if (auto* sound = platform::installedServices().sound) sound->play(name);
    return true;
}

// Both pointers are tested here, so code behind this check may dereference kind and position.
bool isSwitch(const ControlRow& row) { return row.type == RowType::control && row.kind && row.position; }

}  // namespace

// ---- Lamps -----------------------------------------------------------------------------

std::string_view lampLook(const LampKind& lamp, std::string_view stored, bool dcPowerGo,
                          std::optional<std::string_view> testLook) noexcept {
    // The light test draws only while there is main DC power.
    if (testLook && dcPowerGo) return *testLook;
    // A light test without DC power also ends here, so a lamp that follows the power stays "off"
    // during it.
    if (lamp.followsDcPower && !dcPowerGo) return "off";
    return stored;
}

// The first matching face wins. Unused slots have an empty status and are passed over; the ABORT
// lamp, for one, has no "green" face and gives an empty picture for it.
std::string_view lampPicture(const LampKind& lamp, std::string_view look) noexcept {
    for (const LampFace& face : lamp.faces) {
        if (!face.status.empty() && equalsIgnoreCase(face.status, look)) return face.picture;
    }
    return {};
}

// The result may be a view into the row's own status string, so use it before that string is
// changed.
std::string_view lampLookOf(const ControlRow& row) {
    if (row.lamp == nullptr || row.status == nullptr) return {};
    const std::optional<std::string_view> testLook =
        row.lamp->testKind ? lightTestLook(*row.lamp->testKind) : std::nullopt;
    return lampLook(*row.lamp, *row.status, equalsIgnoreCase(globals::dcStatus, "go"), testLook);
}

std::string_view lampPictureOf(const ControlRow& row) {
    if (row.lamp == nullptr) return {};
    return lampPicture(*row.lamp, lampLookOf(row));
}

PixelLine needleOf(const ControlRow& row) { return row.needle ? toPixels(row.needle()) : PixelLine{}; }

// ---- Rows ------------------------------------------------------------------------------

ControlRow switchRow(NamedPosition control, const SwitchKind& kind, Rect rect, std::string_view help,
                     std::function<void()> action, ActionWhen when) {
    // The row keeps the address of the kind and views of the texts, so these must outlive it. The
    // pictures are copied, and a row can replace its own without touching the kind.
    ControlRow row;
    row.name = control.name;
    row.type = RowType::control;
    row.rect = rect;
    row.help = help;
    row.kind = &kind;
    row.position = control.position;
    row.pictures = kind.pictures;
    row.action = std::move(action);
    row.actionWhen = when;
    return row;
}

ControlRow lampRow(NamedStatus lamp, const LampKind& kind, Rect rect, std::string_view caption, int baseline,
                   std::string_view help) {
    ControlRow row;
    row.name = lamp.name;
    row.type = RowType::lamp;
    row.rect = rect;
    row.help = help;
    row.lamp = &kind;
    row.status = lamp.status;
    row.caption = caption;
    row.baseline = baseline;
    return row;
}

ControlRow gaugeRow(std::string_view name, Rect rect, std::function<NeedleLine()> needle, std::string_view help,
                    NeedlePen pen) {
    ControlRow row;
    row.name = name;
    row.type = RowType::gauge;
    row.rect = rect;
    row.help = help;
    row.needle = std::move(needle);
    row.pen = pen;
    return row;
}

ControlRow viewRow(std::string_view name, Rect rect, std::string_view help) {
    ControlRow row;
    row.name = name;
    row.type = RowType::view;
    row.rect = rect;
    row.help = help;
    return row;
}

// Matches case exactly. The pointer leads into `rows` and may dangle once a row is added.
const ControlRow* PanelTable::find(std::string_view name) const {
    for (const ControlRow& row : rows) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

std::optional<std::size_t> PanelTable::switchAt(int x, int y) const {
    // The test comes before the decrement, so the body sees size - 1 down to 0 and an empty table
    // is skipped without wrapping the unsigned index.
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (isSwitch(rows[i]) && rows[i].rect.contains(x, y)) return i;
    }
    return std::nullopt;
}

// Unlike switchAt(), a lamp or view lying over a switch wins here.
std::optional<std::size_t> PanelTable::rowAt(int x, int y) const {
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (rows[i].rect.contains(x, y)) return i;
    }
    return std::nullopt;
}

// ---- Pressing --------------------------------------------------------------------------

PressOutcome press(PanelTable& table, std::size_t index, int x, int y) {
    PressOutcome outcome;
    if (index >= table.rows.size() || !isSwitch(table.rows[index])) return outcome;
    ControlRow& row = table.rows[index];
    // Refused before anything is touched: no button is held and no revision is counted.
    if (!globals::flightTakesInput(row.name)) return outcome;
    const SwitchKind& kind = *row.kind;
    if (kind.isPushButton()) table.held = index;

    // A position out of range is first brought to its end without counting as a move: the
    // press then sounds and acts only as it would from that end.
    const std::int32_t before = withinRange(kind.rule, *row.position);
    *row.position = nextPosition(kind.rule, before, x, y);
    // Measured from the corrected start: with a range of 0 to 2 and a stored 7, `before` is 2, and
    // a rule that answers 2 counts as no change although the stored number moved.
    outcome.changed = *row.position != before;

    const bool sounds =
        kind.soundWhen == SoundWhen::everyPress || (kind.soundWhen == SoundWhen::onChange && outcome.changed);
    if (sounds) outcome.soundPlayed = playSwitchSound(kind.sound);
    // The new position is already stored, so the action can read it from the live state. Actions
    // must not add rows to this table, because `row` is a reference into it and is used again
    // below.
    if (row.action && (outcome.changed || row.actionWhen == ActionWhen::everyPress)) {
        row.action();
        outcome.actionRan = true;
    }
    if (row.stepAction && outcome.changed) {
        row.stepAction(before);
        outcome.actionRan = true;
    }
    // Does not count towards `actionRan`.
    if (row.afterEveryPress) row.afterEveryPress();
    // Raised even without a change, since a push button now shows its pressed picture.
    bumpPanelRevision(table.panel);
    return outcome;
}

void release(PanelTable& table, std::size_t index) {
    // Releasing a row that is not the held one leaves the held button down.
    if (table.held && *table.held == index) {
        table.held.reset();
        bumpPanelRevision(table.panel);
    }
}

std::string_view switchPicture(const PanelTable& table, std::size_t index) {
    if (index >= table.rows.size() || !isSwitch(table.rows[index])) return {};
    const ControlRow& row = table.rows[index];
    const SwitchKind& kind = *row.kind;
    // A push button's picture depends on `held` alone, not on its position; an empty `held` equals
    // no index.
    if (kind.isPushButton()) return table.held == index ? kind.pressedPicture : row.pictures[0];
    const std::int32_t position = *row.position;
    // Must precede the subtraction: a position below min would become a huge slot when cast to
    // unsigned.
    if (position < kind.rule.min || position > kind.rule.max) return {};
    auto slot = static_cast<std::size_t>(position - kind.rule.min);
    if (kind.cyclePictures) {
        // Counts the filled pictures from the front, so that positions repeat them: with three
        // pictures, slot 4 shows picture 1. The zero test guards the remainder below.
        std::size_t given = 0;
        while (given < row.pictures.size() && !row.pictures[given].empty()) ++given;
        if (given == 0) return {};
        slot %= given;
    }
    return slot < row.pictures.size() ? row.pictures[slot] : std::string_view{};
}

// ---- Revisions -------------------------------------------------------------------------

std::uint64_t panelRevision(globals::PanelWindow panel) noexcept {
    return revisions[static_cast<std::size_t>(panel)];
}

void bumpPanelRevision(globals::PanelWindow panel) noexcept { ++revisions[static_cast<std::size_t>(panel)]; }

std::optional<globals::PanelWindow> panelNamed(std::string_view instanceName) noexcept {
    // Relies on the panel values running from 0 without gaps.
    for (int i = 0; i < globals::panelWindowCount; ++i) {
        const auto panel = static_cast<globals::PanelWindow>(i);
        if (globals::panelWindowName(panel) == instanceName) return panel;
    }
    return std::nullopt;
}

bool setPanelValue(std::string_view name, const PanelValue& value) {
    const std::optional<PanelProperty> property = findPanelProperty(name);
    // Types are compared by their place in the variant, which keeps std::get below from throwing.
    // Nothing is converted: a whole number offered to a double property is refused.
    if (!property || property->value.index() != value.index()) return false;
    std::visit(
        [&](auto* target) {
            using T = std::remove_pointer_t<decltype(target)>;
            *target = std::get<T>(value);
        },
        property->value);
    // The value is stored by now, so a window that sees the new revision also reads the new value.
    if (const std::optional<globals::PanelWindow> panel = panelNamed(property->panel)) bumpPanelRevision(*panel);
    return true;
}

}  // namespace zenora::panels
