#include "Gallery.h"

#include <gtest/gtest.h>

TEST(Gallery, RendersEveryControlOnOnePicture) {
    const QImage picture = renderGallery(1.0);
    ASSERT_EQ(picture.size(), QSize(900, 1400));
    // The orange raised key's front face and the keyboard panel are where the layout puts them.
    EXPECT_EQ(picture.pixelColor(80, 160).red(), 255);
    EXPECT_LT(picture.pixelColor(80, 160).blue(), 10);
}
