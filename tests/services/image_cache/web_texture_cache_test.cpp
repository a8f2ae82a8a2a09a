/*
 * Table test that turns picture urls into an image name and a cache file name and compares both
 * with fixed strings, with no engine set up.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/image_cache/web_texture_cache.h"

using Norvu::Module::WebTextureCache;

namespace {

struct NameCase {
    const char* url;
    const char* imageName;
    const char* fileName;  // what is written in the cache folder; "" for no file
};

class ImageNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ImageNames, FollowTheLastSlashBeforeTheFirstPngAndKeepOnlySafeCharacters) {
    EXPECT_EQ(WebTextureCache::GetImageName(GetParam().url), GetParam().imageName);
    EXPECT_EQ(WebTextureCache::GetCacheFileName(GetParam().url), GetParam().fileName);
}

// The name starts after the last slash before the first ".png" and runs to the end of the url. So
// dir.png.d/pic.png keeps its inner slash, and a slash or backslash in the name gives no file
// name. In icon.png?v=2&x=1 the ?, = and & are dropped, which leaves icon.pngv2x1.
INSTANTIATE_TEST_SUITE_P(
    Urls, ImageNames,
    ::testing::Values(NameCase{"http://h/images/app_1.png", "app_1.png", "app_1.png"},
                      NameCase{"http://h/a/b/icon.png?v=2&x=1", "icon.png?v=2&x=1", "icon.pngv2x1"},
                      NameCase{"http://h/img.png/../../etc/passwd", "img.png/../../etc/passwd", ""},
                      NameCase{"http://h/a/..%2F..%2Fx.png", "..%2F..%2Fx.png", "..2F..2Fx.png"},
                      NameCase{"http://h/dir.png.d/pic.png", "dir.png.d/pic.png", ""},
                      NameCase{"http://h/photo.jpg", "", ""},
                      NameCase{"icon.png", "", ""},
                      NameCase{"http://h/.png", ".png", ".png"},
                      NameCase{"http://h/a\\..\\b.png", "a\\..\\b.png", ""},
                      NameCase{"http://h/%00%E2%98%83.png", "%00%E2%98%83.png", "00E29883.png"},
                      NameCase{"", "", ""}));

}  // namespace
