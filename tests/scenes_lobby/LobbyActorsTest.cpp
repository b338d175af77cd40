/*
 * Checks the figures standing in the lobby: each idles in a loop, plays a short scene with a sound
 * when tapped, and goes back to idling. One parameterized test runs this cycle for five actors,
 * and the others cover how they affect each other, their absence, their holiday costumes and the
 * clean-up on leaving. Actors are found by child tag and tapped by screen position, so the numbers
 * here must match the lobby's layout. Account and event flags are set before the lobby is entered.
 */
#include "LobbyTest.h"

#include "app/GGAnimationManager.h"

namespace {

using lobby_test::LobbyTest;

// One actor's expected behaviour. The place differs between idle and scene because the two
// animations are drawn at different spots, and the tap area is separate from both.
struct ActorCase {
    const char* name;
    eng::Vec2 area;
    // Finds the actor among the lobby's direct children: 18, 25, 31, 37 and 43 in the cases below.
    int spriteTag;
    const char* idle;
    eng::Vec2 idlePlace;
    const char* scene;
    eng::Vec2 scenePlace;
    // Must be close to the animation's real length: the test taps again at half of it and expects
    // idling 0.1 s after its end.
    float sceneSeconds;
    // The sound the tap plays: an interface sound (category 0) or a lobby sound (category 1).
    const char* sound;
};

class LobbyActorTest : public LobbyTest, public ::testing::WithParamInterface<ActorCase> {};

// The sprite pointer is taken once and used to the end, so the actor has to change its animation
// and place on the same node.
TEST_P(LobbyActorTest, ATapPlaysTheActorsSceneAndItGoesBackToIdle) {
    const ActorCase& actor = GetParam();
    PubScene* pub = enterLobby();
    eng::Node* sprite = pub->getChildByTag(actor.spriteTag);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(playing(sprite, actor.idle));
    EXPECT_EQ(sprite->getPosition(), actor.idlePlace);
    EXPECT_EQ(sprite->getZOrder(), 5);

    tapAt(actor.area);
    EXPECT_TRUE(playing(sprite, actor.scene));
    EXPECT_EQ(sprite->getPosition(), actor.scenePlace);
    // Counts plays since the start of the test, so the same check after the second tap shows that
    // no second sound was started.
    EXPECT_EQ(effectsPlayed(actor.sound), 1);

    // For a 2.0 s scene the second tap comes at 1.0 s and the next check at 2.1 s. Had the tap
    // restarted the scene, it would still be playing then.
    seconds(actor.sceneSeconds * 0.5);
    tapAt(actor.area);
    EXPECT_TRUE(playing(sprite, actor.scene)) << "a second tap during the scene is ignored";
    EXPECT_EQ(effectsPlayed(actor.sound), 1);

    seconds(actor.sceneSeconds * 0.5 + 0.1);
    EXPECT_TRUE(playing(sprite, actor.idle));
    EXPECT_EQ(sprite->getPosition(), actor.idlePlace);
    // Long enough to show that the idle animation repeats and that nothing else starts by itself.
    seconds(3.0);
    EXPECT_TRUE(playing(sprite, actor.idle)) << "idling loops";
    EXPECT_TRUE(popups().empty());
}

// The cases keep bare pointers into this string, so it has to live as long as the tests do; a
// temporary would leave them dangling.
const std::string kTap = SoundEffUiNames[15];

// The first three actors share the interface tap sound, while Lee and the goat have lobby sounds
// of their own. Lee's tap area and the goat's are far enough apart that one tap reaches one of
// them.
INSTANTIATE_TEST_SUITE_P(Actors, LobbyActorTest,
                         ::testing::Values(ActorCase{"CannonHero",
                                                     {466, 202},
                                                     18,
                                                     "Ch_kim_pubidle",
                                                     {473, 199},
                                                     "Ch_kim_pubevent_b",
                                                     {606, 196},
                                                     2.0f,
                                                     kTap.c_str()},
                                           ActorCase{"Kang",
                                                     {261, 329},
                                                     25,
                                                     "Ch_kang_pubidle",
                                                     {239, 323},
                                                     "Ch_kang_pubevent_a",
                                                     {249, 340},
                                                     2.0f,
                                                     kTap.c_str()},
                                           ActorCase{"You",
                                                     {89, 297},
                                                     31,
                                                     "Ch_you_pubidle",
                                                     {140, 300},
                                                     "Ch_you_pubevent_b",
                                                     {132, 298},
                                                     2.0f,
                                                     kTap.c_str()},
                                           ActorCase{"Lee",
                                                     {815, 347},
                                                     37,
                                                     "Ch_lee_pubidle",
                                                     {812, 349},
                                                     "Ch_lee_pubevent_a",
                                                     {775, 284},
                                                     2.1f,
                                                     SoundEffPubNames[8]},
                                           ActorCase{"Goat",
                                                     {805, 190},
                                                     43,
                                                     "Ch_goat_pubidle",
                                                     {806, 186},
                                                     "Ch_goat_pubevent_a",
                                                     {803, 185},
                                                     1.2f,
                                                     SoundEffPubNames[9]}),
                         [](const ::testing::TestParamInfo<ActorCase>& info) { return info.param.name; });

TEST_F(LobbyTest, LeeHidesTheGoatUntilHisSceneEnds) {
    PubScene* pub = enterLobby();
    eng::Node* goat = pub->getChildByTag(43);
    // Lee's tap area, the same point as in his case above.
    tapAt({815, 347});
    EXPECT_FALSE(goat->isVisible());
    // Lee's scene lasts 2.1 s: at 2.0 the goat must still be hidden, at 2.2 it must be back.
    seconds(2.0);
    EXPECT_FALSE(goat->isVisible());
    seconds(0.2);
    EXPECT_TRUE(goat->isVisible());
    EXPECT_TRUE(playing(pub->getChildByTag(37), "Ch_lee_pubidle"));
}

TEST_F(LobbyTest, AHeroWithoutASkillIsNotThereToTap) {
    // A skill of 0 stands for a hero the player does not have. It is set before enterLobby() so
    // that the lobby is built without the two.
    account().KangSkill = 0;
    account().LeeSkill = 0;
    PubScene* pub = enterLobby();
    ASSERT_EQ(pub->getChildByTag(25), nullptr);
    // The taps go to the spots where Kang and Lee would stand; with no actor there, neither sound
    // may play.
    tapAt({261, 329});
    EXPECT_EQ(effectsPlayed(SoundEffUiNames[15]), 0);
    tapAt({815, 347});
    EXPECT_TRUE(pub->getChildByTag(43)->isVisible()) << "no Lee, so the goat stays";
    EXPECT_EQ(effectsPlayed(SoundEffPubNames[8]), 0);
}

TEST_F(LobbyTest, InTheHolidaySeasonEveryActorIdlesAndPlaysInCostume) {
    // Set before entering, so that the actors already start out in costume.
    GGGameData::sharedGameData()->m_HolidayEvent = true;
    PubScene* pub = enterLobby();
    // Tag and animation prefix of each actor; the idle name is the prefix plus _pubidle_hh.
    const std::pair<int, const char*> actors[] = {
        {18, "Ch_kim"}, {25, "Ch_kang"}, {31, "Ch_you"}, {37, "Ch_lee"}, {43, "Ch_goat"}};
    for (const auto& [tag, name] : actors) {
        EXPECT_TRUE(playing(pub->getChildByTag(tag), std::string(name) + "_pubidle_hh")) << name;
    }
    tapAt({261, 329});
    // Tapped right after Kang, so both scenes run at once: one actor's scene does not block
    // another's.
    tapAt({805, 190});
    EXPECT_TRUE(playing(pub->getChildByTag(25), "Ch_kang_pubevent_hh"));
    // The costume changes the animation but not the place, which is the one from Kang's ordinary
    // case.
    EXPECT_EQ(pub->getChildByTag(25)->getPosition(), eng::Vec2(249, 340));
    EXPECT_TRUE(playing(pub->getChildByTag(43), "Ch_goat_pubevent_hh"));
    EXPECT_EQ(effectsPlayed(SoundEffPubNames[9]), 1);
    // Covers the longer of the two scenes, Kang's 2.0 s, as well as the goat's 1.2 s.
    seconds(2.2);
    EXPECT_TRUE(playing(pub->getChildByTag(25), "Ch_kang_pubidle_hh"));
    EXPECT_TRUE(playing(pub->getChildByTag(43), "Ch_goat_pubidle_hh"));
}

TEST_F(LobbyTest, LeavingTheLobbyDropsItsActorsAnimationsAndSounds) {
    enterLobby();
    // Shows that the animation was loaded at all; without this, the null check after leaving would
    // prove nothing.
    ASSERT_NE(
        GGAnimationManager::sharedAnimationManager()->GetPubAnimationData(kAnimChar_Kang, kAnimState_PubIdle),
        nullptr);
    // Item 11 is the stage button, used here simply as a way out of the lobby.
    tap(item(11));
    frames(3);
    EXPECT_EQ(lobby(), nullptr);
    EXPECT_EQ(
        GGAnimationManager::sharedAnimationManager()->GetPubAnimationData(kAnimChar_Kang, kAnimState_PubIdle),
        nullptr);
    EXPECT_EQ(GGGameData::sharedGameData()->m_LobbyLeft, 1);
    const auto& calls = eng::AudioEngine::getInstance().calls();
    // The audio engine records its calls. One unload of the first lobby sound stands for the set,
    // and the name is searched inside the path because the engine gets more than the bare name.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const eng::AudioEngine::Call& call) {
        return call.op == eng::AudioEngine::Op::UnloadEffect &&
               call.path.find(SoundEffPubNames[0]) != std::string::npos;
    }));
}

} // namespace
