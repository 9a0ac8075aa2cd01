/*
 * Turns the recorder's tracks into comma-separated text and back, and runs the save and open
 * dialogs around both directions. dataFileColumns, formatDataFile and readDataFile walk
 * fileChannels() under the same global flags, so a field is known by its position alone and the
 * three must keep the same order. Saving goes from saveData through writeDataFile to
 * formatDataFile. Loading goes from loadDataFile to readDataFile, which first checks header,
 * columns and row count and only then appends to the global tracks, so a refused file leaves them
 * as they were. loadDataFile turns the outcome into a message or a return value.
 */
#include "sim/recording/data_file.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <ctime>
#include <map>
#include <vector>

#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/recording/recorder.hpp"
#include "sim/state/globals.hpp"

namespace dataRecordingMethods {

namespace {

namespace g = globals;

// Log entries by elapsed time, in log order: index into the log's tracks.
std::map<std::int32_t, std::vector<std::size_t>> entriesByTime(const std::vector<std::int32_t>& times) {
    // Index 0 of a log is not a record, so the walk starts at 1. The indices of a second are
    // pushed in rising order, which lets formatDataFile take back() as that second's latest
    // record.
    std::map<std::int32_t, std::vector<std::size_t>> out;
    for (std::size_t k = 1; k < times.size(); ++k) out[times[k]].push_back(k);
    return out;
}

// Splits one line at commas; the text after the last comma is one more field.
std::vector<std::string_view> splitFields(std::string_view line) {
    // Gives at least one field even for an empty line, so front() on the result is valid. A
    // trailing comma adds an empty last field: "1,5," splits into "1", "5" and "".
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// The next line of `text` from `pos` without its terminator ("\n", "\r\n" or "\r"); false at
// the end of the text.
bool nextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
    if (pos >= text.size()) return false;
    const std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
        line = text.substr(pos);
        pos = text.size();
        return true;
    }
    // The line is a view into the text, so the text must outlive it. In "a\r\nb" the '\r' is at 1,
    // pos moves to 2 and then, past the '\n', to 3; without that second step the pair would yield
    // an extra empty line.
    line = text.substr(pos, end - pos);
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    return true;
}

// The first field of the column line; no data line starts with it.
constexpr std::string_view kTimeColumn = "Time";

}  // namespace

std::string dataFileColumns() {
    std::string out(kTimeColumn);
    out += ',';
    // The order of fileChannels() fixes the column order. A channel that is switched off leaves no
    // column at all, rather than an empty one.
    for (const NumericChannel* channel : fileChannels()) {
        if (!*channel->flag) continue;
        out += channel->title;
        out += ',';
    }
    if (g::attitudeControlModeDataRec) out += "System A Mode,System B Mode,";
    if (g::eventDataRec) out += "Sequenced Events,";
    return out;
}

std::string formatDataFile() {
    std::string out;
    out += kDataFileHeader;
    out += '\n';
    out += dataFileColumns();
    out += '\n';

    const std::int32_t lineCount = elapsedTime();  // read once: the clock is not read again
    const auto modes = entriesByTime(g::attitudeControlModeTimeDataTrack);
    const auto events = entriesByTime(g::eventTimeDataTrack);

    // Seconds count from 1 and index the numeric tracks directly: row i takes element i, and
    // element 0 is not written.
    for (std::int32_t i = 1; i <= lineCount; ++i) {
        out += zenora::formatInt(i);
        out += ',';
        for (const NumericChannel* channel : fileChannels()) {
            if (!*channel->flag) continue;
            if (static_cast<std::size_t>(i) < channel->track->size() &&
                !std::isnan((*channel->track)[static_cast<std::size_t>(i)])) {
                out += zenora::formatDouble((*channel->track)[static_cast<std::size_t>(i)]);
            }
            out += ',';
        }
        if (g::attitudeControlModeDataRec) {
            // The modes that stood at the end of the second: its last record.
            const auto found = modes.find(i);
            if (found == modes.end()) {
                // Two commas stand for the two empty mode columns, so the event fields that follow
                // keep their place.
                out += ",,";
            } else {
                const std::size_t k = found->second.back();
                out += g::attitudeControlSysAModeDataTrack[k];
                out += ',';
                out += g::attitudeControlSysBModeDataTrack[k];
                out += ',';
            }
        }
        if (g::eventDataRec) {
            const auto found = events.find(i);
            if (found == events.end()) {
                out += ',';
            } else {
                // Each event of the second gets its own field, so a row can be longer than the
                // column line. This works only because the events are the last column.
                for (std::size_t k : found->second) {
                    out += g::eventDataTrack[k];
                    out += ',';
                }
            }
        }
        out += '\n';
    }
    out += kDataFileEnd;
    out += '\n';
    return out;
}

// Rows are counted from 1, as formatDataFile numbers them, so the row count of the reader is also
// the Time value of that row.
std::string cutShortCause(std::int32_t row) {
    return "The file is cut short in the row for Time " + std::to_string(row) + ".";
}

std::string pastMissionCause(std::int32_t rows, std::int32_t recorded) {
    return "The file holds " + std::to_string(rows) + " seconds of data, more than the " + std::to_string(recorded) +
           " this mission has recorded: it is the data of another flight.";
}

DataFileRead readDataFile(std::string_view text, std::int32_t rowLimit) {
    using Outcome = DataFileRead::Outcome;
    if (!g::enableDataRecording) return {Outcome::notRecording, 0};
    std::size_t pos = 0;
    std::string_view line;
    if (!nextLine(text, pos, line) || !zenora::equalsIgnoreCase(line, kDataFileHeader)) {
        return {Outcome::notADataFile, 0};
    }

    // The column line, when the file has one, must name the columns the flags give.
    std::size_t firstRow = pos;
    bool hasColumns = false;
    if (nextLine(text, firstRow, line) && zenora::equalsIgnoreCase(splitFields(line).front(), kTimeColumn)) {
        if (!zenora::equalsIgnoreCase(line, dataFileColumns())) return {Outcome::otherChannels, 0};
        pos = firstRow;
        hasColumns = true;
    }

    // The rows are counted, and in a file of this version checked whole, before any is read.
    // A row holds a field for each column before the events, each followed by a comma.
    const std::size_t fieldsInRow = splitFields(dataFileColumns()).size() - (g::eventDataRec ? 1 : 0);
    std::int32_t rows = 0;
    bool ended = false;
    for (std::size_t scan = pos; nextLine(text, scan, line);) {
        if (zenora::equalsIgnoreCase(line, kDataFileEnd)) {
            ended = true;
            break;
        }
        ++rows;
        if (hasColumns && splitFields(line).size() < fieldsInRow) return {Outcome::cutShort, rows};
    }
    // Without the end line even complete rows are refused, because the missing rest could not be
    // noticed otherwise. The count then names the last row found, or 0 when there was none.
    if (hasColumns && !ended) return {Outcome::cutShort, rows};
    if (rows > rowLimit) return {Outcome::pastMission, rows};

    std::int32_t linesRead = 0;
    while (nextLine(text, pos, line)) {
        if (zenora::equalsIgnoreCase(line, kDataFileEnd)) break;
        const std::vector<std::string_view> fields = splitFields(line);
        std::size_t next = 0;
        // Past the end of a row this yields empty text instead of failing, which lets short rows
        // of files without a column line be read.
        auto field = [&]() -> std::string_view {
            const std::string_view f = next < fields.size() ? fields[next] : std::string_view();
            ++next;
            return f;
        };

        // The time is used only for the mode and event logs. Numeric samples are appended in row
        // order, whatever the Time field says.
        const std::int32_t t = zenora::toInt32(zenora::leadingDouble(field()));
        for (const NumericChannel* channel : fileChannels()) {
            if (!*channel->flag) continue;
            const std::string_view f = field();
            // This version writes a second without a sample as an empty field.
            const double none = hasColumns && f.empty() ? std::numeric_limits<double>::quiet_NaN() : 0.0;
            // With a column line, an empty field becomes NaN, which formatDataFile writes as an
            // empty field again. A field with text that is no number gives 0 in either kind of
            // file.
            channel->track->push_back(zenora::parseDouble(f).value_or(none));
        }
        if (g::attitudeControlModeDataRec) {
            const std::string_view a = field();
            const std::string_view b = field();
            // Two empty fields mean that no mode record was made in this second, so no log entry
            // is added. The three mode tracks grow together and stay parallel.
            if (!a.empty() || !b.empty()) {
                g::attitudeControlModeTimeDataTrack.push_back(t);
                g::attitudeControlSysAModeDataTrack.emplace_back(a);
                g::attitudeControlSysBModeDataTrack.emplace_back(b);
            }
        }
        if (g::eventDataRec) {
            while (next < fields.size()) {
                const std::string_view name = field();
                // The comma after the last event leaves an empty field, which ends the list:
                // "5,A,B," with only events on logs A and B, both at second 5.
                if (name.empty()) break;
                g::eventTimeDataTrack.push_back(t);
                g::eventDataTrack.emplace_back(name);
            }
        }
        ++linesRead;
    }
    return {Outcome::read, linesRead};
}

std::string defaultDataFileName(std::string_view missionName, int year, int month, int day) {
    std::string name(missionName);
    name += "Data ";
    name += zenora::formatInt(month);
    name += '-';
    name += zenora::formatInt(day);
    name += '-';
    name += zenora::formatInt(year);
    return name;
}

void writeDataFile(const std::filesystem::path& file) { zenora::writeFileAtomic(file, formatDataFile()); }

bool saveData() {
    if (!g::enableDataRecording) return false;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so 126 and 4 stand for May 2026.
    const std::string proposed =
        defaultDataFileName(g::missionName, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const auto chosen = platform::chooseFileToWrite("Save Mission Data", proposed);
    if (!chosen) return false;
    writeDataFile(*chosen);
    return true;
}

namespace {

// A data file that cannot be used: which file, why, and that the mission opened stays open.
void tellNotRestored(const std::filesystem::path& file, std::string_view cause) {
    std::string text = "Zenora! could not restore the mission data from the file " + file.string() + ".\n";
    text += cause;
    text += "\n";
    text += kMissionStaysOpen;
    platform::dialogs().showMessage(platform::MessageKind::Stop, text, "");
}

}  // namespace

bool loadDataFile() {
    if (!g::enableDataRecording) return false;
    const auto chosen = platform::dialogs().chooseFileToOpen("Open Mission Data", "*.txt *");
    std::error_code error;
    // The error_code form of exists() reports a failed check without throwing. A cancelled dialog
    // and a missing file both end here without a message.
    if (!chosen || !std::filesystem::exists(*chosen, error)) return false;
    std::string text;
    try {
        text = zenora::readWholeFile(*chosen);
    } catch (const zenora::FileException& failure) {
        // No rights, a folder chosen, a disk fault: the system's cause.
        tellNotRestored(*chosen, std::string(std::strerror(failure.error())) + ".");
        return false;
    }
    // Read once, so that the limit the rows are checked against and the number shown in the
    // message agree.
    const std::int32_t recorded = recordedSeconds();
    const DataFileRead read = readDataFile(text, recorded);
    switch (read.outcome) {
        case DataFileRead::Outcome::cutShort:
            tellNotRestored(*chosen, cutShortCause(read.lines));
            return false;
        case DataFileRead::Outcome::pastMission:
            tellNotRestored(*chosen, pastMissionCause(read.lines, recorded));
            return false;
        case DataFileRead::Outcome::read:
            // A file with a valid header but no rows is accepted without a message, yet counts as
            // nothing restored.
            return read.lines > 0;
        case DataFileRead::Outcome::notRecording:
            return false;
        case DataFileRead::Outcome::notADataFile:
            // Empty text fails the header check like any other wrong first line; the more exact
            // cause is picked here.
            tellNotRestored(*chosen, text.empty() ? kEmptyDataFileCause : kNotADataFileCause);
            return false;
        case DataFileRead::Outcome::otherChannels:
            tellNotRestored(*chosen, kOtherChannelsCause);
            return false;
    }
    return false;
}

}  // namespace dataRecordingMethods
