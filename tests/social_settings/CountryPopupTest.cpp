/*
 * Checks the picker that the settings open for a language or a nation: what a choice saves, when
 * it restarts the game, how the grid is laid out and scrolled, and what happens with unreadable
 * list files. Tests open it from one of two buttons, read its cells out of the scroll view and
 * compare the account, the saved configuration and the settings behind it. The lists are read once
 * and then kept, so a test that needs its own list file writes it before the picker opens.
 */
#include "SettingsScreenTest.h"

#include "DataFilePatch.h"
#include "app/GGScrollView.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "popups/social/CountryPopup.h"
#include "popups/social/SettingPopup.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdio>

#include <ostream>

namespace settings_test {
namespace {

const eng::Vec2 kLanguageButton(752, 459);
const eng::Vec2 kNationButton(752, 365);
// Works out to (754.5, 484.5): the lower left corner of a 577 by 355 frame centred on (480, 320),
// plus the button's place inside that frame.
const eng::Vec2 kPickerClose(480 - 577 / 2.0f + 563, 320 - 355 / 2.0f + 342);

class CountryPopupTest : public SettingsScreenTest {
protected:
    // The button decides which list is shown; the popup class is the same for both.
    CountryPopup* openPicker(eng::Vec2 button) { return openOverSettings<CountryPopup>(button); }
    // Looks the picker up afresh and gives null once it has closed, so tests use it to see whether
    // a tap closed it.
    CountryPopup* picker() const { return childOf<CountryPopup>(settings.get()); }
    static GGScrollView* viewOf(CountryPopup* picker) { return childOf<GGScrollView>(picker); }
    // The cells in list order.
    static std::vector<eng::MenuItem*> cellsOf(CountryPopup* picker) {
        std::vector<eng::MenuItem*> cells;
        // Takes the menu items in the order the walk meets them; the layout checks rely on that
        // being list order.
        walk(viewOf(picker)->getContainer(), [&](eng::Node* node) {
            if (auto* cell = dynamic_cast<eng::MenuItem*>(node)) {
                cells.push_back(cell);
            }
        });
        return cells;
    }
    // The cell that shows the name.
    static eng::MenuItem* cellNamed(CountryPopup* picker, const std::string& name) {
        // The first match wins, and null comes back when no cell shows the name.
        for (eng::MenuItem* cell : cellsOf(picker)) {
            if (showsText(cell, name)) {
                return cell;
            }
        }
        return nullptr;
    }
    // Gives one height per row, from the top down. Only neighbouring cells are compared, which is
    // enough because the cells of a row follow each other: 18 languages in rows of five give four
    // heights.
    static std::vector<float> rowsOf(CountryPopup* picker) {
        std::vector<float> rows;
        for (eng::MenuItem* cell : cellsOf(picker)) {
            if (rows.empty() || rows.back() != cell->getPosition().y) {
                rows.push_back(cell->getPosition().y);
            }
        }
        return rows;
    }
    // A list file of `count` languages ("L0" ... with the known codes first) in the patch folder.
    void patchLanguages(int count) {
        std::string json = "{\"Language\":[";
        for (int i = 0; i < count; ++i) {
            char entry[64];
            // The comma goes in front of each entry but the first, so the array has no trailing
            // comma.
            std::snprintf(entry, sizeof entry, "%s{\"Name\":\"L%d\",\"String\":\"C%d\"}", i ? "," : "", i, i);
            json += entry;
        }
        json += "]}";
        // ASSERT leaves this helper alone; the calling test carries on after a failed write,
        // though it is marked as failed.
        ASSERT_TRUE(
            testing_support::WritePatchedDataFile(writable.path(), "Data/Country_Language.dat", json));
    }
};

TEST_F(CountryPopupTest, AnotherLanguageIsSavedAndRestartsAtTheTitleWhichReadsItsTexts) {
    CountryPopup* shown = openPicker(kLanguageButton);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(settings->GetChildPopupCount(), 1);
    EXPECT_EQ(cellsOf(shown).size(), 18u);

    tap(cellNamed(shown, "Français"));
    EXPECT_EQ(picker(), nullptr);
    EXPECT_STREQ(account().Language, "FR");
    // The language also decides the font, so both have to change together.
    EXPECT_STREQ(account().RegularFontName, "NotoSans-Regular.ttf");
    EXPECT_NE(savedConfig().find("\"Language\": \"FR\""), std::string::npos);
    // The restart is not checked right after the tap but a few frames later, when it has had time
    // to run.
    frames(2);
    EXPECT_EQ(titleRestarts(), 1);

    // What the title does first: the configuration, then the texts of its language.
    const AccountInfo& restarted = restartData();
    EXPECT_STREQ(restarted.Language, "FR");
    // The texts are loaded after the configuration because the language just read decides which
    // texts they are.
    GGGameData::sharedGameData()->LoadStringData();
    EXPECT_STREQ(GGGameData::sharedGameData()->GetStringData(33010053), "Paramètres");
}

TEST_F(CountryPopupTest, TheCurrentLanguageOnlyClosesThePicker) {
    CountryPopup* shown = openPicker(kLanguageButton);
    ASSERT_NE(shown, nullptr);
    // With the file removed, an empty result shows that choosing the current language wrote
    // nothing. Otherwise the old contents would hide the difference.
    std::remove(writable.file("ClientConfig.txt").c_str());

    tap(cellNamed(shown, "English"));
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(savedConfig(), "");
    frames(2);
    EXPECT_EQ(titleRestarts(), 0);
    // The same lobby object is still running, so the scene was not rebuilt.
    EXPECT_EQ(runningLayer<SettingsLobby>(), lobby);
    EXPECT_EQ(settings->GetChildPopupCount(), 0);
    EXPECT_TRUE(menuOn(settings.get()));
    EXPECT_TRUE(showsText(settings.get(), "English"));
}

TEST_F(CountryPopupTest, ANationIsSavedEvenWhenItIsTheCurrentOneAndTheFlagFollowsAtOnce) {
    CountryPopup* shown = openPicker(kNationButton);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(cellsOf(shown).size(), 12u);
    eng::Sprite* flag = find<eng::Sprite>(cellNamed(shown, "Japan"));
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(
        flag->isFrameDisplayed(eng::SpriteFrameCache::instance().spriteFrameByName("pub_flag_JPN.png")));

    // The account starts with KOR, so this is a real change. Unlike a language, it needs no
    // restart: the settings show the new flag at once.
    tap(cellNamed(shown, "Japan"));
    EXPECT_EQ(picker(), nullptr);
    EXPECT_STREQ(account().Nation, "JPN");
    EXPECT_STREQ(restartData().Nation, "JPN");
    EXPECT_TRUE(showsText(settings.get(), "English"));
    eng::SpriteFrame* japan = eng::SpriteFrameCache::instance().spriteFrameByName("pub_flag_JPN.png");
    EXPECT_NE(find<eng::Sprite>(settings.get(), [&](eng::Sprite* s) { return s->isFrameDisplayed(japan); }),
              nullptr);
    EXPECT_TRUE(menuOn(settings.get()));
    EXPECT_EQ(titleRestarts(), 0);

    // Removing the file first means that finding JPN in it later proves a new save, although the
    // nation was already JPN.
    std::remove(writable.file("ClientConfig.txt").c_str());
    tapAt(kNationButton);
    shown = picker();
    ASSERT_NE(shown, nullptr);
    tap(cellNamed(shown, "Japan"));
    EXPECT_NE(savedConfig().find("\"Nation\": \"JPN\""), std::string::npos);
}

TEST_F(CountryPopupTest, TheCloseButtonAndTheBackKeyGiveTheSettingsBack) {
    CountryPopup* shown = openPicker(kNationButton);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(menuOn(settings.get()));
    // The settings' own close button takes nothing while the picker is open.
    tapAt({813, 536});
    EXPECT_EQ(picker(), shown);
    EXPECT_NE(settings->getParent(), nullptr);

    backKey();
    EXPECT_EQ(picker(), nullptr);
    EXPECT_TRUE(menuOn(settings.get()));
    EXPECT_NE(settings->getParent(), nullptr);

    tapAt(kNationButton);
    ASSERT_NE(picker(), nullptr);
    tapAt(kPickerClose);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(settings->GetChildPopupCount(), 0);
    // Neither way of closing may count as a choice, so the nation is still the one the account
    // began with.
    EXPECT_STREQ(account().Nation, "KOR");
}

TEST_F(CountryPopupTest, TheGridFillsRowsFromTheTopAndAListShorterThanTheViewDoesNotScroll) {
    CountryPopup* shown = openPicker(kLanguageButton);
    ASSERT_NE(shown, nullptr);
    GGScrollView* view = viewOf(shown);
    // Rows are 70 apart with the lowest at 30. Eighteen cells in five columns take four rows, and
    // the content height is 4 * 70 - 5 = 275.
    EXPECT_EQ(rowsOf(shown), (std::vector<float>{240, 170, 100, 30}));
    EXPECT_EQ(view->getContainer()->getContentSize(), eng::Size(537, 275));
    EXPECT_EQ(cellsOf(shown)[4]->getPosition(), eng::Vec2(4 * 108 + 56.5f, 240));
    // Top row against the top of the view.
    EXPECT_EQ(view->getContentOffset().y, 25);
    drag({480, 300}, {480, 400});
    seconds(0.3);
    EXPECT_EQ(view->getContentOffset().y, 25);

    backKey();
    tapAt(kNationButton);
    shown = picker();
    ASSERT_NE(shown, nullptr);
    // A full last row still leaves an empty band below it.
    EXPECT_EQ(rowsOf(shown), (std::vector<float>{170, 100}));
    EXPECT_EQ(viewOf(shown)->getContainer()->getContentSize().height, 205);
}

TEST_F(CountryPopupTest, ALongListOpensAtItsTopAndScrolls) {
    // Twenty-one entries are one more than four rows of five, which gives a fifth row and makes
    // the content taller than the view.
    patchLanguages(21);
    CountryPopup* shown = openPicker(kLanguageButton);
    ASSERT_NE(shown, nullptr);
    GGScrollView* view = viewOf(shown);
    EXPECT_EQ(rowsOf(shown), (std::vector<float>{310, 240, 170, 100, 30}));
    EXPECT_EQ(view->getContainer()->getContentSize().height, 345);
    // The top of the list is at 300 - 345 = -45, the lowest offset allowed.
    EXPECT_EQ(view->getContentOffset().y, -45);
    // Dragging up by 50 would lead from -45 to 5, past the upper limit, so the list comes to rest
    // at 0.
    drag({480, 250}, {480, 300});
    seconds(0.3);
    EXPECT_EQ(view->getContentOffset().y, 0);
    // The name the player dragged past is not chosen.
    EXPECT_STREQ(account().Language, "EN");
}

TEST_F(CountryPopupTest, AsAScrollDelegateThePickerKeepsTheContainerWithinTheViewsLimits) {
    patchLanguages(21);
    CountryPopup* shown = openPicker(kLanguageButton);
    ASSERT_NE(shown, nullptr);
    GGScrollView* view = viewOf(shown);
    EXPECT_EQ(view->getDelegate(), nullptr) << "its own grid does not name it";
    // Past the top on one axis and past the right end on the other (the container is the view's width).
    view->setContentOffset(eng::Vec2(-30, -80));
    shown->scrollViewDidScroll(view);
    EXPECT_EQ(view->getContentOffset(), eng::Vec2(0, -45));
    view->setContentOffset(eng::Vec2(40, 60));
    shown->scrollViewDidScroll(view);
    EXPECT_EQ(view->getContentOffset(), eng::Vec2(0, 0));
    view->setContentOffset(eng::Vec2(0, -20));
    shown->scrollViewDidScroll(view);
    EXPECT_EQ(view->getContentOffset(), eng::Vec2(0, -20)) << "an offset within the limits stays";

    // The nation grid is shorter than the view: the minimum wins, so it stays at its top.
    backKey();
    tapAt(kNationButton);
    shown = picker();
    ASSERT_NE(shown, nullptr);
    view = viewOf(shown);
    // Here the minimum is 300 - 205 = 95 and the maximum 0. With the limits crossed this way, an
    // offset of 0 is moved to 95.
    view->setContentOffset(eng::Vec2(0, 0));
    shown->scrollViewDidScroll(view);
    EXPECT_EQ(view->getContentOffset(), eng::Vec2(0, 300 - 205));
}

TEST_F(CountryPopupTest, TheListsAreReadOnceAndKeptForTheProcess) {
    ASSERT_NE(openPicker(kLanguageButton), nullptr);
    // Written after the first opening on purpose: the file now holds two languages, but the second
    // picker must still show the 18 read before.
    patchLanguages(2);
    backKey();
    tapAt(kLanguageButton);
    CountryPopup* shown = picker();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(cellsOf(shown).size(), 18u);
}

// encipher tells whether the bytes are written in the enciphered form the game's data files use or
// left as plain text.
struct BrokenFile {
    const char* name;
    const char* bytes;
    bool encipher;
};

void PrintTo(const BrokenFile& row, std::ostream* out) {
    *out << row.name;
}

class CountryFileTest : public CountryPopupTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(CountryFileTest, ABadListFileLeavesAnEmptyListAndTheScreensUsable) {
    const BrokenFile& file = GetParam();
    // Both files get the same bytes, so the one row breaks the languages and the nations together.
    for (const char* path : {"Data/Country_Language.dat", "Data/Country_Nation.dat"}) {
        ASSERT_TRUE(testing_support::WritePatchedDataFile(writable.path(), path, file.bytes, file.encipher));
    }
    // Earlier log lines are dropped, so the count below covers what opening the picker reports.
    eng::Log::clear();
    CountryPopup* shown = openPicker(kLanguageButton);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(CountryPopup::GetCountryList(kCountryLanguage).empty());
    EXPECT_TRUE(CountryPopup::GetCountryList(kCountryNation).empty());
    EXPECT_TRUE(cellsOf(shown).empty());
    EXPECT_GT(testing_support::CountLogLines("Country_Language.dat"), 0);
    // The settings take the language's name from the list, so with an empty list no name appears,
    // and the flag falls back to pub_flag_ETC.png.
    EXPECT_FALSE(showsText(settings.get(), "English"));
    eng::SpriteFrame* unknown = eng::SpriteFrameCache::instance().spriteFrameByName("pub_flag_ETC.png");
    EXPECT_NE(find<eng::Sprite>(settings.get(), [&](eng::Sprite* s) { return s->isFrameDisplayed(unknown); }),
              nullptr);

    tapAt(kPickerClose);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_TRUE(menuOn(settings.get()));
}

// The rows fail at different stages: text that does not parse, valid JSON that was not enciphered,
// an object without either list, and lists whose contents have the wrong type.
INSTANTIATE_TEST_SUITE_P(Files, CountryFileTest,
                         ::testing::Values(BrokenFile{"NotJson", "{\"Language\": [", true},
                                           BrokenFile{"NotEnciphered", "{\"Language\": []}", false},
                                           BrokenFile{"NoList", "{\"Other\": 1}", true},
                                           BrokenFile{"ListOfNumbers",
                                                      "{\"Language\": [1, 2], \"Nation\": 3}", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace settings_test
