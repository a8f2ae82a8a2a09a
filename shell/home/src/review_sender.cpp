/*
 * Forwards a review to the server unless its text is empty; then it returns false and onAnswer is
 * never called.
 */
#include "shell/home/review_sender.h"

#include <utility>

namespace Norvu::Module::CommonScene {

bool SendReview(int stars, const std::string& text,
                Server::ServerManager::Callback<Server::ReviewResponse> onAnswer) {
    if (text.empty())
        return false;
    Server::ServerManager::Instance().ReviewRequest(stars, text, std::move(onAnswer));
    return true;
}

}  // namespace Norvu::Module::CommonScene
