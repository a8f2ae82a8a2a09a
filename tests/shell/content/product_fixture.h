#pragma once

#include "engine/input/input.h"
#include "engine/ui/input_feed.h"
#include "shell/content/product_content.h"
#include "tests/shell/home/home_fixture.h"

namespace lumeko::testing {

/// The whole product on a fresh device against the stand-in service: every scene registered,
/// the mouse and the back key fed through the input path, and a host whose intro video ends as
/// soon as it is asked to play.
class ProductFixture : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        engine::Input::Install(*engine_);
        engine::FeedUiFromInput(*engine_);
        RegisterProductContent(*engine_);
        host_->OnCall(kUtil, "showIntroVideo", [this](auto) {
            host_->Post("OnIntroVideoFinished", "");
            return engine::NativeValue{};
        });
    }
};

}  // namespace lumeko::testing
