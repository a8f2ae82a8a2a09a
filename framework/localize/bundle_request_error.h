#pragma once

#include <string>

#include "engine/assets/pack_delivery.h"

namespace Norvu::Module::Localize {

/// Why a language pack failed to load.
class bundleRequestError {
public:
    std::string errorHeader = "Failed to Load Bundle ({0}) : {1}";
    engine::PackErrorCode aosErrorInfo = engine::PackErrorCode::None;
    std::string iosErrorInfo;

    bundleRequestError() = default;
    explicit bundleRequestError(engine::PackErrorCode code) : aosErrorInfo(code) {}
    explicit bundleRequestError(std::string text) : iosErrorInfo(std::move(text)) {}
    virtual ~bundleRequestError() = default;

    /// The base: the header with "" for {0} and "unknown" for {1}.
    virtual std::string GetErrorStringOrEmpty() const;
    /// "Failed to Load Bundle".
    static std::string GetDefaultError();
    /// What a failure popup shows: the error's text, or GetDefaultError() when there is no error
    /// object or its text is empty. Never empty.
    static std::string MessageOf(const bundleRequestError* error);
};

/// An error of the store's pack delivery.
class AosBundleLoadErrorInfo final : public bundleRequestError {
public:
    explicit AosBundleLoadErrorInfo(engine::PackErrorCode code) : bundleRequestError(code) {}
    /// The header with the code's name and message; "" for no error.
    std::string GetErrorStringOrEmpty() const override;
};

/// Fills "{0}" and "{1}" of `format`.
std::string FormatError(std::string format, const std::string& first, const std::string& second);

}  // namespace Norvu::Module::Localize
