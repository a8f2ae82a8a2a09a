#pragma once

#include "shell/content/product_content.h"
#include "tests/shell/home/home_fixture.h"

namespace lumeko::testing {

/// The whole product on a fresh device against the stand-in service: every scene registered,
/// and a host whose intro video ends as soon as it is asked to play.
class ProductFixture : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        RegisterProductContent(*engine_);
        host_->OnCall(kUtil, "showIntroVideo", [this](auto) {
            host_->Post("OnIntroVideoFinished", "");
            return engine::NativeValue{};
        });
    }
};

}  // namespace lumeko::testing
