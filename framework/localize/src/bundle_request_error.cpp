/*
 * Builds the text of pack load errors by filling the placeholders of an error header. An empty
 * text stands for "nothing to report", and MessageOf turns it into the default sentence for
 * callers that must show something.
 */
#include "framework/localize/bundle_request_error.h"

namespace Norvu::Module::Localize {

// Fills {0} and {1} wherever they occur: "{0}: {1}" with "A" and "B" gives "A: B". The search
// resumes behind the inserted value, so a value that contains its own placeholder does not loop
// forever.
std::string FormatError(std::string format, const std::string& first, const std::string& second) {
    for (const auto& [placeholder, value] : {std::pair<std::string_view, const std::string&>{"{0}", first},
                                             std::pair<std::string_view, const std::string&>{"{1}", second}}) {
        for (size_t at = format.find(placeholder); at != std::string::npos;
             at = format.find(placeholder, at + value.size()))
            format.replace(at, placeholder.size(), value);
    }
    return format;
}

std::string bundleRequestError::GetErrorStringOrEmpty() const { return FormatError(errorHeader, "", "unknown"); }

std::string bundleRequestError::GetDefaultError() { return "Failed to Load Bundle"; }

// Accepts null, which gives the default text just as an empty message does.
std::string bundleRequestError::MessageOf(const bundleRequestError* error) {
    std::string text = error != nullptr ? error->GetErrorStringOrEmpty() : std::string();
    return text.empty() ? GetDefaultError() : text;
}

std::string AosBundleLoadErrorInfo::GetErrorStringOrEmpty() const {
    if (aosErrorInfo == engine::PackErrorCode::None) return "";
    return FormatError(errorHeader, std::string(engine::PackErrorName(aosErrorInfo)),
                       std::string(engine::PackErrorMessage(aosErrorInfo)));
}

}  // namespace Norvu::Module::Localize
