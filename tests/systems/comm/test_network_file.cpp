// The ground-network files: format, failure messages, and the two files of the data folder.

#include <gtest/gtest.h>

#include <set>

#include "platform/base/data_folder.hpp"
#include "platform/base/files.hpp"
#include "platform/base/text.hpp"
#include "sim/systems/comm/network_file.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/systems/comm/comm_fixture.hpp"

namespace {

using zenora::GroundStation;
using zenora::NetworkFileError;
using zenora::NetworkMode;

// Hands back the error so that a test can look at its kind and lines. When nothing is thrown it
// records a failure and returns an error without lines, which lets the caller carry on to its own
// checks. The file name is the orbital one for either mode, so messages that name the file show
// that one.
NetworkFileError parseError(std::string_view text, NetworkMode mode) {
    try {
        zenora::parseNetwork(text, mode, "orbitalNetwork.xml");
    } catch (const NetworkFileError& e) {
        return e;
    }
    ADD_FAILURE() << "no error for: " << text;
    return NetworkFileError(zenora::FailureKind::Other, {});
}

TEST(NetworkFile, ReadsBothModesIgnoringCaseAndOtherNodes) {
    // Element and attribute names and the onmap value come in mixed case here, and the comment,
    // the note element and the attributes a and extra must leave no trace in the result.
    const auto orbital = zenora::parseNetwork(
        "<?xml version=\"1.0\"?><!-- c --><NETWORK a=\"1\"><Station id=\"CNV\" LATITUDE=\"28.5\" longitude=\"-80.5\" "
        "onmap=\"TRUE\" extra=\"x\"/><note/><station ID=\"F\" latitude=\"-1\" longitude=\"2.25\" "
        "onmap=\"false\"/></NETWORK>",
        NetworkMode::Orbital, "orbitalNetwork.xml");
    // The fourth value is the downrange distance, 0 for orbital stations as their file gives none.
    EXPECT_EQ(orbital, (std::vector<GroundStation>{{"CNV", 28.5, -80.5, 0, true}, {"F", -1, 2.25, 0, false}}));

    // The sub-orbital file reads downrange and needs no latitude or longitude.
    const auto sub = zenora::parseNetwork(
        "<network><station ID=\"DDA\" downrange=\"150000\" onmap=\"false\"/></network>", NetworkMode::SubOrbital,
        "suborbitalNetwork.xml");
    EXPECT_EQ(sub, (std::vector<GroundStation>{{"DDA", 0, 0, 150000, false}}));
}

// Each row spoils one thing: a cut-off tag, another root element, no onmap, no longitude, a
// latitude that is not a number, an onmap that is neither true nor false. The last row is a
// complete orbital station read as sub-orbital, which fails for want of downrange. Only the
// cut-off tag counts as an XML error; the others are well-formed and give the missing item
// message.
TEST(NetworkFile, FailuresGiveTheMessageOfTheirKind) {
    const std::string missingItem = "loadNetworkFile: Zenora! is missing a needed item.";
    struct Row {
        const char* text;
        NetworkMode mode;
        zenora::FailureKind kind;
        std::string first;
    } rows[] = {
        {"<network><station ID=\"CNV\"", NetworkMode::Orbital, zenora::FailureKind::XmlSyntax,
         "loadNetworkFile: Zenora! found an XML error in a file: orbitalNetwork.xml."},
        {"<stations/>", NetworkMode::Orbital, zenora::FailureKind::NilObject, missingItem},
        {"<network><station ID=\"CNV\" latitude=\"1\" longitude=\"2\"/></network>", NetworkMode::Orbital,
         zenora::FailureKind::NilObject, missingItem},
        {"<network><station ID=\"CNV\" latitude=\"1\" onmap=\"true\"/></network>", NetworkMode::Orbital,
         zenora::FailureKind::NilObject, missingItem},
        {"<network><station ID=\"CNV\" latitude=\"north\" longitude=\"2\" onmap=\"true\"/></network>",
         NetworkMode::Orbital, zenora::FailureKind::NilObject, missingItem},
        {"<network><station ID=\"CNV\" latitude=\"1\" longitude=\"2\" onmap=\"yes\"/></network>",
         NetworkMode::Orbital, zenora::FailureKind::NilObject, missingItem},
        {"<network><station ID=\"CNV\" latitude=\"1\" longitude=\"2\" onmap=\"true\"/></network>",
         NetworkMode::SubOrbital, zenora::FailureKind::NilObject, missingItem},
    };
    for (const auto& row : rows) {
        const auto error = parseError(row.text, row.mode);
        EXPECT_EQ(error.kind(), row.kind) << row.text;
        // An assertion that stops the test, because front() on an empty list is undefined.
        ASSERT_FALSE(error.lines().empty()) << row.text;
        EXPECT_EQ(error.lines().front(), row.first) << row.text;
    }
    // The table compares first lines only; this checks the full message, with the two closing
    // lines after the cause.
    EXPECT_EQ(parseError("<network><station", NetworkMode::Orbital).lines(),
              (std::vector<std::string>{"loadNetworkFile: Zenora! found an XML error in a file: orbitalNetwork.xml.",
                                        "Simulation will not run.", "Please re-install Zenora!"}));
}

TEST(NetworkFile, FindsTheFileIgnoringCaseAndReportsAMissingOne) {
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "XML");
    // Both the folder "XML" and the ending ".XML" differ in case from the usual names, so on a
    // case-sensitive file system an exact lookup would miss the file.
    zenora::writeFileAtomic(folder.path() / "XML" / "orbitalNetwork.XML",
                            "<network><station ID=\"BDA\" latitude=\"32\" longitude=\"-64\" onmap=\"true\"/></network>");
    const auto stations = zenora::readNetworkFile(folder.path(), NetworkMode::Orbital, "console");
    // Stops here on a wrong count, since stations[0] needs an element.
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_EQ(stations[0].id, "BDA");

    // The same folder holds just the orbital file, so asking for the sub-orbital one has to end in
    // the error that names it.
    try {
        zenora::readNetworkFile(folder.path(), NetworkMode::SubOrbital);
        FAIL() << "a missing file must fail";
    } catch (const NetworkFileError& e) {
        EXPECT_EQ(e.lines(), (std::vector<std::string>{"loadNetworkFile: Missing suborbitalNetwork.xml file.",
                                                        "Simulation will not run.", "Please re-install Zenora!"}));
    }
}

// Gives these tests their own suite name with CommTest's set-up, which points the program folder
// at the assembled data and fills the table with one station before each test.
class NetworkLoad : public CommTest {};

TEST_F(NetworkLoad, TheDataFolderNetworksLoadIntoTheStationTable) {
    // Lower case on purpose beside the "Orbital" used elsewhere: the mode has to be understood in
    // this spelling too.
    globals::SimulatorMode = "orbital";
    commMethods::loadNetworkFile();
    commMethods::loadNetworkFile();  // a second load replaces, never appends
    // Entry 0 is an empty placeholder and stations count from 1, so 31 stations make vectors of 32
    // entries. The four vectors are read by the same index and must stay equally long.
    const auto n = commMethods::stationID.size() - 1;
    EXPECT_EQ(n, 31u);
    EXPECT_EQ(commMethods::stationLat.size(), n + 1);
    EXPECT_EQ(commMethods::stationLon.size(), n + 1);
    EXPECT_EQ(commMethods::stationOnMap.size(), n + 1);
    EXPECT_EQ(commMethods::stationID[0], "");
    std::set<std::string> withPhrase;
    for (std::size_t i = 1; i <= n; ++i) {
        const std::string& id = commMethods::stationID[i];
        EXPECT_TRUE(id.size() == 3 || id.size() == 1) << id;
        // A three-letter id must have a spoken phrase and a place on the map; a one-letter id is
        // held to neither. The set counts distinct ids, so a repeated one would not help to reach
        // 17.
        if (id.size() == 3) {
            EXPECT_FALSE(commMethods::stationPhrase(id).empty()) << id;
            EXPECT_TRUE(commMethods::stationOnMap[i]) << id;
            withPhrase.insert(id);
        }
        EXPECT_LE(std::abs(commMethods::stationLat[i]), 90.0) << id;
        EXPECT_LE(std::abs(commMethods::stationLon[i]), 180.0) << id;
    }
    EXPECT_EQ(withPhrase.size(), 17u);
    EXPECT_EQ(commMethods::stationID[1], "CNV");

    globals::SimulatorMode = "Sub-Orbital";
    commMethods::loadNetworkFile();
    EXPECT_EQ(commMethods::stationID[1], "CNV");
    // The longitude vector keeps its placeholder alone while the ids and latitudes go on, so code
    // that indexes longitudes by station must check the size first. The loop below asks
    // stationDrawable about just such indices.
    EXPECT_EQ(commMethods::stationLon.size(), 1u);  // no longitudes in a sub-orbital network
    EXPECT_EQ(commMethods::stationLat.size(), commMethods::stationID.size());
    for (std::int32_t i = 1; i < static_cast<std::int32_t>(commMethods::stationID.size()); ++i) {
        EXPECT_FALSE(commMethods::stationDrawable(i)) << "sub-orbital stations have no place on the map";
    }
}

TEST_F(NetworkLoad, AFailedLoadLeavesAnEmptyTable) {
    globals::SimulatorMode = "Orbital";
    // A good load first, so that the table has stations for the failed one to clear.
    commMethods::loadNetworkFile();
    // The program folder is shared state; CommTest's SetUp sets it again for the next test of that
    // fixture.
    zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR) / "no such folder");
    EXPECT_THROW(commMethods::loadNetworkFile(), NetworkFileError);
    // One entry means the placeholder alone: stations of the earlier network must not outlive a
    // failed load.
    EXPECT_EQ(commMethods::stationID.size(), 1u);
    EXPECT_EQ(commMethods::stationLat.size(), 1u);
}

}  // namespace
