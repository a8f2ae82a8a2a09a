#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/server/server_records.h"

namespace engine {
class PreferenceStore;
}

namespace Norvu::Module::CommonScene {

/// What the home screen's start-up popups remember between launches, and the rules that decide
/// from it and the service's init record whether each popup is due. Times are the device clock:
/// Unix milliseconds for the notice and the affiliate events, Unix seconds for the review.
struct HomePopupKeys {
    static constexpr std::string_view NOTICE_TIME_KEY = "notice_time";
    static constexpr std::string_view AFFILIATE_RESET_TIME_KEY = "affilate_reset_time_key_";
    static constexpr std::string_view AFFILIATE_LAST_SHOW_TIME = "affilate_last_show_time_";
    static constexpr std::string_view POPUP_RESET_TIME_KEY = "popup_reset_time_info";
    static constexpr std::string_view POPUP_APPEAR_KEY = "popup_appear_key";
    static constexpr std::string_view NORVU_POPUP_SHOW_IDX_KEY = "popup_prev_idx";
    static constexpr std::string_view REVIEW_SENT_KEY = "review_sent";
    static constexpr std::string_view REVIEW_COUNT_KEY = "review_count";
    static constexpr std::string_view REVIEW_TIME_KEY = "review_time";
    static constexpr int64_t REVIEW_INTERVAL_SEC = 3600;
};

/// A decimal number stored as text; `fallback` when absent or not a number.
int64_t StoredNumber(const engine::PreferenceStore& store, std::string_view key, int64_t fallback);

/// The notice is due when it has a key and more than its interval has passed since it was shown.
bool IsShowNoticePopup(const engine::PreferenceStore& store, const Server::NoticeInfo& notice, int64_t nowMs);
/// Remembers that the notice was shown now.
void MarkNoticeShown(engine::PreferenceStore& store, int64_t nowMs);

/// The due affiliate events, in their order. An event whose fix_date changed is due at once (its
/// last showing is forgotten and the new fix_date remembered); others are due once more than
/// their interval has passed since their last showing.
std::vector<Server::AffiliateEvent> GetShowAffiliateList(engine::PreferenceStore& store,
                                                         const std::vector<Server::AffiliateEvent>& events,
                                                         int64_t nowMs);
/// Remembers that the event's popup was asked for now.
void MarkAffiliateShown(engine::PreferenceStore& store, const Server::AffiliateEvent& event, int64_t nowMs);

/// The cross-promotion entries that promote another of the maker's apps, in their order.
std::vector<Server::Popup> GetValidNorvuAppPopupList(const std::vector<Server::Popup>& entries);
/// A new fix_date of the first valid entry restarts the round robin.
void CheckPopUpResetTime(engine::PreferenceStore& store, const std::vector<Server::Popup>& valid);
/// The service switched the cross-promotion popup on.
bool UseNorvuAppPopup(const Server::InitResponse* init);
/// Not yet shown for the record's reset_popup.
bool IsTimeToShowNorvuApp(const engine::PreferenceStore& store, const Server::Init& init);
/// Remembers that the popup was shown for this reset_popup.
void MarkNorvuAppShown(engine::PreferenceStore& store, const Server::Init& init);
/// The next entry of the round robin by view_order (ties keep their order), advancing it; none
/// without valid entries.
std::optional<Server::Popup> GetProperPopupInfo(engine::PreferenceStore& store,
                                                std::vector<Server::Popup> valid);

/// Considers the review prompt once: false when a review was sent; otherwise advances the
/// counter and answers whether this is a prompting turn (the 3rd, 6th, ... 15th).
bool TakeReviewPromptTurn(engine::PreferenceStore& store);
/// Whether a written review may be asked for (an hour after the last one).
bool ReviewIntervalPassed(const engine::PreferenceStore& store, int64_t nowSeconds);

}  // namespace Norvu::Module::CommonScene
