#pragma once

namespace engine {
class Object;
}

namespace MoreApp {

class MoreAppPage;
class SideAds;

/// The more-apps page as the home screen lays it out, full screen under `canvas` and hidden:
/// a vertical list ("RootScroll") holding the banner carousel ("Banners", 744-wide banners),
/// the page dots ("Dots"), the app grid ("Apps") and the footer ("Footer"); a close button
/// ("Close") and the maker's logo ("Logo") over it.
MoreAppPage& BuildMoreAppPage(engine::Object& canvas);

/// The promotion column at the right edge of `canvas`: the more-apps button ("MoreApps", opening
/// `page`), the video button ("Youtube") and `slots` app icons ("App0", ...). Hidden until Init.
SideAds& BuildSideAds(engine::Object& canvas, MoreAppPage& page, int slots);

}  // namespace MoreApp
