/*
 * Builds the widget trees for the promoted-apps page and the side column in code and wires their
 * components together. BuildMoreAppPage stacks carousel, dots, app grid and footer inside one
 * vertical scroll, while BuildSideAds makes a column of picture buttons, one of which opens that
 * page. The templates made here carry the button, image and text that the carousel and list look
 * up in their clones, so removing one of those leaves the matching part of each entry unset. Both
 * trees are returned inactive, to be shown by MoreAppPage::Show and SideAds::Init.
 */
#include "shell/more_apps/more_apps_layout.h"

#include <string>

#include "engine/core/object.h"
#include "engine/render/picture_sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widgets.h"
#include "framework/core/custom_ui_button.h"
#include "shell/more_apps/follow_rect_transform_size.h"
#include "shell/more_apps/image_url_button.h"
#include "shell/more_apps/loop_banner.h"
#include "shell/more_apps/more_app_list.h"
#include "shell/more_apps/more_app_page.h"
#include "shell/more_apps/scroll_event.h"
#include "shell/more_apps/side_ads.h"

namespace MoreApp {
namespace {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;

constexpr Vec2 kScreen{1280, 720};
// Taller than a banner by 420 - 372 = 48, which leaves 24 above and below when centred.
constexpr float kBannerAreaHeight = 420;
// LoopBanner spaces banners by its own BANNER_WIDTH and BANNER_SPACE, so a change of width here
// needs a matching change there.
constexpr Vec2 kBannerSize{744, 372};
constexpr Vec2 kIconSize{150, 150};
constexpr Color kPageColour{0.99f, 0.96f, 0.90f, 1};
constexpr Color kInk{0.30f, 0.24f, 0.20f, 1};

// The size goes to the sprite alone, with fractions cut off; the caller sets the object's rect.
engine::UiImage& Picture(Object& object, const std::string& path, Vec2 size) {
    auto& image = object.AddComponent<engine::UiImage>();
    image.SetSprite(engine::PictureSprite(object.GetEngine(), path,
                                          {static_cast<int>(size.x), static_cast<int>(size.y)}));
    return image;
}

engine::UiText& Label(Object& parent, const std::string& name, Vec2 size, Vec2 position, int sizePx) {
    engine::UiText& text = engine::CreateText(parent, name, size, "", sizePx);
    text.Owner().GetComponent<RectTransform>()->SetAnchoredPosition(position);
    text.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    engine::TextStyle style = text.Style();
    style.color = kInk;
    text.SetStyle(style);
    return text;
}

// A full-width row of the page's list, `height` tall.
RectTransform& Row(Object& list, const std::string& name, float height) {
    RectTransform& row = engine::CreateUiObject(list, name);
    row.SetFixed({0.5f, 1}, {kScreen.x, height}, {}, {0.5f, 1});
    // Tells the page's vertical layout group how much room to reserve for this row.
    auto& element = row.Owner().AddComponent<engine::LayoutElement>();
    element.preferredWidth = kScreen.x;
    element.preferredHeight = height;
    return row;
}

LoopBanner& BuildCarousel(Object& list, engine::ScrollView& rootScroll) {
    RectTransform& area = Row(list, "Banners", kBannerAreaHeight);
    engine::ScrollView& scroll =
        engine::CreateScrollView(area.Owner(), "BannerScroll", {kScreen.x, kBannerAreaHeight}, kBannerSize);
    scroll.Owner().GetComponent<engine::UiImage>()->SetColor({0, 0, 0, 0});
    scroll.SetVertical(false);
    // The content is one banner wide but travels without end while LoopBanner recycles the
    // banners; a limited movement would hold it back.
    scroll.SetMovement(engine::ScrollMovement::Unrestricted);
    // Vertical movement is off here, so drags over the banners are passed on for the page to
    // scroll.
    scroll.SetForwardDragsTo(&rootScroll);
    // Banners are placed from the centre of the view, one banner distance apart.
    scroll.Content()->SetFixed({0.5f, 0.5f}, kBannerSize);

    // Sits on the viewport to receive drags, hands them to the scroll and then calls the handlers
    // that LoopBanner::Init installs.
    auto& forwarder = scroll.Viewport()->Owner().AddComponent<ScrollEvent>();
    forwarder.scrollBannerHorizontal = &scroll;
    scroll.Viewport()->Owner().AddComponent<engine::UiImage>().SetColor({0, 0, 0, 0});

    RectTransform& prototype = engine::CreateUiObject(scroll.Content()->Owner(), "BannerTemplate");
    prototype.SetFixed({0.5f, 0.5f}, kBannerSize);
    // This is the first image a clone offers to GetComponentInChildren, so the remote picture
    // replaces this plain fill.
    prototype.Owner().AddComponent<engine::UiImage>().SetColor({0.85f, 0.92f, 0.98f, 1});
    prototype.Owner().AddComponent<engine::Button>();
    Label(prototype.Owner(), "Title", {kBannerSize.x, 60}, {0, -kBannerSize.y / 2 + 40}, 30);

    // Added to the whole row, so switching the carousel's owner off removes the row with it.
    auto& carousel = area.Owner().AddComponent<LoopBanner>();
    carousel.targetScroll = &scroll;
    carousel.scrollEvent = &forwarder;
    carousel.bannerTemplate = &prototype;
    return carousel;
}

DotNavigation& BuildDots(Object& list) {
    RectTransform& row = Row(list, "Dots", 50);
    auto& group = row.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    group.spacing = 16;
    group.alignment = {0.5f, 0.5f};
    RectTransform& dot = engine::CreateUiObject(row.Owner(), "Dot");
    dot.SetFixed({0.5f, 0.5f}, {24, 24});
    auto& background = dot.Owner().AddComponent<engine::UiImage>();
    background.SetColor({0.85f, 0.80f, 0.74f, 1});
    auto& toggle = dot.Owner().AddComponent<engine::Toggle>();
    // The mark is a child of the dot, which lets OwnCheckGraphic find its counterpart in each
    // clone by the path "On".
    engine::UiImage& check = engine::CreateImage(dot.Owner(), "On", {24, 24}, {0.96f, 0.55f, 0.30f, 1});
    toggle.SetCheckGraphic(&check);
    auto& dots = row.Owner().AddComponent<DotNavigation>();
    dots.dotTemplate = &dot.Owner();
    return dots;
}

MoreAppList& BuildAppGrid(Object& list) {
    RectTransform& grid = engine::CreateUiObject(list, "Apps");
    // The height starts at 0 and is left to the ContentSizeFitter: three rows need 30 + 3 * 230 +
    // 2 * 20 = 760.
    grid.SetFixed({0.5f, 1}, {kScreen.x, 0}, {}, {0.5f, 1});
    auto& layout = grid.Owner().AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = {260, 230};
    layout.spacing = {20, 20};
    // Four columns take 4 * 260 + 3 * 20 = 1100 of the 1280 width, so 90 stay free on each side.
    layout.columns = 4;
    layout.alignment = {0.5f, 1};
    layout.padding.top = 30;
    grid.Owner().AddComponent<engine::ContentSizeFitter>();

    RectTransform& prototype = engine::CreateUiObject(grid.Owner(), "AppTemplate");
    prototype.SetFixed({0.5f, 0.5f}, {260, 230});
    // The entry's button and its first image are the app's icon; the name sits below it.
    RectTransform& icon = engine::CreateUiObject(prototype.Owner(), "Icon");
    // Starts 10 below the top and ends at 160, leaving 70 of the 230 for the name.
    icon.SetFixed({0.5f, 1}, kIconSize, {0, -10}, {0.5f, 1});
    icon.Owner().AddComponent<engine::UiImage>().SetColor({0.90f, 0.90f, 0.90f, 1});
    icon.Owner().AddComponent<engine::Button>();
    Label(prototype.Owner(), "Name", {260, 50}, {0, -80}, 24);

    auto& apps = grid.Owner().AddComponent<MoreAppList>();
    apps.appTemplate = &prototype;
    return apps;
}

}  // namespace

MoreAppPage& BuildMoreAppPage(Object& canvas) {
    RectTransform& root = engine::CreateUiObject(canvas, "MoreAppPage");
    root.StretchToParent();
    root.Owner().AddComponent<engine::UiImage>().SetColor(kPageColour);  // takes the touches behind it

    engine::ScrollView& rootScroll =
        engine::CreateScrollView(root.Owner(), "RootScroll", kScreen, {kScreen.x, kScreen.y});
    rootScroll.Owner().GetComponent<RectTransform>()->StretchToParent();
    rootScroll.Owner().GetComponent<engine::UiImage>()->SetColor({0, 0, 0, 0});
    rootScroll.SetHorizontal(false);
    RectTransform& content = *rootScroll.Content();
    content.SetFixed({0.5f, 1}, {kScreen.x, kScreen.y}, {}, {0.5f, 1});
    // Rows appear from top to bottom in the order they are created further down. The top padding
    // leaves a strip for the logo and close button.
    auto& column = content.Owner().AddComponent<engine::VerticalLayoutGroup>();
    column.alignment = {0.5f, 1};
    column.padding.top = 90;
    column.padding.bottom = 40;
    content.Owner().AddComponent<engine::ContentSizeFitter>();
    // Width follows the viewport while the fitter sets the height; following both would have two
    // components writing the same height.
    auto& follow = content.Owner().AddComponent<FollowRectTransformSize>();
    follow.target = rootScroll.Viewport();
    follow.followHeight = false;

    auto& page = root.Owner().AddComponent<MoreAppPage>();
    page.rootScroll = &rootScroll;
    page.loopBanner = &BuildCarousel(content.Owner(), rootScroll);
    page.dotNavigation = &BuildDots(content.Owner());
    page.appList = &BuildAppGrid(content.Owner());
    RectTransform& footer = Row(content.Owner(), "Footer", 120);
    Picture(engine::CreateUiObject(footer.Owner(), "Mark").Owner(), "MoreAppResources/footer", {220, 80})
        .Owner()
        .GetComponent<RectTransform>()
        ->SetFixed({0.5f, 0.5f}, {220, 80});
    page.footer = &footer.Owner();

    // Close button and logo hang on the root, not on the content, so they stay in place while the
    // list scrolls.
    RectTransform& close = engine::CreateUiObject(root.Owner(), "Close");
    close.SetFixed({1, 1}, {90, 90}, {-60, -55});
    auto& closeButton = close.Owner().AddComponent<Norvu::Module::Core::CustomUIButton>();
    closeButton.scaleTarget = &Picture(close.Owner(), "MoreAppResources/close", {90, 90});
    page.closeButton = &closeButton;

    RectTransform& logo = engine::CreateUiObject(root.Owner(), "Logo");
    logo.SetFixed({0, 1}, {200, 70}, {120, -50});
    Picture(logo.Owner(), "MoreAppResources/maker_logo", {200, 70});
    page.norvuLogo = &logo.Owner().AddComponent<engine::Button>();

    root.Owner().SetActive(false);
    return page;
}

SideAds& BuildSideAds(Object& canvas, MoreAppPage& page, int slots) {
    RectTransform& column = engine::CreateUiObject(canvas, "SideAds");
    // Five buttons need 5 * 110 + 4 * 14 = 606 of the 680 height; a sixth would need 730, so
    // beside the two fixed buttons three slots fit.
    column.SetFixed({1, 0.5f}, {130, 680}, {-80, 0});
    auto& layout = column.Owner().AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 14;
    layout.alignment = {0.5f, 0.5f};
    auto& ads = column.Owner().AddComponent<SideAds>();
    ads.moreAppPage = &page;

    auto button = [&](const std::string& name, const std::string& picture) -> Object& {
        RectTransform& rt = engine::CreateUiObject(column.Owner(), name);
        rt.SetFixed({0.5f, 0.5f}, {110, 110});
        Picture(rt.Owner(), picture, {110, 110});
        // The button has to share the object with ImageUrlButton, whose Init looks for it on its
        // own owner.
        rt.Owner().AddComponent<engine::Button>();
        return rt.Owner();
    };
    ads.moreApp = button("MoreApps", "MoreAppResources/more_apps").GetComponent<engine::Button>();
    auto bindImage = [](Object& object) -> ImageUrlButton& {
        auto& url = object.AddComponent<ImageUrlButton>();
        url.image = object.GetComponent<engine::UiImage>();
        return url;
    };
    ads.youtube = &bindImage(button("Youtube", "MoreAppResources/video"));
    for (int i = 0; i < slots; ++i)
        ads.apps.emplace_back(&bindImage(button("App" + std::to_string(i), "MoreAppResources/app_slot")));
    column.Owner().SetActive(false);
    return ads;
}

}  // namespace MoreApp
