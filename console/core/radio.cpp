/*
 * Turns the state of the seven channel buttons into two decisions: which channel a typed line
 * leaves on, and which received lines are shown. RadioModel::send asks transmitChannel and hands
 * the wire text to its callback, while radioRecv asks hears first. Lines that are shown go through
 * radioDisplay, which applies the time stamp setting. The page number picks the identifier when
 * sending and the capsule communicator's exception when receiving.
 */
#include "console/core/radio.hpp"

#include "console/core/console_state.hpp"
#include "platform/base/text.hpp"
#include "sim/network/wire.hpp"

namespace mcc {

namespace {

using zenora::equalsIgnoreCase;
namespace g = globals;

constexpr std::int32_t kCapcomPage = 3;

}  // namespace

void RadioChannels::press(Button b) {
    // Flips before the partners are lifted, so a second press releases a button and leaves its
    // whole group up. With recvUHF down, pressing recvHF sets recvHF and clears recvUHF.
    down_[b] = !down_[b];
    switch (b) {
        case xmitUHF: down_[xmitIntc] = down_[xmitHF] = false; break;
        case xmitHF: down_[xmitIntc] = down_[xmitUHF] = false; break;
        case xmitIntc: down_[xmitUHF] = down_[xmitHF] = false; break;
        case recvUHF: down_[recvHF] = false; break;
        case recvHF: down_[recvUHF] = false; break;
        case monUHF: down_[monHF] = false; break;
        case monHF: down_[monUHF] = false; break;
        case kCount: break;
    }
}

std::string_view RadioChannels::transmitChannel() const {
    if (down_[xmitIntc]) return "Intercom";
    if (down_[xmitHF]) return "HF";
    if (down_[xmitUHF]) return "UHF";
    return {};
}

bool RadioChannels::hears(std::string_view channel, std::int32_t page) const {
    if (equalsIgnoreCase(channel, "Intercom")) return true;
    // The capsule communicator hears a received band without monitoring it.
    const bool capcom = equalsIgnoreCase(pageTitle(page), "Capsule Communicator");
    if (equalsIgnoreCase(channel, "UHF")) return down_[recvUHF] && (down_[monUHF] || capcom);
    if (equalsIgnoreCase(channel, "HF")) return down_[recvHF] && (down_[monHF] || capcom);
    return false;
}

std::string_view RadioChannels::caption(Button b) {
    switch (b) {
        case xmitIntc: return "ON";
        case xmitHF:
        case recvHF:
        case monHF: return "HF";
        default: return "UHF";
    }
}

std::string_view RadioChannels::name(Button b) {
    // Must stay in the order of the Button enum: the value indexes this table, and byName finds
    // its button by searching it.
    static constexpr std::array<std::string_view, kCount> names = {"xmitUHFCtl", "xmitHFCtl", "xmitIntcCtl", "recvUHFCtl",
                                                                   "recvHFCtl",  "monUHFCtl", "monHFCtl"};
    return b < kCount ? names[b] : std::string_view{};
}

RadioChannels::Button RadioChannels::byName(std::string_view name) {
    for (std::size_t b = 0; b < kCount; ++b) {
        if (RadioChannels::name(static_cast<Button>(b)) == name) return static_cast<Button>(b);
    }
    return kCount;
}

RadioChannels& radioChannels() {
    static RadioChannels channels;
    return channels;
}

std::string_view getConsoleID(std::int32_t page) {
    static constexpr std::array<std::string_view, 11> ids = {"",     "ACS-",  "BOOSTER-", "CAPCOM-", "ELC-",    "ENV-",
                                                             "FDO-", "FLIGHT-", "PRO-",   "RETRO-",  "SURGEON-"};
    // Tested while still signed, because a negative page cast to size_t would become a huge index.
    if (page < 0 || page > 10) return {};
    return ids[static_cast<std::size_t>(page)];
}

RadioModel::SendResult RadioModel::send(const RadioChannels& channels, std::int32_t page,
                                        const std::function<void(std::string_view)>& sendCommand) {
    const std::string_view channel = channels.transmitChannel();
    if (channel.empty()) return SendResult::noChannel;
    if (!g::hostConnected) {
        radioDisplay(xmitText + std::string(kNotSent));
        return SendResult::notSent;
    }
    // The identifier goes out on the wire only. On page 3 with auto ID on, "GO" is sent as
    // "CAPCOM-GO" while the local line reads "GO".
    const std::string id(g::enableAutoID ? getConsoleID(page) : std::string_view{});
    if (sendCommand) sendCommand(zenora::wire::radioMessage(channel, id + xmitText));
    // Shown before the field is cleared, since the line is taken from xmitText itself.
    radioDisplay(xmitText);
    xmitText.clear();
    return SendResult::sent;
}

bool RadioModel::radioRecv(std::string_view channel, std::string_view text, const RadioChannels& channels,
                           std::int32_t page) {
    // Refused text is not stored, so pressing a receive button later does not bring it back.
    if (!channels.hears(channel, page)) return false;
    radioDisplay(text);
    return true;
}

void RadioModel::radioDisplay(std::string_view text) {
    if (g::enableTimeStamp) {
        appendStampedLine(text, g::currTime, &sec2Time);
    } else {
        appendLine(text);
    }
}

RadioModel& radioModel() {
    static RadioModel model;
    return model;
}

}  // namespace mcc
