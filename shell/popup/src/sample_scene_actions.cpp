/*
 * Supplies the actions behind the test scene's buttons, in three lists that the scene binds to its
 * rows by position. The first opens popups straight through the manager, the second through the
 * factory with sample texts, and the third starts a chain in which one popup's buttons open the
 * next on the same track. Most callbacks just write to the log, which shows the order in which
 * popups are created, clicked and destroyed. The toast is handled apart from the lists.
 */
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "shell/popup/image4_button.h"
#include "shell/popup/popup_extension.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/sample_scene.h"
#include "shell/popup/src/popup_text.h"
#include "shell/popup/toast.h"

namespace Norvu::Module::Popup {
namespace {

constexpr const char* kSettingLike = "좋아요";
constexpr const char* kSettingPrivacy = "개인정보";
constexpr const char* kSettingGdpr = "동의취소";
constexpr const char* kStarTitle = "리뷰 남겨 주실꺼죠?";
constexpr const char* kInputTitle = "리뷰 남겨 써주실꺼죠?";
constexpr const char* kInputSend = "보내기";
constexpr const char* kInputPlaceholder = "내용입력";

void Log(const std::string& line) { engine::LogInfo(line); }

PopupExtension& Factory() { return PopupManager::Instance().Extension(); }

// The written review stays on the device: the log shows its length only.
void LogSentReview(PopupBase* popup) {
    Log("clicked button");
    // ReviewInput stores the text in `inputedText` before it calls back. The length is in 16-bit
    // units, as in the popup's own counter, and a null popup logs 0.
    const int length = popup != nullptr ? Utf16Length(popup->inputedText) : 0;
    Log("send message : " + std::to_string(length) + " characters");
}

PopupBase* CreateDirect(const std::string& name, EType type, int track = -1, bool canRewind = false) {
    // The callbacks hold their own copy of the name, because the caller's string may be gone by
    // the time the popup is destroyed.
    PopupBase* popup = PopupManager::Instance().CreatePopup(
        type, [name](PopupBase*) { Log(name + " onCreateed"); }, track, canRewind);
    // Null is passed on to the caller, so anyone adding more listeners has to test the result
    // first.
    if (popup == nullptr) return nullptr;
    popup->SetExitButton([](PopupBase*) { Log("Click exit button"); });
    popup->onDestroyed.AddListener([name] { Log(name + " onDestroyed"); });
    return popup;
}

// The message popup the track chain opens from the settings popup's privacy and consent entries.
void OpenTrackMessage() {
    PopupBase* popup = PopupManager::Instance().CreatePopup(
        EType::SimpleOneButton, [](PopupBase*) { Log("OnClickSimpleOneButton onCreateed"); }, 0, true);
    if (popup != nullptr) popup->onDestroyed.AddListener([] { Log("OnClickSimpleOneButton onDestroyed"); });
}

void OpenTrackReviewInput() {
    PopupBase* input = Factory().CreateReviewInputOrNull(kInputTitle, kInputSend, kInputPlaceholder, LogSentReview, 0, true);
    if (input != nullptr) input->onDestroyed.AddListener([] { Log("OnClickSimpleOneButton onDestroyed"); });
}

void OpenTrackReviewStar() {
    // The chain's second step: choosing a star logs it counted from 1 (index 2 gives "start : 3")
    // and opens the written review. Unlike the other steps of the chain it passes false for
    // `canRewind`.
    Factory().CreateReviewStarOrNull(
        kStarTitle,
        [](int index) {
            Log("start : " + std::to_string(index + 1));
            OpenTrackReviewInput();
        },
        0, false);
}

}  // namespace

void SampleScene::EndrollDefaultFuntionEvents() {
    // Emptied first, so filling the list again does not add the actions twice and move them away
    // from their buttons.
    simpleActions_.clear();
    const std::pair<const char*, EType> kinds[] = {
        {"OnClickSimpleOneButton", EType::SimpleOneButton}, {"OnClickException", EType::Exception},
        {"OnClickAdvertisement", EType::Advertisement},     {"OnClickReviewStar", EType::ReviewStar},
        {"OnClickReviewInput", EType::ReviewInput},         {"OnClickKidslock", EType::Kidslock},
        {"OnClickSetting", EType::Setting},                 {"OnClickHome", EType::Home},
    };
    // The entries come in the order of the first row's labels. Name and type are copied into the
    // action, since `kinds` no longer exists when a button is clicked.
    for (const auto& [name, type] : kinds)
        simpleActions_.push_back([name = std::string(name), type = type] { CreateDirect(name, type); });
    simpleActions_.push_back([] {
        // CreateDirect may return null, and the cast then gives null too, so one test covers a
        // failed creation and a popup of another type.
        auto* popup = dynamic_cast<Image4Button*>(CreateDirect("OnClickImage4Button", EType::Image4Button));
        if (popup != nullptr)
            popup->onClickButton.AddListener([](int index) { Log("Clicked image button " + std::to_string(index)); });
    });
    simpleActions_.push_back([] { PopupManager::Instance().DestroyPopup(); });
}

void SampleScene::EndrollExtensionFunctionEvents() {
    extensionActions_.clear();
    // Captures nothing, so the actions below can each keep a copy of it.
    auto clicked = [](PopupBase*) { Log("clicked button"); };
    extensionActions_.push_back([clicked] { Factory().CreateInternetExceptionOrNull("인터넷 연결 실패", "확인", clicked); });
    extensionActions_.push_back([clicked] { Factory().CreateRPCExceptionOrNull("RPC Error", "확인", clicked); });
    extensionActions_.push_back([clicked] { Factory().CreateServiceExceptionOrNull("서비스 에러", "확인", clicked); });
    extensionActions_.push_back(
        [clicked] { Factory().CreateNotificationOrNull("공지입니다 \n첫번째 ---- \n두번째 ----", "확인", clicked); });
    engine::Ref<SampleScene> self(this);
    // The sprite is read from the scene component at the time of the click, so the component is
    // tested first; the affiliate action does the same.
    extensionActions_.push_back([self, clicked] {
        if (self) Factory().CreateAdvertisementOrNull(self->adsTestSpr, "팝업에 노출될 텍스트 내용", "앱 이동", clicked);
    });
    extensionActions_.push_back([] {
        Factory().CreateReviewStarOrNull(kStarTitle, [](int index) { Log("start : " + std::to_string(index + 1)); });
    });
    extensionActions_.push_back(
        [] { Factory().CreateReviewInputOrNull(kInputTitle, kInputSend, kInputPlaceholder, LogSentReview); });
    extensionActions_.push_back([] {
        // A correct answer is logged as "success" and then asks the manager to destroy a popup;
        // the listener added below logs the destruction.
        PopupBase* lock = Factory().CreateKidslockOrNull("부모님 확인 받으세요\n[{0} → {1} → {2}]", "노랑", "초록", "파랑",
                                                         [](PopupBase*) {
                                                             Log("success");
                                                             PopupManager::Instance().DestroyPopup();
                                                         });
        if (lock != nullptr) lock->onDestroyed.AddListener([] { Log("destroy"); });
    });
    extensionActions_.push_back([] {
        Factory().CreateSettingOrNull(
            kSettingLike, kSettingPrivacy, kSettingGdpr, [](PopupBase*) { Log("clicked button2"); },
            [](PopupBase*) { Log("clicked button3"); }, [](PopupBase*) { Log("clicked button4"); });
    });
    extensionActions_.push_back([clicked] { Factory().CreateAppExitOrNull("앱 나갈꺼야?1", "네", clicked); });
    extensionActions_.push_back([clicked] {
        Factory().CreateHomeOrNull("앱 나갈꺼야? 정말 나갈건가요?\n<size=20>(게임이 새로 시작돼요!)</size>", "", "응", clicked);
    });
    extensionActions_.push_back([self, clicked] {
        if (self) Factory().CreateAffiliateOrNull(self->affiliateTestSpr, "이벤트 보기", clicked);
    });
}

// Fills the single entry of the track row. The settings popup leads from its like button to the
// star rating and on to the written review, and from its privacy and consent buttons to a plain
// message. The steps pass track 0 throughout, where the other two lists leave the track at its
// default.
void SampleScene::EndrollTrackFunctioEvents() {
    trackActions_.clear();
    trackActions_.push_back([] {
        Factory().CreateSettingOrNull(
            kSettingLike, kSettingPrivacy, kSettingGdpr,
            [](PopupBase*) {
                Log("clicked 좋아요 button");
                OpenTrackReviewStar();
            },
            [](PopupBase*) {
                Log("clicked 개인정보 button");
                OpenTrackMessage();
            },
            [](PopupBase*) {
                Log("clicked 동의취소 button");
                OpenTrackMessage();
            },
            0, true);
    });
}

void SampleScene::OnClickToast() {
    static constexpr const char* kSentences[] = {"Welcome to the house! Let's make it sparkle.", "리뷰 감사합니다.",
                                                 "A clean room, a happy home!"};
    Toast* toast = PopupManager::Instance().CreateToast();
    if (toast == nullptr) return;
    toast->Build();
    // The 3 is the number of sentences above and has to change with them. Build comes before Show,
    // which receives the chosen sentence.
    toast->Show(kSentences[GetEngine().RandomRange(0, 3)]);
}

}  // namespace Norvu::Module::Popup
