/*
 * Checks how download addresses are built from a base address and a file name taken from a list. A
 * base must first pass the rules for scheme, host and extra parts; the resulting address object
 * then yields URLs for the list, icons, albums and videos. A name that could lead out of its
 * folder gives no URL at all, so callers have to handle an empty result at both steps.
 */
#include "engagement/AppInfoListAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(AppInfoListAddress, FilesAreAddressedInsideTheirFolderOfTheBase) {
    // The rows keep a bare pointer into this string, so it has to live as long as the table does.
    const std::string tooLong(256, 'a');
    // The folders are appended to the base's own path, with or without a closing slash, so
    // "/maker" is kept. Ordinary relative URL resolution would drop that last segment.
    const struct {
        const char* base;
        const char* name;
        const char* expected; // nullptr: refused
    } cases[] = {
        {"https://apps.example", "icon.png", "https://apps.example/AppInfoList/AppIcons/icon.png"},
        {"https://apps.example/", "icon.png", "https://apps.example/AppInfoList/AppIcons/icon.png"},
        {"https://apps.example/maker", "icon.png",
         "https://apps.example/maker/AppInfoList/AppIcons/icon.png"},
        {"https://apps.example:8443/maker/", "My Icon.png",
         "https://apps.example:8443/maker/AppInfoList/AppIcons/My%20Icon.png"},
        {"https://apps.example/", "100%.png", "https://apps.example/AppInfoList/AppIcons/100%25.png"},
        {"https://apps.example/", "", nullptr},
        {"https://apps.example/", "../x.png", nullptr},
        {"https://apps.example/", "..", nullptr},
        {"https://apps.example/", ".", nullptr},
        {"https://apps.example/", "a/b.png", nullptr},
        {"https://apps.example/", "a\\b.png", nullptr},
        {"https://apps.example/", "//other.host/x.png", nullptr},
        {"https://apps.example/", "https://other.host/x.png", nullptr},
        {"https://apps.example/", "x.png?a=1", nullptr},
        {"https://apps.example/", "x.png#top", nullptr},
        {"https://apps.example/", "line\nbreak.png", nullptr},
        {"https://apps.example/", tooLong.c_str(), nullptr},
    };
    for (const auto& c : cases) {
        const auto address = AppInfoListAddress::fromBase(QUrl(c.base));
        // The bases in this table are all usable, so a refusal further down can be due only to the
        // file name.
        ASSERT_TRUE(address) << c.base;
        const auto url = address->iconUrl(c.name);
        if (c.expected) {
            ASSERT_TRUE(url) << c.name;
            // The fully encoded form is compared because it is what goes over the wire. A space
            // must appear as %20 and a literal percent sign as %25; the default text form may show
            // characters decoded.
            EXPECT_EQ(url->toString(QUrl::FullyEncoded).toStdString(), c.expected) << c.name;
        } else {
            EXPECT_FALSE(url) << c.name << " -> " << (url ? url->toString().toStdString() : "");
        }
    }
}

TEST(AppInfoListAddress, OnlyAnHttpsBaseIsUsedPlainHttpOnlyOnLoopbackWhenAllowed) {
    const struct {
        const char* base;
        bool allowLoopback;
        bool usable;
    } cases[] = {
        {"https://apps.example/", false, true},
        {"http://apps.example/", false, false},
        {"http://apps.example/", true, false},
        {"http://127.0.0.1:8080/", false, false},
        {"http://127.0.0.1:8080/", true, true},
        {"http://[::1]:8080/", true, true},
        {"http://localhost/", true, true},
        {"ftp://apps.example/", true, false},
        {"https://apps.example/?q=1", false, false},
        {"https://apps.example/#x", false, false},
        {"https://user@apps.example/", false, false},
        {"apps.example", false, false},
        {"", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppInfoListAddress::fromBase(QUrl(c.base), c.allowLoopback).has_value(), c.usable)
            << c.base;
    const auto address = AppInfoListAddress::fromBase(QUrl("https://apps.example"));
    // The list lies directly in the common folder, while the media files have a subfolder for each
    // kind.
    EXPECT_EQ(address->listUrl(), QUrl("https://apps.example/AppInfoList/AppInfoList.json"));
    EXPECT_EQ(address->albumUrl("a.png"), QUrl("https://apps.example/AppInfoList/AppAlbum/a.png"));
    EXPECT_EQ(address->videoUrl("v.mp4"), QUrl("https://apps.example/AppInfoList/AppVideos/v.mp4"));
}

} // namespace
