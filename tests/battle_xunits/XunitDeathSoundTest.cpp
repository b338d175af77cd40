/*
 * Checks, for each X-Man kind in a table, which sounds it plays when it dies, is shot dead or
 * leaves. A test spawns the unit from its table row, marks the length of the audio engine's call
 * record, triggers the change and counts the matching plays since the mark. Sounds are compared by
 * file path, and a path is found by playing the sound once. That look-up adds to the same record,
 * so the order of marking, acting and counting matters.
 */
#include "XunitField.h"

#include "app/GGSoundManager.h"
#include "audio/AudioEngine.h"
#include "battle/GGUnitXAgrius.h"
#include "battle/GGUnitXBolt.h"
#include "battle/GGUnitXDonguus.h"
#include "battle/GGUnitXDoorumy.h"
#include "battle/GGUnitXFirebug.h"
#include "battle/GGUnitXFirstborn.h"
#include "battle/GGUnitXGhost.h"
#include "battle/GGUnitXMinimi.h"
#include "battle/GGUnitXNina.h"
#include "battle/GGUnitXNoton.h"
#include "battle/GGUnitXOnhodrim.h"
#include "battle/GGUnitXPina.h"
#include "battle/GGUnitXPumpkinHead.h"
#include "battle/GGUnitXRavensark.h"
#include "battle/GGUnitXSecondborn.h"
#include "battle/GGUnitXSlagter.h"
#include "battle/GGUnitXSleeper.h"
#include "battle/GGUnitXThirdborn.h"
#include "battle/GGUnitXVictor.h"
#include "battle/GGUnitXVizen.h"

#include <string>

namespace {

// Each kind's create returns its own type; the cast to the shared base lets all of them fit one
// factory type and so one table.
template <class T> XunitField::Factory Make() {
    return [] { return static_cast<GGUnitXBase*>(T::create()); };
}

// One kind's expectations; die and disappear are indexes within the X-Man sound category.
struct DeathSound {
    const char* name;
    XunitField::Factory make;
    _kAnimChar kind;
    int die;
    // What "_disappear" plays instead (0: nothing).
    int disappear;
};

// Holds only makers, so no unit is created while this table is initialised; that happens in
// SpawnIt, once the fixture has set up the engine. Firstborn has 28 in both columns, which is why
// the leaving test has to allow for one sound serving both.
const DeathSound kDeathSounds[] = {
    {"PumpkinHead", Make<GGUnitXPumpkinHead>(), kAnimChar_Xman_PumpkinHead, 1, 0},
    {"Minimi", Make<GGUnitXMinimi>(), kAnimChar_Xman_Minimi, 4, 0},
    {"Pina", Make<GGUnitXPina>(), kAnimChar_Xman_Pina, 7, 6},
    {"Donguus", Make<GGUnitXDonguus>(), kAnimChar_Xman_Donguus, 12, 0},
    {"Slagter", Make<GGUnitXSlagter>(), kAnimChar_Xman_Slagter, 14, 0},
    {"Firebug", Make<GGUnitXFirebug>(), kAnimChar_Xman_Firebug, 17, 0},
    {"Nina", Make<GGUnitXNina>(), kAnimChar_Xman_Nina, 20, 0},
    {"Ghost", Make<GGUnitXGhost>(), kAnimChar_Xman_Ghost, 26, 25},
    {"Firstborn", Make<GGUnitXFirstborn>(), kAnimChar_Xman_Firstborn, 28, 28},
    {"Secondborn", Make<GGUnitXSecondborn>(), kAnimChar_Xman_Secondborn, 30, 0},
    {"Thirdborn", Make<GGUnitXThirdborn>(), kAnimChar_Xman_Thirdborn, 32, 0},
    {"Doorumy", Make<GGUnitXDoorumy>(), kAnimChar_Xman_Chichi, 35, 0},
    {"Bolt", Make<GGUnitXBolt>(), kAnimChar_Xman_Bolt, 38, 0},
    {"Onhodrim", Make<GGUnitXOnhodrim>(), kAnimChar_Xman_Onhodrim, 41, 0},
    {"Ravensark", Make<GGUnitXRavensark>(), kAnimChar_Xman_Ravensark, 45, 0},
    {"Victor", Make<GGUnitXVictor>(), kAnimChar_Xman_Victor, 49, 0},
    {"Vizen", Make<GGUnitXVizen>(), kAnimChar_Xman_Vizen, 53, 0},
    {"Sleeper", Make<GGUnitXSleeper>(), kAnimChar_Xman_Sleeper, 57, 0},
    {"Agrius", Make<GGUnitXAgrius>(), kAnimChar_Xman_Agrius, 61, 0},
    {"Noton", Make<GGUnitXNoton>(), kAnimChar_Xman_Noton, 65, 0},
};

// Finds the file behind an index by playing it and reading the newest call. The result is empty if
// the play left no record, in which case the last call belongs to something else and must not be
// read.
std::string SoundFile(int index) {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    const std::size_t before = audio.callCount();
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Xman, index, false);
    return audio.callCount() > before ? audio.calls().back().path : std::string();
}

// Plays of X-Man sound `index` since the call record `from`.
int Plays(int index, std::size_t from) {
    // The look-up has to come before the calls are fetched, so that its own play is sure to be the
    // last record and can be left out. If a unit played one sound since the mark, there are two
    // records and only the first is examined.
    const std::string path = SoundFile(index);
    const std::vector<eng::AudioEngine::Call> calls = eng::AudioEngine::getInstance().callsSince(from);
    int count = 0;
    // The look-up's own play is the last record.
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        // Adds 1 for a match and 0 otherwise; both the kind of call and the path must agree.
        count += calls[i].op == eng::AudioEngine::Op::PlayEffect && calls[i].path == path;
    }
    return count;
}

} // namespace

class XunitDeathSoundTest : public XunitField, public ::testing::WithParamInterface<DeathSound> {
protected:
    GGUnitXBase* SpawnIt(bool alliance) {
        const DeathSound& row = GetParam();
        return Spawn(row.make, row.kind, alliance);
    }
    // A position in the call record to count from. It must be taken after the spawn, so that
    // sounds of appearing stay out of the count.
    static std::size_t Mark() { return eng::AudioEngine::getInstance().callCount(); }
};

// The death sound plays once, when the X-Man starts dying; a second "_die" on a dying X-Man plays none.
TEST_P(XunitDeathSoundTest, DiePlaysTheDeathSoundOnce) {
    const DeathSound& row = GetParam();
    for (bool alliance : {true, false}) {
        SCOPED_TRACE(alliance ? "alliance" : "enemy");
        GGUnitXBase* unit = SpawnIt(alliance);
        ASSERT_NE(nullptr, unit);
        const std::size_t mark = Mark();
        unit->ChangeAnim(kAnimState_XmanDie, false);
        EXPECT_EQ(1, Plays(row.die, mark));
        // A fresh mark leaves out both the first death sound and the look-up that Plays has just
        // made.
        const std::size_t again = Mark();
        unit->ChangeAnim(kAnimState_XmanDie, false);
        EXPECT_EQ(0, Plays(row.die, again));
        EXPECT_EQ(kAnimState_XmanDie, unit->GetAnimState());
        // Takes the unit off the layer before the next pass spawns its own.
        unit->removeFromParent(true);
    }
}

// Shot dead, it dies once: the killing hit plays the death sound, later hits on the dying X-Man none.
TEST_P(XunitDeathSoundTest, KillingHitPlaysItOnceMoreHitsNone) {
    const DeathSound& row = GetParam();
    GGUnitXBase* unit = SpawnIt(false);
    ASSERT_NE(nullptr, unit);
    const std::size_t mark = Mark();
    // Far more than the 100 HP that the fixture's row gives, so a single hit kills.
    unit->SetDamage(1000, 0);
    ASSERT_EQ(kAnimState_XmanDie, unit->GetAnimState());
    unit->SetDamage(1000, 0);
    // One count covers both hits, so a second death sound would make it 2.
    EXPECT_EQ(1, Plays(row.die, mark));
}

// Leaving is no death: "_disappear" plays the kind's leaving sound, if any, and never its death sound
// unless the two are one.
TEST_P(XunitDeathSoundTest, DisappearPlaysNoDeathSound) {
    const DeathSound& row = GetParam();
    GGUnitXBase* unit = SpawnIt(false);
    ASSERT_NE(nullptr, unit);
    const std::size_t mark = Mark();
    unit->ChangeAnim(kAnimState_XmanDisappear, false);
    // A 0 stands for no leaving sound, so there is nothing to look up or count.
    if (row.disappear) {
        EXPECT_EQ(1, Plays(row.disappear, mark));
    }
    // For Pina, sound 6 is expected once and sound 7 not at all. The look-up of 6 above also lies
    // after the mark, but its path is not that of 7, so it does not disturb this count. For
    // Firstborn the check would contradict the one before it and is skipped.
    if (row.disappear != row.die) {
        EXPECT_EQ(0, Plays(row.die, mark));
    }
}

// The kind's name becomes the end of each test's name. GoogleTest allows only letters, digits and
// underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(EveryKind, XunitDeathSoundTest, ::testing::ValuesIn(kDeathSounds),
                         [](const ::testing::TestParamInfo<DeathSound>& info) {
                             return std::string(info.param.name);
                         });
