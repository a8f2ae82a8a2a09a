/*
 * Decides whether notices, affiliate events, app popups and review prompts are due, and keeps what
 * was shown in the preference store; no state lives here. Checks for notices and app popups only
 * read, so the matching Mark call must follow a showing or the same item stays due.
 * GetShowAffiliateList, CheckPopUpResetTime, GetProperPopupInfo and TakeReviewPromptTurn write
 * while they decide, so a repeated call can answer differently. For app popups, filter the entries
 * first, then run CheckPopUpResetTime before reading the keys it clears.
 */
#include "shell/home/home_popup_rules.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/preference_store.h"
#include "shell/more_apps/promotion.h"

namespace Norvu::Module::CommonScene {

using Keys = HomePopupKeys;

namespace {

std::string Key(std::string_view prefix, const std::string& tblKey) {
    return std::string(prefix) + tblKey;
}

}  // namespace

int64_t StoredNumber(const engine::PreferenceStore& store, std::string_view key, int64_t fallback) {
    if (!store.HasKey(key))
        return fallback;
    const std::string text = store.GetString(key);
    int64_t value = 0;
    // from_chars skips no leading space and takes no plus sign: " 12" and "+12" give the fallback,
    // "-5" gives -5.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text that is not wholly a number (or too large) counts as absent.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return fallback;
    return value;
}

bool IsShowNoticePopup(const engine::PreferenceStore& store, const Server::NoticeInfo& notice,
                       int64_t nowMs) {
    // One time serves all notices, whatever their tbl_key. With nothing stored it counts as 0, so
    // a first notice is due unless its interval reaches nowMs. The comparison is strict: at
    // interval 1000, 1000 ms still waits and 1001 shows.
    const int64_t elapsed = nowMs - StoredNumber(store, Keys::NOTICE_TIME_KEY, 0);
    return elapsed > notice.interval && !notice.tbl_key.empty();
}

void MarkNoticeShown(engine::PreferenceStore& store, int64_t nowMs) {
    store.SetString(Keys::NOTICE_TIME_KEY, std::to_string(nowMs));
}

std::vector<Server::AffiliateEvent> GetShowAffiliateList(engine::PreferenceStore& store,
                                                         const std::vector<Server::AffiliateEvent>& events,
                                                         int64_t nowMs) {
    std::vector<Server::AffiliateEvent> due;
    for (const auto& event : events) {
        const std::string resetKey = Key(Keys::AFFILIATE_RESET_TIME_KEY, event.tbl_key);
        const std::string fixDate = std::to_string(event.fix_date);
        // A changed fix_date makes the event due at once, whatever its interval. A missing marker
        // reads as "-1", so a new event normally comes this way too.
        if (store.GetString(resetKey, "-1") != fixDate) {
            store.DeleteKey(Key(Keys::AFFILIATE_LAST_SHOW_TIME, event.tbl_key));
            store.SetString(resetKey, fixDate);
            due.push_back(event);
            continue;
        }
        // Falling back to nowMs gives an event without a recorded showing an elapsed time of 0, so
        // it is not due for any interval of 0 or more.
        const int64_t lastShown =
            StoredNumber(store, Key(Keys::AFFILIATE_LAST_SHOW_TIME, event.tbl_key), nowMs);
        if (nowMs - lastShown > event.interval)
            due.push_back(event);
    }
    return due;
}

void MarkAffiliateShown(engine::PreferenceStore& store, const Server::AffiliateEvent& event, int64_t nowMs) {
    store.SetString(Key(Keys::AFFILIATE_LAST_SHOW_TIME, event.tbl_key), std::to_string(nowMs));
}

std::vector<Server::Popup> GetValidNorvuAppPopupList(const std::vector<Server::Popup>& entries) {
    std::vector<Server::Popup> valid;
    for (const auto& entry : entries) {
        if (!entry.package_name.empty() && !MoreApp::IsOwnApp(entry.package_name))
            valid.push_back(entry);
    }
    return valid;
}

void CheckPopUpResetTime(engine::PreferenceStore& store, const std::vector<Server::Popup>& valid) {
    if (valid.empty())
        return;
    // Only the first valid entry's fix_date is compared, so it stands for the whole list, and the
    // order passed in matters.
    const std::string fixDate = std::to_string(valid.front().fix_date);
    if (store.GetString(Keys::POPUP_RESET_TIME_KEY, "-1") == fixDate)
        return;
    store.DeleteKey(Keys::POPUP_APPEAR_KEY);
    store.DeleteKey(Keys::NORVU_POPUP_SHOW_IDX_KEY);
    store.SetString(Keys::POPUP_RESET_TIME_KEY, fixDate);
}

bool UseNorvuAppPopup(const Server::InitResponse* init) {
    return init != nullptr && init->data && init->data->init && init->data->init->use_popup == 1;
}

bool IsTimeToShowNorvuApp(const engine::PreferenceStore& store, const Server::Init& init) {
    // Shown once per reset_popup value: after 3 is marked, 3 stays quiet and 4 shows again.
    return std::to_string(init.reset_popup) != store.GetString(Keys::POPUP_APPEAR_KEY, "-1");
}

void MarkNorvuAppShown(engine::PreferenceStore& store, const Server::Init& init) {
    store.SetString(Keys::POPUP_APPEAR_KEY, std::to_string(init.reset_popup));
}

std::optional<Server::Popup> GetProperPopupInfo(engine::PreferenceStore& store,
                                                std::vector<Server::Popup> valid) {
    if (valid.empty())
        return std::nullopt;
    std::stable_sort(valid.begin(), valid.end(), [](const Server::Popup& a, const Server::Popup& b) {
        return a.view_order < b.view_order;
    });
    // Takes turns through the sorted list: with three entries the stored index runs 0, 1, 2, and
    // the 3 left after the last one is out of range and starts again at 0. The check also covers a
    // list that has become shorter.
    int position = store.GetInt(Keys::NORVU_POPUP_SHOW_IDX_KEY, 0);
    if (position < 0 || position >= static_cast<int>(valid.size()))
        position = 0;
    store.SetInt(Keys::NORVU_POPUP_SHOW_IDX_KEY, position + 1);
    return valid[static_cast<size_t>(position)];
}

bool TakeReviewPromptTurn(engine::PreferenceStore& store) {
    if (store.GetInt(Keys::REVIEW_SENT_KEY, 0) == 1)
        return false;
    const int count = store.GetInt(Keys::REVIEW_COUNT_KEY, 1);
    store.SetInt(Keys::REVIEW_COUNT_KEY, count + 1);
    // The count starts at 1 and rises on each call until a review is sent, so calls 3, 6, 9, 12
    // and 15 return true and later ones do not.
    return count <= 15 && count % 3 == 0;
}

bool ReviewIntervalPassed(const engine::PreferenceStore& store, int64_t nowSeconds) {
    // This clock is in seconds, unlike the millisecond times above, and reaching the interval
    // exactly is enough.
    return nowSeconds - StoredNumber(store, Keys::REVIEW_TIME_KEY, 0) >= Keys::REVIEW_INTERVAL_SEC;
}

}  // namespace Norvu::Module::CommonScene
