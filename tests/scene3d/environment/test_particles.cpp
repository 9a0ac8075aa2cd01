// Particle systems: the file with its random spread, start, motion, growth, restart and the
// group hidden once every particle is.
#include <gtest/gtest.h>

#include "platform/base/random.hpp"
#include "sim/scene3d/environment/particles.hpp"
#include "tests/scene3d/environment/data_fixture.hpp"

namespace {

using environment_testing::DataFolderTest;
namespace pg = zno3dParticleGlobals;

// One element with all the values the loader needs; the same spread goes to position, velocity and
// acceleration. The capitals in LIFETIMESTART check that names match in either case, and "extra"
// that an unknown attribute does no harm.
std::string particle(const std::string& lifetime, const std::string& restart, const std::string& spread = "0") {
    return "<particle restart=\"" + restart + "\" LIFETIMESTART=\"" + lifetime + "\" positionRandom=\"" + spread +
           "\" positionStartX=\"1\" positionStartY=\"2\" positionStartZ=\"0\" velocityRandom=\"" + spread +
           "\" velocityStartX=\"0\" velocityStartY=\"10\" velocityStartZ=\"0\" accelerationRandom=\"" + spread +
           "\" accelerationStartX=\"4\" accelerationStartY=\"-10\" accelerationStartZ=\"0\" scaleStart=\"1\" "
           "scaleInc=\"2\" scaleMax=\"2\" extra=\"7\"/>";
}

class Particles : public DataFolderTest {
protected:
    // The base set-up has to run first, as it creates the "models" folder that writeModel writes
    // to.
    void SetUp() override {
        DataFolderTest::SetUp();
        writeModel("puff", "sphere 1 6 4");
    }
    // The <other/> element stands ahead of the particles to show that elements of another name are
    // passed over and give no particle.
    void load(const std::string& particles) {
        writeXml("p.xml", "<particleSystem particleModel=\"puff.3dmf\"><other/>" + particles + "</particleSystem>");
        pg::loadParticleSystem("p.xml", group_, array_);
    }
    scene::Group group_;
    zno3dParticleArray array_;
};

TEST_F(Particles, TheFileGivesOneParticlePerElementWithTheModelAndAnEmptyLastEntry) {
    load(particle("1", "true") + particle("2", "FALSE"));
    EXPECT_TRUE(messages().empty());
    // The vector is one longer than the number of particles: its last entry is empty, and size()
    // leaves it out. Code that walks the vector itself must expect that null.
    ASSERT_EQ(array_.particles.size(), 3u);
    EXPECT_EQ(array_.size(), 2u);
    EXPECT_FALSE(array_.particles[2]);
    EXPECT_EQ(group_.count(), 2);
    const zno3dParticle& first = *array_.particles[0];
    EXPECT_EQ(first.shapeCount(), 1);
    EXPECT_EQ(first.shapes()[0], array_.particles[1]->shapes()[0]) << "the model is read once for the system";
    EXPECT_TRUE(first.restart);
    EXPECT_FALSE(array_.particles[1]->restart);
    // The lifetime stays 0 after loading; start3dParticle sets it from the value in the file.
    EXPECT_DOUBLE_EQ(first.lifetime, 0) << "unstarted";
    EXPECT_DOUBLE_EQ(first.positionStart.y, 2);
    EXPECT_DOUBLE_EQ(first.velocityStart.y, 10);
    EXPECT_DOUBLE_EQ(first.accelerationStart.y, -10);
}

TEST_F(Particles, TheSpreadWidensEachWrittenValueWithAFixedSeed) {
    zenora::sceneRandom().seed(42);
    load(particle("1", "true", "0.5"));
    // The same seed again replays the numbers the loader drew, so the expected values can be
    // worked out from them.
    zenora::sceneRandom().seed(42);
    std::vector<double> u;
    // The draws run through position x, y, z, velocity x, y, z and then the acceleration. A value
    // written as 0 uses up its draw too, which is why velocity y matches u[4]. A draw of 0.4 would
    // make position x 1 * (1 + 0.5 * 0.4) = 1.2.
    for (int i = 0; i < 8; ++i) u.push_back(zenora::sceneRandom().uniform());
    const zno3dParticle& p = *array_.particles[0];
    EXPECT_DOUBLE_EQ(p.positionStart.x, 1 * (1 + 0.5 * u[0]));
    EXPECT_DOUBLE_EQ(p.positionStart.y, 2 * (1 + 0.5 * u[1]));
    EXPECT_DOUBLE_EQ(p.positionStart.z, 0) << "a written 0 stays 0";
    EXPECT_DOUBLE_EQ(p.velocityStart.y, 10 * (1 + 0.5 * u[4]));
    EXPECT_DOUBLE_EQ(p.accelerationStart.x, 4 * (1 + 0.5 * u[6]));
    EXPECT_DOUBLE_EQ(p.accelerationStart.y, -10) << "the vertical acceleration has no spread";
}

TEST_F(Particles, StartMoveGrowThenRestartOrHideAndTheGroupHidesAfterTheLast) {
    // The two particles differ in nothing but restart, so any difference between them later comes
    // from that flag.
    load(particle("0.5", "true") + particle("0.5", "false"));
    group_.visible = false;
    pg::start3dParticle(group_, array_);
    EXPECT_TRUE(group_.visible);
    zno3dParticle& again = *array_.particles[0];
    zno3dParticle& once = *array_.particles[1];
    EXPECT_DOUBLE_EQ(once.lifetime, 0.5);
    EXPECT_TRUE(once.visible);

    // Position moves before velocity changes: y becomes 2 + 2.5 = 4.5 and its velocity 10 - 2.5 =
    // 7.5. In x the velocity was still 0, so the particle stays at 1 although its velocity is now
    // 1. The scale grows by 2 * 0.25 to 1.5.
    pg::update3dParticle(group_, array_, 0.25);
    EXPECT_DOUBLE_EQ(once.position.y, 2 + 10 * 0.25) << "moved by the velocity before this step's change";
    EXPECT_DOUBLE_EQ(once.velocity.y, 10 - 10 * 0.25);
    EXPECT_DOUBLE_EQ(once.position.x, 1);
    EXPECT_DOUBLE_EQ(once.velocity.x, 1.0);
    EXPECT_DOUBLE_EQ(once.scale.x, 1.5);
    // The lifetime goes from 0.25 to -0.05. The scale was 1.5, below the limit of 2, so it still
    // takes the full step of 0.6 and ends at 2.1.
    pg::update3dParticle(group_, array_, 0.3);  // the lifetime runs out during this step
    EXPECT_DOUBLE_EQ(once.scale.x, 2.1) << "grows past the limit by one step";
    EXPECT_LT(once.lifetime, 0);
    // The expired lifetime is acted on in the following update: one particle is hidden and the
    // other goes back to its start. The restarted one is not moved in that same step, hence the
    // exact 2.
    pg::update3dParticle(group_, array_, 0.1);
    EXPECT_FALSE(once.visible);
    EXPECT_TRUE(again.visible);
    EXPECT_DOUBLE_EQ(again.position.y, 2) << "started again at exactly its start values";
    EXPECT_DOUBLE_EQ(again.scale.x, 1);
    EXPECT_TRUE(group_.visible);

    again.restart = false;
    // One second in total, longer than the 0.5 s lifetime, so the remaining particle expires and,
    // without restart, takes the group with it.
    for (int i = 0; i < 10; ++i) pg::update3dParticle(group_, array_, 0.1);
    EXPECT_FALSE(again.visible);
    EXPECT_FALSE(group_.visible);
    pg::update3dParticle(group_, array_, 0.1);
    EXPECT_FALSE(group_.visible) << "never shown by an update";

    // Starting brings back particles that had been hidden, with position and lifetime reset.
    pg::start3dParticle(group_, array_);
    pg::update3dParticle(group_, array_, 0);
    EXPECT_DOUBLE_EQ(once.position.y, 2) << "dt 0 neither moves nor ages";
    EXPECT_DOUBLE_EQ(once.lifetime, 0.5);
}

TEST_F(Particles, AnIncompleteFileEndsTheProgramWithTheLoaderMessage) {
    struct Row {
        std::string body;
        std::string first;
    };
    const std::string missing = "loadParticleSystem: Zenora! is missing a needed item.";
    std::string noScale = particle("1", "true");
    // The replacement has the same length and leaves the XML well formed, so what fails is the
    // missing scaleMax and not the parsing.
    noScale.replace(noScale.find("scaleMax"), 8, "scaleMix");
    const Row rows[] = {
        {"<particleSystem particleModel=\"puff.3dmf\"/>", missing},
        {"<particleSystem particleModel=\"puff.3dmf\">" + noScale + "</particleSystem>", missing},
        {"<particles/>", missing},
        {"<particleSystem particleModel=\"none.3dmf\">" + particle("1", "true") + "</particleSystem>",
         "none.3dmf failed to load"},
        {"<particleSystem", "loadParticleSystem: Zenora! found an XML error in a file: bad.xml."},
    };
    for (const Row& r : rows) {
        // Dialogs and quits are cleared for each row, or the result of one broken file would count
        // for the next.
        services_.dialogs.messages.clear();
        quits_ = 0;
        writeXml("bad.xml", r.body);
        scene::Group group;
        zno3dParticleArray particles;
        pg::loadParticleSystem("bad.xml", group, particles);
        EXPECT_EQ(quits_, 1) << r.body;
        bool seen = false;
        // rfind with position 0 tests whether the text starts with the expected message. Further
        // text or other dialogs are allowed, since a failed model load may report more than one.
        for (const auto& text : messages()) seen = seen || text.rfind(r.first, 0) == 0;
        EXPECT_TRUE(seen) << r.body;
    }
    services_.dialogs.messages.clear();
    scene::Group group;
    zno3dParticleArray particles;
    pg::loadParticleSystem("absent.xml", group, particles);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Could not open file: absent.xml.\nSimulation will not run.\nPlease re-install Zenora!");
}

}  // namespace
