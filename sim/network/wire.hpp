#pragma once

// The console link's messages, for both programs: the simulator's console host and the
// console client link this library. Plain text, no sockets: a message is comma-separated
// fields, the first naming it, and each message travels followed by one line feed.
//
// - Field n (from 1) is the text between the (n-1)-th and n-th comma; a missing field reads
//   as empty. Nothing quotes a comma: a comma in a console name ends its field. A radio
//   message's text is its last part and runs to the end of the line, commas and all (radioText).
// - Keywords and the word values ("On", "Bypass") compare without regard to case.
// - Numbers never depend on the locale: doubles in the shortest form that reads back exactly,
//   integers as decimal digits. Readers take a field's leading number; empty reads as 0.
// - A receiver buffers bytes and splits on line feeds (LineBuffer), so two messages in one
//   read or one message over two reads are never lost or mixed. A peer that sends a line of
//   more than kMaxLineBytes bytes (not counting its end, LF or CR LF) is to be disconnected.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/network/telemetry_fields.hpp"

namespace zenora::wire {

inline constexpr std::int32_t kDefaultPort = 6000;
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

// ---- Framing ---------------------------------------------------------------------------------

// The bytes to write for one message: the message, line feeds inside it replaced by blanks
// (a line feed would end it early), and one line feed.
std::string frame(std::string_view message);

// Gathers received bytes and hands out whole messages.
class LineBuffer {
public:
    // Adds what a read returned. False when a line, ended in these bytes or still open, has more
    // than kMaxLineBytes bytes without its end (the line feed, or a carriage return and line
    // feed): the peer is to be disconnected (the buffer is emptied).
    bool append(std::string_view bytes);
    // The next whole message without its line feed (a carriage return before it is dropped
    // too), or nothing while no line feed has arrived.
    std::optional<std::string> next();
    // The bytes the last message next() gave took from what was received, its end (LF or
    // CR LF) included.
    std::size_t lastLineBytes() const { return lastLineBytes_; }
    // Bytes received and not yet handed out.
    std::size_t pending() const { return data_.size() - start_; }
    // A whole message is waiting (next() would give one).
    bool hasLine() const { return data_.find('\n', start_) != std::string::npos; }
    void clear();

private:
    std::string data_;
    std::size_t start_ = 0;
    std::size_t openBytes_ = 0;  // of the line not yet ended by a line feed
    std::size_t lastLineBytes_ = 0;
    bool openEndsInReturn_ = false;  // its last byte so far is a carriage return
};

// ---- Fields ----------------------------------------------------------------------------------

// Field n (1 = the keyword) of a message; empty when the message has fewer fields.
std::string_view field(std::string_view message, int n) noexcept;
// Every field in order ("a,b," gives "a", "b", "").
std::vector<std::string_view> fields(std::string_view message);
// Field 1 equals keyword without regard to case.
bool keywordIs(std::string_view message, std::string_view keyword) noexcept;
// A radio message's text: everything after its channel field, so a typed comma stays in it.
// A sender that cut nothing sends the same bytes, so a receiver that reads field 3 alone still
// understands it.
std::string_view radioText(std::string_view message) noexcept;

// A log-on message's name: everything after its keyword, less the comma that closes it, so a
// name with a comma of its own reaches the host whole (and is refused) rather than cut.
std::string_view logonName(std::string_view message) noexcept;

// A console name, the one rule of the host's log-on and the console's Preferences and Log On.
// The name is the one given without the blanks at its start and end (consoleName), which is
// what the host lists. It is UTF-8 text (any other byte refuses the whole name: a name is never
// guessed at) of at most kMaxConsoleNameCharacters characters as a reader counts them (a letter
// with its accents, an emoji sequence: one), each of at most kMaxConsoleNameCharacterParts code
// points (the longest emoji sequences have ten; a letter under a pile of accents would spill
// over the list's other lines, a chain of joined pictures past its width). It has at least one
// character a reader can tell (not only blanks, combining accents, or unassigned, private-use
// or replacement characters), no control character, no comma (the log-on message would cut it
// there) and no invisible formatting character (direction overrides, zero-width spaces,
// byte-order marks: a name could pass for another) but the zero-width joiner and non-joiner
// inside a word or an emoji sequence, where a spelling needs them (one beside a blank, another
// invisible character or an end of the name stands between nothing), and the tags of a
// region's flag (England's, Scotland's), which belong to the flag.
inline constexpr std::size_t kMaxConsoleNameCharacters = 32;
inline constexpr std::size_t kMaxConsoleNameCharacterParts = 10;
enum class ConsoleNameProblem {
    none,
    notUtf8,
    tooLong,
    crowdedCharacter,
    comma,
    control,
    format,
    strayJoiner,
    strayNonJoiner,
    invisible,
    unreadable,
};
std::string_view consoleName(std::string_view given) noexcept;
ConsoleNameProblem consoleNameProblem(std::string_view given) noexcept;
bool acceptableConsoleName(std::string_view given) noexcept;
// What the console tells its user of a refused name.
std::string consoleNameProblemText(ConsoleNameProblem problem);

// A number field read the lenient way: the leading number, 0 when there is none.
double numberField(std::string_view text) noexcept;

// ---- Messages --------------------------------------------------------------------------------

namespace keyword {
inline constexpr std::string_view telemetry = "telemetry";
inline constexpr std::string_view logonOkay = "logonOkay";
inline constexpr std::string_view logoffOkay = "logoffOkay";
inline constexpr std::string_view startSim = "clientStartSim";
inline constexpr std::string_view radio = "radio";
inline constexpr std::string_view telemetryOff = "telemetryOff";
inline constexpr std::string_view logon = "clientLogon";
inline constexpr std::string_view logoff = "clientLogoff";
inline constexpr std::string_view ack = "clientAck";
inline constexpr std::string_view hold = "clientHold";
inline constexpr std::string_view continueSim = "clientContinue";
inline constexpr std::string_view abort = "clientAbort";
inline constexpr std::string_view retroSeqStart = "clientRetroSeqStart";
inline constexpr std::string_view retroAttitudeBypass = "clientRetroAttitudeBypass";
inline constexpr std::string_view reserveDeploy = "clientReserveDeploy";
inline constexpr std::string_view beacons = "clientBeacons";
inline constexpr std::string_view retroTimerReset = "clientRetroTimerReset";
}  // namespace keyword

// Host to console.
std::string logonOkayMessage(std::string_view mode);  // "logonOkay," + mode
inline constexpr std::string_view logoffOkayMessage = "logoffOkay";
std::string startSimMessage(std::string_view mode);  // "clientStartSim," + mode
inline constexpr std::string_view telemetryOffMessage = "telemetryOff";

// Both ways: "radio," + channel + "," + text (channel "UHF", "HF" or "Intercom").
std::string radioMessage(std::string_view channel, std::string_view text);

// Console to host.
std::string logonMessage(std::string_view consoleName);  // "clientLogon," + name + ","
inline constexpr std::string_view logoffMessage = "clientLogoff,";
inline constexpr std::string_view ackMessage = "clientAck,";
inline constexpr std::string_view holdMessage = "clientHold,";
inline constexpr std::string_view continueMessage = "clientContinue,";
inline constexpr std::string_view abortMessage = "clientAbort,";
inline constexpr std::string_view retroSeqStartMessage = "clientRetroSeqStart,";
inline constexpr std::string_view reserveDeployMessage = "clientReserveDeploy,";
std::string retroAttitudeBypassMessage(bool bypass);  // ",Bypass" or ",Off"
std::string beaconsMessage(bool on);                  // ",ON" or ",OFF"
std::string retroTimerResetMessage(std::string_view hhmmss);

// ---- Telemetry -------------------------------------------------------------------------------
// The fields, their numbers and the Telemetry values are described in telemetry_fields.hpp.

// "telemetry," and the fields of the normal form, each followed by ",".
std::string telemetryMessage(const Telemetry& t);
// "telemetry," and the fields of the blank form: each field's value while the link is down
// (the clocks and the ground position as given), then the blank form's extra fields.
std::string blankTelemetryMessage(std::string_view mode, std::int32_t missionTime, std::int32_t retroTime,
                                  double latitude, double longitude);

// Reads a received telemetry text by field: field k is the (k+1)-th comma-separated text. The
// view points into the message, which must outlive it.
class TelemetryView {
public:
    explicit TelemetryView(std::string_view message);
    std::string_view text(TelemetryField field) const noexcept { return text(fieldNumber(field)); }
    double number(TelemetryField field) const noexcept { return number(fieldNumber(field)); }
    bool flag(TelemetryField field) const noexcept { return flag(fieldNumber(field)); }
    std::string_view text(int k) const noexcept;  // empty when missing
    double number(int k) const noexcept;          // leading number; 0 when empty or missing
    bool flag(int k) const noexcept;              // "T" in any case
    int count() const noexcept { return static_cast<int>(fields_.size()) - 1; }

private:
    std::vector<std::string_view> fields_;
};

}  // namespace zenora::wire
