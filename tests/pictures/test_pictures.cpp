/*
 * Checks the picture files of the panels against the table that names them and against the
 * controls that use them. The tests load each file by its table name, then compare sizes, the
 * brightness of lamps, and the pictures of a control's positions with each other. For the
 * emergency oxygen handle they go further: the yellow stripes tell where the grip is drawn, and a
 * search for stencilled words tells where the backdrop prints EMER and NORM. Both are compared
 * with the side on which a drag pulls the handle out. Only a QGuiApplication is needed, since no
 * window is opened.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/panels/art/panel_art.hpp"
#include "sim/panels/art/panel_pictures.hpp"
#include "sim/panels/panel_layout.hpp"
#include "sim/panels/warning_lights_panel.hpp"

namespace {

const QString kData = QString::fromUtf8(ZENORA_TEST_DATA_DIR);

// Returns a null image both for a name that is not in the table and for a file that cannot be
// read, so callers test isNull() before they look at pixels.
QImage load(std::string_view name) {
    const zenora::art::PanelPicture* picture = zenora::art::findPanelPicture(name);
    if (picture == nullptr) return {};
    return QImage(kData + QLatin1Char('/') + zenora::art::panelPictureFile(*picture));
}

// The mean x of the yellow of a picture's hazard stripes (the grips of the pull handles), or -1.
double meanXOfHazardYellow(const QImage& image) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Strong red and green with little blue is yellow: (230, 190, 40) counts, while white
            // fails on its blue. The alpha limit leaves out the faint pixels at the picture's
            // edges.
            if (c.alpha() > 200 && c.red() > 180 && c.green() > 140 && c.blue() < 90) {
                sum += x;
                ++count;
            }
        }
    }
    // Yellow at x = 10, 11 and 15 gives 12. A real mean is never negative, so -1 can only mean
    // that no yellow was found.
    return count == 0 ? -1.0 : sum / count;
}

// Light lettering on the dark panel: true where a pixel is part of a stencilled letter.
using Mask = std::vector<std::vector<bool>>;
// The mask is indexed by row, then column, and counts from the area's corner, not the image's.
Mask letteringOf(const QImage& image, const QRect& area) {
    Mask m(static_cast<std::size_t>(area.height()), std::vector<bool>(static_cast<std::size_t>(area.width())));
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            m[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                image.pixelColor(area.left() + x, area.top() + y).lightness() > 120;
        }
    }
    return m;
}

// A word stencilled on the panel colour, cut to its letters.
Mask stencilledWord(const QString& word, int px, double subPixel) {
    // The canvas must be larger than the word, since lettering beyond 80 by 20 pixels would be cut
    // off and the mask would lack it.
    QImage image(80, 20, QImage::Format_ARGB32);
    image.fill(zenora::art::panelColour());
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        zenora::art::paintStencil(p, QRectF(subPixel, 0, 80, 20), word, px);
    }
    const Mask all = letteringOf(image, image.rect());
    // The bounds start inside out, so the first letter pixel sets all four. At least one pixel
    // must pass the lightness limit, or the rectangle built from them is not valid.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!all[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Both corners belong to a QRect built from two points: from (3, 5) to (20, 9) it is 18 wide
    // and 5 high, so the last letter column and row are kept.
    return letteringOf(image, QRect(QPoint(left, top), QPoint(right, bottom)));
}

// Where in `area` the word sits best: the x (in `area`) of its left edge and how well it fits
// there (shared letter pixels over letter pixels of either, 1 for a perfect fit).
struct Fit {
    // Stays -1, with score 0, when the word does not fit into the area or shares no pixel with it.
    int x = -1;
    double score = 0;
};
// Slides the word's mask over every place where it lies wholly inside the area and keeps the best
// score. The area must have at least one row, because its width is read from the first.
Fit bestFit(const Mask& area, const QString& word, int px) {
    Fit best;
    // Smoothed letters pass the lightness limit in different pixels depending on where they fall
    // between whole pixels, so the word is drawn at four quarter-pixel shifts and the best one
    // counts.
    for (double subPixel : {0.0, 0.25, 0.5, 0.75}) {
        const Mask w = stencilledWord(word, px, subPixel);
        const int wh = static_cast<int>(w.size()), ww = static_cast<int>(w.front().size());
        const int ah = static_cast<int>(area.size()), aw = static_cast<int>(area.front().size());
        for (int oy = 0; oy + wh <= ah; ++oy) {
            for (int ox = 0; ox + ww <= aw; ++ox) {
                int both = 0, either = 0;
                for (int y = 0; y < wh; ++y) {
                    for (int x = 0; x < ww; ++x) {
                        const bool a = area[static_cast<std::size_t>(oy + y)][static_cast<std::size_t>(ox + x)];
                        const bool b = w[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                        if (a && b) ++both;
                        if (a || b) ++either;
                    }
                }
                // With 40 shared pixels and 50 set in either mask the score is 0.8. Dividing by
                // the pixels of either one also punishes extra lettering, so a solid light patch
                // does not pass for a word.
                const double score = either == 0 ? 0.0 : static_cast<double>(both) / either;
                // Only a better score replaces the best, so among equal fits the first one found
                // stays.
                if (score > best.score) best = {ox, score};
            }
        }
    }
    return best;
}

class Pictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QGuiApplication keeps references to argc and argv, so they are static and outlive this
        // function.
        static int argc = 1;
        static char name[] = "test_pictures";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process, so an existing one is used as it is.
        if (QGuiApplication::instance() == nullptr) app_ = new QGuiApplication(argc, argv);
    }
    static QGuiApplication* app_;
};
QGuiApplication* Pictures::app_ = nullptr;

TEST_F(Pictures, EveryPictureOfTheTableIsInTheDataFolderAtItsSize) {
    ASSERT_FALSE(zenora::art::panelPictures().empty());
    for (const zenora::art::PanelPicture& picture : zenora::art::panelPictures()) {
        const std::string name(picture.name);
        const QImage image = load(picture.name);
        ASSERT_FALSE(image.isNull()) << name << " is missing or unreadable";
        EXPECT_EQ(image.width(), picture.width) << name;
        EXPECT_EQ(image.height(), picture.height) << name;
        // Compares addresses, not contents: if an entry's name occurs twice, the lookup can return
        // only one of the two, and the check fails for the other.
        EXPECT_EQ(zenora::art::findPanelPicture(picture.name), &picture) << name << " is in the table twice";
    }
}

TEST_F(Pictures, LitLampsDifferFromUnlitOnesAtTheirCentre) {
    const struct {
        const char* off;
        const char* lit;
    } lamps[] = {{"telelightOff", "telelightRed"}, {"telelightOff", "telelightGreen"},
                 {"telelightOff", "telelightTest"}, {"indT1Off", "indT1Red"},
                 {"indT1Off", "indT1Green"},       {"indT1Off", "indT1Test"},
                 {"indT1Off", "indT1On"},          {"abortIndOff", "abortIndOn"},
                 {"ind5MinOff", "ind5MinOn"}};
    for (const auto& lamp : lamps) {
        const QImage off = load(lamp.off), lit = load(lamp.lit);
        ASSERT_FALSE(off.isNull() || lit.isNull()) << lamp.off << " / " << lamp.lit;
        ASSERT_EQ(off.size(), lit.size()) << lamp.off << " / " << lamp.lit;
        const QPoint centre(off.width() / 2, off.height() / 2);
        const QColor a = off.pixelColor(centre), b = lit.pixelColor(centre);
        // The sum of the three channel differences: (60, 10, 10) against (200, 40, 30) gives 140 +
        // 30 + 20 = 190, well over the limit of 60.
        const int distance = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        EXPECT_GT(distance, 60) << lamp.lit << " looks like " << lamp.off << " at its centre";
        // A lit lens is brighter at its centre than the unlit one.
        EXPECT_GT(b.lightness(), a.lightness()) << lamp.lit;
    }
}

TEST_F(Pictures, EachPositionOfAControlHasAPictureOfItsOwn) {
    const std::vector<std::vector<const char*>> groups = {
        {"Sw20", "Sw21"},
        {"Sw30", "Sw31", "Sw32"},
        {"fuse0", "fuse1", "fuse2"},
        {"ringSwIn", "ringSwOut"},
        {"pushSwIn", "pushSwOut"},
        {"pushSw2In", "pushSw2Out"},
        {"pitchSwIn", "pitchSwOut"},
        {"yawSwIn", "yawSwOut"},
        {"rollSwIn", "rollSwOut"},
        {"manualSwIn", "manualSwOut"},
        {"decompSwIn", "decompSwOut"},
        {"repressSwIn", "repressSwOut"},
        {"emergO2SwIn", "emergO2SwOut"},
        {"volume0", "volume1"},
        {"epiSw0", "epiSw1"},
        {"epiTimeSw0", "epiTimeSw1"},
        {"epiIncSw0", "epiIncSw1", "epiIncSw2", "epiIncSw3", "epiIncSw4"},
        {"coolantSw0", "coolantSw1", "coolantSw2", "coolantSw3"},
        {"dcVoltSw0", "dcVoltSw1", "dcVoltSw2", "dcVoltSw3", "dcVoltSw4", "dcVoltSw5", "dcVoltSw6", "dcVoltSw7"},
    };
    for (const auto& group : groups) {
        std::vector<QImage> images;
        for (const char* name : group) {
            // One common format makes the comparison below depend on the pixels and not on how
            // each file was stored. A null image stays null, so the check that follows still
            // catches a missing file.
            images.push_back(load(name).convertToFormat(QImage::Format_ARGB32));
            ASSERT_FALSE(images.back().isNull()) << name;
            // Equal sizes are required first, since images of different sizes would count as
            // different whatever they show.
            ASSERT_EQ(images.back().size(), images.front().size()) << name;
        }
        for (std::size_t i = 0; i < images.size(); ++i) {
            // Starting at i + 1 compares each pair once; the eight dcVoltSw pictures make 28
            // pairs.
            for (std::size_t j = i + 1; j < images.size(); ++j) {
                EXPECT_NE(images[i], images[j]) << group[i] << " and " << group[j] << " are the same picture";
            }
        }
    }
}

// A drag left of the handle's split pulls the emergency oxygen handle out to EMER, from the split
// on it pushes it in to NORM: the pictures show the grip out on the side the pointer pulls it to.
TEST_F(Pictures, TheOxygenHandleIsDrawnOutOnTheSideItsDragPullsItOut) {
    // The split is read from the rule that the drag itself follows, so picture and behaviour are
    // held together if the rule changes.
    const int split = zenora::panels::kinds::emergO2Handle.rule.split;
    const QImage out = load("emergO2SwOut").convertToFormat(QImage::Format_ARGB32);
    const QImage in = load("emergO2SwIn").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(out.isNull() || in.isNull());
    const double outGrip = meanXOfHazardYellow(out), inGrip = meanXOfHazardYellow(in);
    ASSERT_GE(outGrip, 0) << "no hazard stripes on the pulled-out grip";
    ASSERT_GE(inGrip, 0) << "no hazard stripes on the pushed-in grip";
    EXPECT_LT(outGrip, split) << "the pulled-out grip is drawn where a drag pushes the handle in";
    EXPECT_GE(inGrip, split) << "the pushed-in grip is drawn where a drag pulls the handle out";
    // A grip at 25 when out and 45 when in passes, since 40 < 45; the two must be more than 15
    // pixels apart.
    EXPECT_LT(outGrip + 15, inGrip) << "pulled out, the grip should stand well clear of its pushed-in place";
}

// The words printed under the handle name the position it takes on their side: EMER under the
// pulled-out (left) side, NORM under the pushed-in (right) side.
TEST_F(Pictures, TheWarningLightsPanelPrintsEmerUnderThePulledOutSideOfTheOxygenHandle) {
    namespace L = zenora::panels::layout::warningLights;
    const QImage panel = load("warningLightsPanelPict").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(panel.isNull());
    const zenora::panels::Rect& handle = L::emergO2Sw;
    // The strip under the handle, inside its group frame.
    const QRect strip(handle.left - 7, handle.top + handle.height, handle.width + 12, 12);
    const Mask lettering = letteringOf(panel, strip);
    // The strip begins 7 pixels left of the handle, so a handle 60 wide has its middle at 30 + 7 =
    // 37 in the strip.
    const double middle = handle.width / 2.0 + 7;  // the handle's middle, in the strip
    // Both words are drawn at this size and bestFit tries no other, so it has to match the size of
    // the printed words.
    const int px = 6;
    const Fit emer = bestFit(lettering, QStringLiteral("EMER"), px);
    const Fit norm = bestFit(lettering, QStringLiteral("NORM"), px);
    // The scores come first because x means little after a poor match: bestFit reports its best
    // place even when the word is not there.
    EXPECT_GT(emer.score, 0.6) << "EMER is not printed under the handle";
    EXPECT_GT(norm.score, 0.6) << "NORM is not printed under the handle";
    // x is the word's left edge. NORM must therefore lie wholly right of the middle, while EMER
    // only has to start left of it.
    EXPECT_LT(emer.x, middle) << "EMER is printed under the pushed-in side";
    EXPECT_GT(norm.x, middle) << "NORM is printed under the pulled-out side";
    EXPECT_LT(emer.x, norm.x);
}

}  // namespace
