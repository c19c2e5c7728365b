#include "Gallery.h"

#include <gtest/gtest.h>

TEST(Gallery, RendersEveryControlOnOnePicture) {
    const QImage picture = renderGallery(1.0);
    ASSERT_EQ(picture.size(), QSize(900, 1940));
    // The orange raised key's front face and the keyboard panel are where the layout puts them.
    EXPECT_EQ(picture.pixelColor(80, 160).red(), 255);
    EXPECT_LT(picture.pixelColor(80, 160).blue(), 10);
    // The switch that is on shows its green track, the filled round checkbox its green container.
    EXPECT_EQ(picture.pixelColor(186, 1480), QColor(52, 199, 89));
    EXPECT_EQ(picture.pixelColor(254, 1573), QColor(52, 199, 89));
}
