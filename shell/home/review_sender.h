#pragma once

#include <string>

#include "services/server/server_manager.h"

namespace Norvu::Module::CommonScene {

/// The send step of a written review: an empty text sends nothing (false, the callback is not
/// called); otherwise ServerManager::ReviewRequest(stars, text, onAnswer) and true. The client
/// posts the text form-encoded and its request log shows only the text's length.
bool SendReview(int stars, const std::string& text,
                Server::ServerManager::Callback<Server::ReviewResponse> onAnswer);

}  // namespace Norvu::Module::CommonScene
