/*
 * Drives the sound manager on an engine step loop with its own audio clock, checking which sounds
 * are live, what a play returns and what is logged. The usual path is AddRow, then Install, then a
 * play by key. On the manager the caller passes limit, loop and delay; through the facade the row
 * supplies them. StepToAudio then moves time on so that delayed sounds start and ended ones are
 * reaped. Both routes act on the one SoundManager::Instance(), so a sound started by either is
 * visible to the other. A play that starts nothing returns a record with an empty key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/sound/sound_fixture.h"

namespace {

using lumeko::testing::LogCapture;
using lumeko::testing::SoundFixture;
using namespace Norvu::Module::Sound;

class SoundManagerTest : public SoundFixture {};

// Instance() alone builds the object tree, with no table installed. Child 0 holds the facade and
// children 1 to 4 are the channel roots, hence 5; the count is asserted first because Child(4) is
// read later.
TEST_F(SoundManagerTest, CreationMakesTheFacadeAndFourChannelRootsUnderThePersistentManager) {
    SoundManager& manager = SoundManager::Instance();
    EXPECT_EQ(manager.Owner().Name(), "SoundManager");
    ASSERT_EQ(manager.Owner().ChildCount(), 5);
    EXPECT_EQ(manager.Owner().Child(0)->Name(), "Extension");
    EXPECT_NE(manager.Owner().Child(0)->GetComponent<Extension>(), nullptr);
    EXPECT_EQ(manager.Owner().Child(1)->Name(), "===[Bgm](0)==========================================");
    EXPECT_EQ(manager.Owner().Child(4)->Name(), "===[UI](0)==========================================");
    EXPECT_EQ(manager.Owner().GetScene(), &engine_->PersistentScene());
}

// One narration key may sound twice at a time: each play gets its own object, numbered 0 and 1.
// The count in the root's name is read after a Step.
TEST_F(SoundManagerTest, PlayRecordAndSoundObjectNames) {
    AddRow("narr_clean_11", ESoundType::Narration, 2.0f);
    SoundManager& manager = Install();
    // The record is complete at the call, before any step: it says Playing and carries the 2 s
    // length although the 0.5 s delay is still running.
    const SourceData record = manager.PlayNarrationByKey("narr_clean_11", 0.5f);
    EXPECT_EQ(record.key, "narr_clean_11");
    EXPECT_EQ(record.eType, ESoundType::Narration);
    EXPECT_EQ(record.eState, EAudioState::Playing);
    EXPECT_FLOAT_EQ(record.length, 2.0f);
    EXPECT_EQ(record.filename, "narr_clean_11");
    EXPECT_FLOAT_EQ(record.delay, 0.5f);
    manager.PlayNarrationByKey("narr_clean_11");
    engine::Object* root = manager.Root(ESoundType::Narration);
    ASSERT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->Child(0)->Name(), "[NARRATION] 0 : narr_clean_11");
    EXPECT_EQ(root->Child(1)->Name(), "[NARRATION] 1 : narr_clean_11");
    engine_.Step();
    EXPECT_EQ(root->Name(), "===[Narration](2)==========================================");
}

TEST_F(SoundManagerTest, GetNarrationByKeyAfterAPlayFindsThatSoundWithItsClipLength) {
    AddRow("narr_clean_11", ESoundType::Narration, 2.5f);
    SoundManager& manager = Install();
    EXPECT_EQ(manager.GetNarrationByKey("narr_clean_11"), nullptr);
    manager.PlayNarrationByKey("narr_clean_11", 0);
    SourceObject* live = manager.GetNarrationByKey("narr_clean_11");
    ASSERT_NE(live, nullptr);
    EXPECT_FLOAT_EQ(live->sourceData.length, 2.5f);
    EXPECT_EQ(manager.GetEffectByKey("narr_clean_11"), nullptr) << "found on its own channel only";
    // The argument is a point on the audio clock, not a duration. The clip starts near 0 and lasts
    // 2.5 s, so by 2.6 it has ended and been reaped.
    StepToAudio(2.6);
    EXPECT_EQ(manager.GetNarrationByKey("narr_clean_11"), nullptr) << "reaped once its clip ended";
}

TEST_F(SoundManagerTest, ClipLengthOfASoundThatDidNotStartIsZero) {
    AddRow("tap", ESoundType::Effect, 0.4f);
    AddRow("no_clip", ESoundType::Effect, 0);
    AddRow("narr_no_clip", ESoundType::Narration, 0);
    SoundManager& manager = Install();
    struct Case {
        const char* key;
        int overlap;
    };
    // A missing key, rows without clips, and a play the overlap rule refuses.
    for (const Case c : {Case{"ghost", -1}, Case{"no_clip", -1}, Case{"narr_no_clip", -1}, Case{"tap", 0}}) {
        LogCapture quiet;
        const SourceData played = manager.PlayEffectByKey(c.key, c.overlap, false, 0);
        EXPECT_TRUE(played.key.empty()) << c.key;
        EXPECT_FLOAT_EQ(played.length, 0) << c.key;
        EXPECT_EQ(manager.GetEffectByKey(c.key), nullptr) << c.key;
        // The tap row has a 0.4 s clip, yet its length reads 0 here: both getters ask the live
        // sound on their channel, not the table.
        EXPECT_FLOAT_EQ(manager.GetEffectLength(c.key), 0) << c.key;
        EXPECT_FLOAT_EQ(manager.GetNarrationLength(c.key), 0) << c.key;
    }
    for (const char* key : {"ghost", "no_clip", "narr_no_clip"}) {
        LogCapture quiet;
        const SourceData viaFacade = Facade().Play(key);
        EXPECT_TRUE(viaFacade.key.empty()) << key;
        EXPECT_FLOAT_EQ(viaFacade.length, 0) << key;
    }
    manager.PlayEffectByKey("tap", -1, false, 0);
    EXPECT_FLOAT_EQ(manager.GetEffectLength("tap"), 0.4f);
    EXPECT_FLOAT_EQ(manager.GetNarrationLength("tap"), 0) << "a live effect is not a narration";
}

// Volume is a product: 0.8 for the channel times 0.5 for the row gives 0.4. Looping follows the
// channel: music loops without being told to by the caller, narration and UI do not.
TEST_F(SoundManagerTest, ChannelRulesForLoopAndVolume) {
    struct Case {
        ESoundType type;
        bool loopExpected;
    };
    // Effect is left out because its loop flag is an argument of PlayEffectByKey, not a rule of
    // the channel.
    for (const Case& c : {Case{ESoundType::Bgm, true}, Case{ESoundType::Narration, false}, Case{ESoundType::UI, false}}) {
        SCOPED_TRACE(std::string(ToString(c.type)));
        const std::string key = "row_" + std::string(ToString(c.type));
        AddRow(key, c.type, 1.0f).volume = 0.5f;
        SoundManager& manager = Install();
        manager.BgmVolume = manager.NarrationVolume = manager.UIVolume = 0.8f;
        SourceObject* sound = nullptr;
        if (c.type == ESoundType::Bgm) {
            manager.PlayBGMByKey(key);
            sound = manager.GetBGMByKey(key);
        } else if (c.type == ESoundType::Narration) {
            manager.PlayNarrationByKey(key);
            sound = manager.GetNarrationByKey(key);
        } else {
            manager.PlayUIByKey(key);
            sound = manager.GetUIByKey(key);
        }
        ASSERT_NE(SourceOf(sound), nullptr);
        EXPECT_EQ(SourceOf(sound)->Loop(), c.loopExpected);
        EXPECT_FLOAT_EQ(SourceOf(sound)->Volume(), 0.4f) << "channel volume times row volume";
    }
}

// The facade keeps one piece of music live. Asking again for the live key is harmless and returns
// an empty record; another key stops the old music at once, even while the new one still waits out
// its delay.
TEST_F(SoundManagerTest, FacadeBgmAlreadyLiveIsLeftPlayingAndAnotherKeyCutsIt) {
    AddRow("bgm_contents", ESoundType::Bgm, 4.0f);
    AddRow("bgm_cutting", ESoundType::Bgm, 4.0f).delay = 0.5f;
    Install();
    EXPECT_FLOAT_EQ(Facade().Play("bgm_contents").length, 4.0f);
    StepToAudio(1.0);
    engine::AudioSource* first = SourceOf(SoundManager::Instance().GetBGMByKey("bgm_contents"));
    ASSERT_NE(first, nullptr);
    // StartedAt is an optional, empty until a sound begins. Stepping to 1.0 has let this one
    // begin, so it can be dereferenced and compared after the second play.
    const double startedAt = *first->StartedAt();
    const float positionBefore = first->Time();

    const SourceData again = Facade().Play("bgm_contents");
    EXPECT_TRUE(again.key.empty());
    EXPECT_FLOAT_EQ(again.length, 0);
    EXPECT_EQ(LiveCount(ESoundType::Bgm), 1);
    EXPECT_EQ(SourceOf(SoundManager::Instance().GetBGMByKey("bgm_contents")), first);
    EXPECT_DOUBLE_EQ(*first->StartedAt(), startedAt) << "not restarted";
    EXPECT_FLOAT_EQ(first->Time(), positionBefore);

    const double cutAt = audio_->Now();
    EXPECT_EQ(Facade().Play("bgm_cutting").key, "bgm_cutting");
    EXPECT_FALSE(Facade().IsPlaying("bgm_contents")) << "cut at once";
    EXPECT_EQ(LiveCount(ESoundType::Bgm), 1);
    StepToAudio(cutAt + 1.0);
    engine::AudioSource* second = SourceOf(SoundManager::Instance().GetBGMByKey("bgm_cutting"));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->StartedAt().has_value());
    EXPECT_NEAR(*second->StartedAt(), cutAt + 0.5, 1.0 / 60) << "after the row's delay";
    EXPECT_TRUE(second->Loop());
}

// A looping row with an interval gets a fresh sound for each repeat instead of a looping source. A
// 0.3 s clip plus a 0.5 s interval puts starts 0.8 s apart; after the 0.2 s delay they fall near
// 0.2, 1.0, 1.8 and 2.6, so three are seen before 2.5.
TEST_F(SoundManagerTest, FacadeIntervalEffectRepeatsEachClipLengthPlusIntervalUntilStopped) {
    SoundSource& row = AddRow("living_3_tape_guide", ESoundType::Effect, 0.3f);
    row.loop = true;
    row.interval = 0.5f;
    row.delay = 0.2f;
    Install();
    std::vector<double> starts;
    // Called after each step. Between repeats there is no live sound, and before it begins
    // StartedAt is empty, so both are checked. A time is stored when it differs from the last one,
    // which records a repeat once however many steps it spans.
    auto recordStarts = [&] {
        if (SourceObject* s = SoundManager::Instance().GetEffectByKey("living_3_tape_guide"))
            if (auto* source = SourceOf(s); source && source->StartedAt() &&
                                            (starts.empty() || *source->StartedAt() != starts.back()))
                starts.push_back(*source->StartedAt());
    };
    const SourceData record = Facade().Play("living_3_tape_guide");
    // An interval play answers with length -1, where a refused play answers 0. The key is empty in
    // both cases, so only the length tells them apart.
    EXPECT_FLOAT_EQ(record.length, -1);
    EXPECT_TRUE(record.key.empty());
    EXPECT_EQ(LiveCount(ESoundType::Effect), 0) << "nothing before the row's delay";
    Facade().Play("living_3_tape_guide");  // a second play while it repeats changes nothing
    while (audio_->Now() < 2.5) {
        engine_.Step();
        recordStarts();
    }
    ASSERT_GE(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 0.2, 2.0 / 60);
    EXPECT_NEAR(starts[1] - starts[0], 0.8, 2.0 / 60);
    EXPECT_NEAR(starts[2] - starts[1], 0.8, 2.0 / 60);
    EXPECT_LE(SoundManager::Instance().EffectOverlapCount("living_3_tape_guide"), 1) << "one repeat only";

    // Stop while a play is sounding: that play runs to its end, no new one starts.
    while (SoundManager::Instance().GetEffectByKey("living_3_tape_guide") == nullptr) engine_.Step();
    // For an interval row, Stop ends the repeating and leaves the current sound alone. The wait
    // above ensures one is live; between two repeats the lookup below would find none.
    Facade().Stop("living_3_tape_guide");
    EXPECT_FALSE(Facade().HasEffectLoopWithInterval("living_3_tape_guide"));
    EXPECT_NE(SoundManager::Instance().GetEffectByKey("living_3_tape_guide"), nullptr);
    const size_t count = starts.size();
    StepToAudio(audio_->Now() + 3.0);
    EXPECT_EQ(SoundManager::Instance().GetEffectByKey("living_3_tape_guide"), nullptr);
    recordStarts();
    EXPECT_EQ(starts.size(), count);
}

// The limit is compared with the live sounds of that key. With a limit of 2 the first two plays
// find 0 and 1 and start; the third finds 2 and is refused. Stopping or reaping a sound frees its
// place.
TEST_F(SoundManagerTest, OverlapLimitSkipsPlaysWhileTheLimitIsAlive) {
    AddRow("tap", ESoundType::Effect, 0.3f);
    SoundManager& manager = Install();
    EXPECT_EQ(manager.PlayEffectByKey("tap", 2, false, 0).key, "tap");
    EXPECT_EQ(manager.PlayEffectByKey("tap", 2, false, 0).key, "tap");
    const SourceData third = manager.PlayEffectByKey("tap", 2, false, 0);
    EXPECT_TRUE(third.key.empty());
    EXPECT_FLOAT_EQ(third.length, 0);
    EXPECT_EQ(LiveCount(ESoundType::Effect), 2);
    EXPECT_EQ(manager.PlayEffectByKey("tap", -1, false, 0).key, "tap") << "no limit";
    manager.StopEffectByKey("tap");
    EXPECT_EQ(manager.EffectOverlapCount("tap"), 0);
    manager.PlayEffectByKey("tap", 1, false, 0);
    StepToAudio(0.5);
    EXPECT_EQ(manager.EffectOverlapCount("tap"), 0) << "an ended sound frees its place";
    EXPECT_EQ(manager.PlayEffectByKey("tap", 1, false, 0).key, "tap");
}

// Zero is an error and not a way to say unlimited, which is -1. The play is refused although no
// tap is live.
TEST_F(SoundManagerTest, OverlapLimitZeroIsRefusedWithAnError) {
    AddRow("tap", ESoundType::Effect, 0.3f);
    SoundManager& manager = Install();
    LogCapture log;
    EXPECT_TRUE(manager.PlayEffectByKey("tap", 0, false, 0).key.empty());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"allowOverlapPlay : Please enter a value other than zero : 0"});
    EXPECT_EQ(LiveCount(ESoundType::Effect), 0);
}

TEST_F(SoundManagerTest, FacadeUsesTheRowsOverlapAndLoop) {
    SoundSource& row = AddRow("living_3_cleaner", ESoundType::Effect, 0.3f);
    row.overlap = 1;
    // With loop set and no interval given, one sound loops by itself. Stop therefore silences it
    // at once, whereas an interval row would finish its current play. After 2 s, more than six
    // clip lengths, a sound that did not loop would be gone.
    row.loop = true;
    Install();
    EXPECT_EQ(Facade().Play("living_3_cleaner").key, "living_3_cleaner");
    EXPECT_TRUE(Facade().Play("living_3_cleaner").key.empty());
    StepToAudio(2.0);
    EXPECT_TRUE(Facade().IsPlaying("living_3_cleaner")) << "a looping effect lives until stopped";
    Facade().Stop("living_3_cleaner");
    EXPECT_FALSE(Facade().IsPlaying("living_3_cleaner"));
}

// A 0.2 s delay plus a 0.3 s clip ends at 0.5: no call at 0.45, one by 0.6 and still one at 1.5.
// The callback runs before the object is removed, so it can look its own sound up.
TEST_F(SoundManagerTest, EndCallbackRunsOnceWhileTheObjectStillExists) {
    AddRow("chime", ESoundType::Effect, 0.3f);
    SoundManager& manager = Install();
    int calls = 0;
    bool objectThere = false;
    manager.PlayEffectByKey("chime", -1, false, 0.2f, [&] {
        ++calls;
        objectThere = manager.GetEffectByKey("chime") != nullptr;
    });
    StepToAudio(0.45);
    EXPECT_EQ(calls, 0) << "a delayed sound counts as playing";
    StepToAudio(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(objectThere);
    EXPECT_EQ(manager.GetEffectByKey("chime"), nullptr);
    StepToAudio(1.5);
    EXPECT_EQ(calls, 1);
}

// The callback means that a sound reached its own end. A stop drops it uncalled and a looping
// sound has no end, so ten clip lengths pass here without a call.
TEST_F(SoundManagerTest, EndCallbackNeverRunsForStoppedOrLoopingSounds) {
    AddRow("chime", ESoundType::Effect, 0.3f);
    AddRow("narr", ESoundType::Narration, 0.3f);
    AddRow("music", ESoundType::Bgm, 0.3f);
    SoundManager& manager = Install();
    int calls = 0;
    auto count = [&] { ++calls; };
    manager.PlayEffectByKey("chime", -1, false, 0, count);
    manager.PlayNarrationByKey("narr", 0, count);
    manager.PlayEffectByKey("chime", -1, true, 0, count);  // a looping effect
    manager.PlayBGMByKey("music", 0, count);               // music always loops
    // The stop goes by key, so the plain and the looping chime both go. The chime started later is
    // the one effect counted at the end.
    manager.StopEffectByKey("chime");
    manager.StopAllNarr();
    EXPECT_FALSE(Facade().IsPlaying("narr"));
    manager.PlayEffectByKey("chime", -1, true, 0, count);
    StepToAudio(3.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(LiveCount(ESoundType::Effect), 1);
    EXPECT_EQ(LiveCount(ESoundType::Bgm), 1);
}

// A paused source is silent but not ended, and the reap must tell the two apart. narr is paused at
// 0.2 of its 0.5 s, is still live at 2.0, and needs 0.3 s more after the resume: no call at +0.25,
// one by +0.4.
TEST_F(SoundManagerTest, PausedSoundIsNotReapedAndEndsAfterResume) {
    AddRow("narr", ESoundType::Narration, 0.5f);
    AddRow("later", ESoundType::Narration, 0.2f);
    SoundManager& manager = Install();
    int calls = 0;
    manager.PlayNarrationByKey("narr", 0, [&] { ++calls; });
    StepToAudio(0.2);
    manager.PauseAllNarr();
    EXPECT_EQ(manager.GetNarrationByKey("narr")->sourceData.eState, EAudioState::Pause);
    manager.PlayNarrationByKey("later");
    StepToAudio(2.0);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(manager.GetNarrationByKey("narr"), nullptr);
    EXPECT_EQ(manager.GetNarrationByKey("later"), nullptr) << "pausing sets no flag for later sounds";
    const double resumedAt = audio_->Now();
    manager.ResumeAllNarr();
    EXPECT_EQ(manager.GetNarrationByKey("narr")->sourceData.eState, EAudioState::Playing);
    StepToAudio(resumedAt + 0.25);
    EXPECT_EQ(calls, 0) << "0.3 s of the clip were left";
    StepToAudio(resumedAt + 0.4);
    EXPECT_EQ(calls, 1);
}

// Both effects end at 0.3 and fall due in one reap, and the first callback changes the set being
// reaped. The reap has to cope with that: b loses its callback, the old a goes, and the new a,
// which lasts until about 0.6, is the one effect live at 0.4.
TEST_F(SoundManagerTest, EndCallbacksMayStartAndStopSoundsDuringTheReap) {
    AddRow("a", ESoundType::Effect, 0.3f);
    AddRow("b", ESoundType::Effect, 0.3f);
    AddRow("next", ESoundType::Narration, 1.0f);
    SoundManager& manager = Install();
    int bEnded = 0;
    manager.PlayEffectByKey("a", -1, false, 0, [&] {
        manager.StopEffectByKey("b");
        manager.PlayNarrationByKey("next");
        manager.PlayEffectByKey("a", -1, false, 0);
    });
    manager.PlayEffectByKey("b", -1, false, 0, [&] { ++bEnded; });
    StepToAudio(0.4);
    EXPECT_EQ(bEnded, 0) << "stopped by the first callback in the same reap";
    EXPECT_NE(manager.GetNarrationByKey("next"), nullptr);
    EXPECT_EQ(LiveCount(ESoundType::Effect), 1);
    EXPECT_EQ(manager.EffectOverlapCount("a"), 1);
    EXPECT_EQ(manager.EffectOverlapCount("b"), 0);
}

// The two routes report a missing key differently: the facade logs one line for Play and one for
// Stop, while each play on the manager logs two, the second about the zero length returned.
TEST_F(SoundManagerTest, MissingKeysLogTheirLinesAndPlayNothing) {
    AddRow("known", ESoundType::Effect, 0.3f);
    SoundManager& manager = Install();
    {
        LogCapture log;
        const SourceData record = Facade().Play("ghost");
        EXPECT_TRUE(record.key.empty());
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"사운드 소스를 찾을 수 없습니다. ghost"});
    }
    {
        LogCapture log;
        Facade().Stop("ghost");
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"사운드 소스를 찾을 수 없습니다. ghost"});
        EXPECT_FALSE(Facade().IsPlaying("ghost"));
        EXPECT_EQ(manager.GetNarrationByKey("ghost"), nullptr);
        EXPECT_EQ(log.Lines().size(), 1u) << "IsPlaying and lookups are silent";
    }
    {
        LogCapture log;
        EXPECT_FLOAT_EQ(manager.PlayNarrationByKey("ghost").length, 0);
        manager.PlayEffectByKey("ghost", -1, false, 0);
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{"SoundSource is null. 사운드를 찾을 수 없습니다. : ghost",
                                                         "길이가 0인 SourceData를 반환합니다.",
                                                         "SoundSource is null. 사운드를 찾을 수 없습니다. : ghost",
                                                         "길이가 0인 SourceData를 반환합니다."}));
    }
    EXPECT_EQ(LiveCount(ESoundType::Narration) + LiveCount(ESoundType::Effect), 0);
}

// Install is not called, so no table exists. The play logs that and then goes on to the two lines
// of a missing key, instead of stopping at the first.
TEST_F(SoundManagerTest, NoTableInstalledLogsTheTableErrorFirst) {
    SoundManager& manager = SoundManager::Instance();
    LogCapture log;
    manager.PlayUIByKey("eff_ui");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"_soundSourceDatas is null. 먼저 InitSoundSourceData를 호출하세요.",
                                                     "SoundSource is null. 사운드를 찾을 수 없습니다. : eff_ui",
                                                     "길이가 0인 SourceData를 반환합니다."}));
    EXPECT_TRUE(Facade().Play("eff_ui").key.empty());
}

TEST_F(SoundManagerTest, RowWithoutClipsPlaysNothingSilently) {
    AddRow("narr_missing", ESoundType::Narration, 0);
    SoundManager& manager = Install();
    LogCapture log;
    EXPECT_TRUE(Facade().Play("narr_missing").key.empty());
    EXPECT_TRUE(manager.PlayEffectByKey("narr_missing", 0, false, 0).key.empty()) << "no clip comes before overlap";
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(manager.GetNarrationByKey("narr_missing"), nullptr);
}

TEST_F(SoundManagerTest, MuteUiKeepsEffectsAudibleAndLaterUiSoundsMuted) {
    AddRow("eff_ui", ESoundType::UI, 2.0f, 0.25f);
    AddRow("tap", ESoundType::Effect, 2.0f, 0.5f);
    SoundManager& manager = Install();
    manager.PlayUIByKey("eff_ui");
    manager.PlayEffectByKey("tap", -1, false, 0);
    StepToAudio(0.1);
    EXPECT_FLOAT_EQ(LeftAt(0.05), 0.75f);
    manager.MuteOnAllUI();
    StepToAudio(0.2);
    EXPECT_FLOAT_EQ(LeftAt(0.15), 0.5f) << "the live UI sound is muted, the effect plays on";
    manager.PlayUIByKey("eff_ui");
    manager.MuteOffAllEffect();
    StepToAudio(0.3);
    EXPECT_FLOAT_EQ(LeftAt(0.25), 0.5f) << "a later UI sound is muted too; unmuting effects leaves UI muted";
    manager.MuteOffAllUI();
    StepToAudio(0.4);
    EXPECT_FLOAT_EQ(LeftAt(0.35), 1.0f);
}

// A mute changes what is heard, not how long a sound lives, so code that waits for the callback
// still gets it.
TEST_F(SoundManagerTest, MutedSoundEndsNormally) {
    AddRow("tap", ESoundType::Effect, 0.3f);
    SoundManager& manager = Install();
    manager.MuteOnAll();
    int calls = 0;
    manager.PlayEffectByKey("tap", -1, false, 0, [&] { ++calls; });
    StepToAudio(0.5);
    EXPECT_EQ(calls, 1);
}

// A failing condition does not refuse the play: the sound becomes live at volume 0, can be found
// by key, and a line is logged.
TEST_F(SoundManagerTest, FailingPlayConditionPlaysSilentlyAndIsLogged) {
    AddRow("tap", ESoundType::Effect, 1.0f);
    SoundManager& manager = Install();
    bool allow = true;
    int secondAsked = 0;
    const auto first = manager.AddPlayCustomCondition([&] { return allow; });
    manager.AddPlayCustomCondition([&] { ++secondAsked; return true; });
    EXPECT_TRUE(manager.CanPlayCustomCondition());
    allow = false;
    LogCapture log;
    manager.PlayEffectByKey("tap", -1, false, 0);
    EXPECT_TRUE(log.Contains("SoundManager => 사운드 출력조건이 맞지 않아 사운드가 출력되지 않습니다."));
    // That one call came from CanPlayCustomCondition above, while allow was true. The play stops
    // at the first condition and does not reach this one.
    EXPECT_EQ(secondAsked, 1) << "evaluation stops at the first false";
    EXPECT_FLOAT_EQ(SourceOf(manager.GetEffectByKey("tap"))->Volume(), 0);
    // The handle from the add picks the condition to drop. allow is still false, so the true
    // result below comes from the remaining condition.
    manager.RemovePlayCustomCondition(first);
    EXPECT_TRUE(manager.CanPlayCustomCondition());
}

// SetDefaultVolume changes the channel value for later plays; ChangeVolume writes to live sounds
// and leaves the channel value alone. It writes the plain number, so the live sound gets 0.9 and
// not 0.9 times the row's 0.5. The next play starts at 0.5 times 0.5 = 0.25.
TEST_F(SoundManagerTest, VolumeControls) {
    AddRow("tap", ESoundType::Effect, 2.0f).volume = 0.5f;
    SoundManager& manager = Install();
    manager.PlayEffectByKey("tap", -1, false, 0);
    manager.SetDefaultVolume(std::nullopt, std::nullopt, 0.5f);
    EXPECT_FLOAT_EQ(SourceOf(manager.GetEffectByKey("tap"))->Volume(), 0.5f) << "live sounds keep theirs";
    manager.ChangeVolume(std::nullopt, std::nullopt, 0.9f);
    EXPECT_FLOAT_EQ(SourceOf(manager.GetEffectByKey("tap"))->Volume(), 0.9f);
    EXPECT_FLOAT_EQ(manager.EffectVolume, 0.5f);
    manager.StopAll();
    manager.PlayEffectByKey("tap", -1, false, 0);
    EXPECT_FLOAT_EQ(SourceOf(manager.GetEffectByKey("tap"))->Volume(), 0.25f);
}

// Sounds hang under the manager's owner in the persistent scene, so loading another scene, even
// twice, does not destroy them.
TEST_F(SoundManagerTest, SoundsSurviveSceneLoads) {
    engine_->RegisterScene("next", [](engine::Scene&) {});
    AddRow("bgm_contents", ESoundType::Bgm, 4.0f);
    Install();
    Facade().Play("bgm_contents");
    engine_.LoadNow("next");
    engine_.LoadNow("next");
    EXPECT_TRUE(Facade().IsPlaying("bgm_contents"));
}

}  // namespace
