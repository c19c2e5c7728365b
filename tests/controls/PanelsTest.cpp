/*
 * Checks a set of small decorative views: bevelled frame, separator, gradient, pane and a grid
 * that sizes itself to its content. Most checks set a property and read the resulting layer, path
 * or natural size directly. The gradient and pane tests also place the view in a harness window
 * and sample rendered pixels, because clipping and shadows show their combined effect only there.
 */
#include "controls/GradientView.h"
#include "controls/SelfSizedCollectionView.h"
#include "controls/ZZFramedUIView.h"
#include "controls/ZZPaneView.h"
#include "controls/ZZSeparatorLineView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <gtest/gtest.h>

namespace {

using foundation::Color;
using Side = ZZFramedUIView::Side;

// The assertion stops this helper before an empty optional is dereferenced, but the calling test
// carries on. Red, green and blue are compared with a tolerance because sums such as 0.9 + 0.2 are
// not exact in binary; alpha takes no part.
void expectColorNear(const std::optional<Color>& actual, const Color& expected) {
    ASSERT_TRUE(actual);
    EXPECT_NEAR(actual->r, expected.r, 1e-12);
    EXPECT_NEAR(actual->g, expected.g, 1e-12);
    EXPECT_NEAR(actual->b, expected.b, 1e-12);
}

TEST(Panels, FramedViewBevelColoursAndStrips) {
    // The lit sides are the background plus 0.2 and the shaded sides the background minus 0.4;
    // denting swaps them. For a red of 0.3 the shaded value would be -0.1 and is held at 0, while
    // a blue of 0.9 gives 1.1 and is not cut at 1. Without a background the two fixed greys are
    // used.
    struct Row {
        const char* name;
        std::optional<Color> background;
        bool dented;
        Color leftTop, rightBottom;
    };
    const Color light{2.0 / 3, 2.0 / 3, 2.0 / 3, 1};
    const Color dark{1.0 / 3, 1.0 / 3, 1.0 / 3, 1};
    const Row rows[] = {
        {"raised, grey", std::nullopt, false, light, dark},
        {"dented, grey", std::nullopt, true, dark, light},
        {"raised", Color{0.5, 0.6, 0.9, 1}, false, {0.7, 0.8, 1.1, 1}, {0.1, 0.2, 0.5, 1}},
        {"dented", Color{0.3, 0.6, 0.9, 1}, true, {0.0, 0.2, 0.5, 1}, {0.5, 0.8, 1.1, 1}},
    };
    ui::UiHarness h;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZZFramedUIView framed({0, 0, 100, 60});
        framed.setBackgroundColor(row.background);
        framed.setIsDented(row.dented);
        expectColorNear(framed.strip(Side::Left).fillColor(), row.leftTop);
        expectColorNear(framed.strip(Side::Top).fillColor(), row.leftTop);
        expectColorNear(framed.strip(Side::Right).fillColor(), row.rightBottom);
        expectColorNear(framed.strip(Side::Bottom).fillColor(), row.rightBottom);
    }
}

TEST(Panels, FramedViewSideFlagsHideOneStripAndTheOthersRunFullLength) {
    ui::UiHarness h;
    ZZFramedUIView framed({0, 0, 100, 60});
    // Hiding the top strip must not shorten its neighbours: left and right still span the full
    // height of 60. With the default width of 3, the right strip starts at 100 - 3 = 97 and the
    // bottom one at 60 - 3 = 57.
    framed.setBorderFramed(Side::Top, false);
    framed.layoutIfNeeded();
    EXPECT_TRUE(framed.strip(Side::Top).isHidden());
    EXPECT_FALSE(framed.borderFramed(Side::Top));
    EXPECT_EQ(framed.strip(Side::Left).path().boundingRect(), QRectF(0, 0, 3, 60));
    EXPECT_EQ(framed.strip(Side::Right).path().boundingRect(), QRectF(97, 0, 3, 60));
    EXPECT_EQ(framed.strip(Side::Bottom).path().boundingRect(), QRectF(0, 57, 100, 3));
    // No layout call follows, so the setter alone must bring the paths up to date: 100 - 5 = 95.
    framed.setBorderLineWidth(5);
    EXPECT_EQ(framed.strip(Side::Right).path().boundingRect(), QRectF(95, 0, 5, 60));
}

TEST(Panels, SeparatorNaturalSize) {
    ui::UiHarness h;
    ZZSeparatorLineView line;
    EXPECT_EQ(line.intrinsicContentSize(), QSizeF(200, 1));
    // Turning the line swaps the two measures: the long side stays 200 and the line width becomes
    // the width.
    line.setHorizontal(false);
    line.setLineWidth(2);
    EXPECT_EQ(line.intrinsicContentSize(), QSizeF(2, 200));
}

TEST(Panels, GradientViewNeedsBothColours) {
    ui::UiHarness h({100, 100});
    auto screen = std::make_shared<ui::Screen>();
    h.window().setRootScreen(screen);
    auto gradient = std::make_shared<GradientView>(QRectF(0, 0, 100, 100));
    screen->view().addSubview(gradient);
    gradient->setColorStart(Color{1, 0, 0, 1});
    EXPECT_TRUE(gradient->gradientLayer().colors().empty()) << "one colour leaves the layer as it was";
    gradient->setColorEnd(Color{0, 0, 1, 1});
    EXPECT_EQ(gradient->gradientLayer().colors(), (std::vector<Color>{{1, 0, 0, 1}, {0, 0, 1, 1}}));
    const QImage picture = h.render();
    // Over 100 rows the colour changes by about 2.55 a row, so one row in from either end the main
    // channel is still near 251. The limit of 245 leaves room for rounding.
    EXPECT_GT(picture.pixelColor(50, 1).red(), 245);
    EXPECT_GT(picture.pixelColor(50, 98).blue(), 245);
    EXPECT_EQ(picture.pixelColor(10, 50), picture.pixelColor(90, 50)) << "vertical: rows are even";
}

TEST(Panels, PaneAppliesOnlyWhatIsAssigned) {
    ui::UiHarness h({200, 200});
    auto screen = std::make_shared<ui::Screen>();
    h.window().setRootScreen(screen);
    screen->view().setBackgroundColor(Color{1, 1, 1, 1});
    auto pane = std::make_shared<ZZPaneView>(QRectF(40, 40, 100, 100));
    pane->setBackgroundColor(Color{0, 0.4, 0.8, 1});
    screen->view().addSubview(pane);
    // The property reports 10 while the layer still has 0: a default reaches the layer only
    // through a setter call.
    EXPECT_DOUBLE_EQ(pane->layer().cornerRadius(), 0.0) << "the initial values are only stored";
    EXPECT_DOUBLE_EQ(pane->cornerRadius(), 10.0);
    pane->setShadow(true);
    EXPECT_EQ(pane->layer().shadowOffset(), QPointF(5, 5));
    EXPECT_DOUBLE_EQ(pane->layer().shadowOpacity(), 0.4);
    // The pane ends at 140, so this point lies 3 points outside its corner, where the white
    // background must be darkened. It is sampled before the corner radius is set, because that
    // turns on clipping and removes the shadow.
    EXPECT_LT(h.render().pixelColor(143, 143).red(), 230) << "the shadow beyond the lower right edge";
    pane->setCornerRadius(12);
    EXPECT_TRUE(pane->layer().masksToBounds());
    const QImage rounded = h.render();
    // The corner arc has its centre at (52, 52) and radius 12. This pixel's centre is about 14.8
    // away, so it falls outside the arc and shows the background.
    EXPECT_EQ(rounded.pixelColor(41, 41), QColor(255, 255, 255)) << "the corner is cut";
    EXPECT_EQ(rounded.pixelColor(143, 143), QColor(255, 255, 255)) << "a clipping layer casts no shadow";
    pane->setShadow(false);
    EXPECT_DOUBLE_EQ(pane->layer().shadowOpacity(), 0.0);
}

// A one-section source whose size the test changes between reloads. The cells are blank because
// only the item count matters to the layout.
class Items final : public ui::GridDataSource {
public:
    int count{0};
    int numberOfItems(ui::GridView&, int) override { return count; }
    std::shared_ptr<ui::GridCell> cellForItem(ui::GridView&, ui::GridIndex) override {
        return std::make_shared<ui::GridCell>();
    }
};

TEST(Panels, SelfSizedCollectionViewIsAsLargeAsItsContent) {
    ui::UiHarness h;
    SelfSizedCollectionView empty;
    // With no data source the size is 1 by 1 rather than zero.
    empty.reloadData();
    EXPECT_EQ(empty.intrinsicContentSize(), QSizeF(1, 1));

    auto items = std::make_shared<Items>();
    SelfSizedCollectionView grid;
    // The height of 10 is far too small on purpose, as the natural height must come from the
    // items. Three items need 3 * 50 + 2 * 10 = 170 of the 200 points; a fourth would need 230 and
    // wraps, giving 50 + 10 + 50 = 110. The reported width is that of the frame, not the 170 in
    // use.
    grid.setFrame({0, 0, 200, 10});
    grid.setItemSize({50, 50});
    grid.setSpacing(10, 10);
    grid.setDataSource(items);
    items->count = 3;
    grid.reloadData();
    EXPECT_EQ(grid.intrinsicContentSize(), QSizeF(200, 50)) << "one row of three";
    items->count = 4;
    grid.reloadData();
    EXPECT_EQ(grid.intrinsicContentSize(), QSizeF(200, 110)) << "a second row";
}

} // namespace
