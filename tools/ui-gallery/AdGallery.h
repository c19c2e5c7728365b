#pragma once

#include <QImage>
#include <string>
#include <vector>

// Pictures of the ad layer as a player meets it, drawn by the real classes on a manual clock in a
// 390 x 844 window: the watch-an-ad question, an interstitial and a rewarded house-ad card mid-countdown,
// and a house banner.
struct NamedPicture {
    std::string name;
    QImage image;
};

std::vector<NamedPicture> renderAdPictures(double scale = 2.0);
