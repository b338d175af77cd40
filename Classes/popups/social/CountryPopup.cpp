/*
 * Builds a scrolling grid of languages or nations and applies the entry that is tapped. One cell
 * is made per entry of the cached list; the cells go into a menu, the menu into a container and
 * the container into the scroll view. A cell carries only its place in the list as its tag, and
 * the tap handler uses it to find the entry again, so the list must keep its order while the popup
 * is open. A nation is stored and the popup closes; a new language also changes the font and
 * replaces the scene with the title.
 */
#include "popups/social/CountryPopup.h"

#include "app/EmptyScene.h"
#include "app/GGScrollView.h"
#include "app/PopupCreate.h"
#include "app/PopupPanel.h"
#include "app/ScrollMenu.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "scenes/TitleScene.h"

#include <algorithm>

namespace {

const eng::Size kSize(577, 355);
const eng::Size kPanelSize(553, 331);
const eng::Vec2 kPanelPosition(288, 177);
const eng::Size kViewSize(537, 300);
// In screen points: the scroll view hangs on the popup layer, not on the frame.
const eng::Vec2 kViewPosition(212, 162);
// Has to match the cell height of both grids, or rows would overlap or drift apart.
constexpr float kRowHeight = 70;
constexpr float kFirstRowY = 30;
constexpr float kContainerMargin = 65;
constexpr float kLanguageFontSize = 20;

// Measures that differ between the two kinds. A column's x is firstX plus its number times the
// cell width, so the last of 5 language columns lies at 4 * 108 + 56.5 = 488.5.
struct Grid {
    int columns;
    eng::Size cell;
    float firstX;
    eng::Size nameBox;
};

const Grid kLanguageGrid{5, eng::Size(108, 70), 56.5f, eng::Size(87, 24)};
const Grid kNationGrid{6, eng::Size(89, 70), 47, eng::Size(87, 18)};

// A kind other than nation gets the language grid, so the column count used as a divisor is never
// 0.
const Grid& GridOf(kCountryType kind) {
    return kind == kCountryNation ? kNationGrid : kLanguageGrid;
}

// Rows of the grid as the layout counts them: a full last row still leaves a band below it.
float RowsOf(int count, const Grid& grid) {
    // Whole-number division on purpose: 12 and 13 nations both count as 2 rows. With 13 the rows
    // lie at y = 170, 100 and 30; with 12 the place at 30 stays empty.
    return static_cast<float>(count / grid.columns);
}

} // namespace

CountryPopup* CountryPopup::create(kCountryType kind) {
    return CreatePopupWithSize<CountryPopup>(kind);
}

bool CountryPopup::initWithSize(kCountryType kind) {
    if (!BasePopup::initWithSize(kSize, "popup_small_01.png", kPopupBtn10, true)) {
        return false;
    }
    // Must be set before the cells are made, because CreateCell picks its grid and content by it.
    m_kind = kind;
    m_frame->addChild(CreatePopupPanel("popup_small_02.png", kPanelSize, kPanelPosition));

    const std::vector<CountryInfo>& entries = GetCountryList(kind);
    const int count = static_cast<int>(entries.size());
    std::vector<eng::MenuItem*> cells;
    for (int i = 0; i < count; ++i) {
        cells.push_back(CreateCell(entries[static_cast<std::size_t>(i)], i, count));
    }
    eng::Layer* container = eng::Layer::create();
    // For 13 nations this is 2 * 70 + 65 = 205, less than the view's 300.
    container->setContentSize(
        eng::Size(kViewSize.width, RowsOf(count, GridOf(kind)) * kRowHeight + kContainerMargin));
    container->setPosition(0, 0);
    ScrollMenu* menu = ScrollMenu::createWithArray(cells);
    // Without a menu the popup still opens, with an empty grid and its close button.
    if (menu) {
        menu->setPosition(0, 0);
        container->addChild(menu);
    }
    GGScrollView* view = GGScrollView::create(kViewSize, container);
    if (!view) {
        return false;
    }
    view->setAnchorPoint(eng::Vec2(0, 0));
    view->setPosition(kViewPosition);
    view->setDirection(eng::ScrollView::Direction::Vertical);
    addChild(view);
    // The list opens at its top.
    view->setContentOffset(eng::Vec2(0, view->minContainerOffset().y));

    AddButtonMenu({AddCloseButton()});
    return true;
}

eng::MenuItem* CountryPopup::CreateCell(const CountryInfo& entry, int index, int count) {
    const Grid& grid = GridOf(m_kind);
    eng::MenuItem* cell = eng::MenuItem::create(this, &CountryPopup::menuYESCallback);
    cell->setContentSize(grid.cell);
    cell->setTag(index);
    const int column = index % grid.columns;
    const int row = index / grid.columns;
    // The y axis points up, so the first row gets the largest y and later rows count down from it.
    cell->setPosition(static_cast<float>(column) * grid.cell.width + grid.firstX,
                      (RowsOf(count, grid) - static_cast<float>(row)) * kRowHeight + kFirstRowY);
    if (m_kind == kCountryNation) {
        CreateNation(cell, entry);
    } else {
        CreateLanguage(cell, entry);
    }
    return cell;
}

void CountryPopup::CreateLanguage(eng::MenuItem* cell, const CountryInfo& entry) {
    eng::LabelTTF* name = GGGameData::sharedGameData()->GetStringLabelTTF(
        GetCountryStringIndex(kCountryLanguage), entry.Name.c_str(), kLanguageGrid.nameBox);
    // Only language names get a fixed size; nation names keep the one of their string style.
    name->setFontSize(kLanguageFontSize);
    name->setPosition(kLanguageGrid.cell.width / 2, kLanguageGrid.cell.height / 2);
    cell->addChild(name);
}

void CountryPopup::CreateNation(eng::MenuItem* cell, const CountryInfo& entry) {
    const eng::Size& size = kNationGrid.cell;
    const std::string frame = FlagFrameName(entry.FlagFile);
    // A name that is too long or a picture that cannot be made leaves the cell with its text
    // alone.
    if (eng::Sprite* flag = frame.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(frame)) {
        // The flag hangs from the cell's top edge and the name stands on its bottom edge, whatever
        // the picture's height.
        flag->setAnchorPoint(eng::Vec2(0.5f, 1));
        flag->setPosition(size.width / 2, size.height);
        cell->addChild(flag);
    }
    eng::LabelTTF* name = GGGameData::sharedGameData()->GetStringLabelTTF(
        GetCountryStringIndex(kCountryNation), entry.Name.c_str(), kNationGrid.nameBox);
    name->setAnchorPoint(eng::Vec2(0.5f, 0));
    name->setPosition(size.width / 2, 0);
    cell->addChild(name);
}

void CountryPopup::scrollViewDidScroll(eng::ScrollView* view) {
    if (!view) {
        return;
    }
    // Each axis is limited to the range from low to high. From -100 to 0, an offset of 20 becomes
    // 0 and -150 becomes -100. With low 95 and high 0 the outer max gives 95 for every offset.
    const eng::Vec2 low = view->minContainerOffset();
    const eng::Vec2 high = view->maxContainerOffset();
    const eng::Vec2 offset = view->getContentOffset();
    // Where the grid is shorter than the view the minimum wins, so the grid stays at its top.
    view->setContentOffset(
        eng::Vec2(std::max(low.x, std::min(offset.x, high.x)), std::max(low.y, std::min(offset.y, high.y))));
}

void CountryPopup::menuYESCallback(eng::Ref* sender) {
    auto* cell = dynamic_cast<eng::Node*>(sender);
    const std::vector<CountryInfo>& entries = GetCountryList(m_kind);
    // The tag is checked against the list as it is now, so a sender that is no node or has a tag
    // outside the list is ignored and the popup stays open.
    if (!cell || cell->getTag() < 0 || static_cast<std::size_t>(cell->getTag()) >= entries.size()) {
        return;
    }
    const CountryInfo& entry = entries[static_cast<std::size_t>(cell->getTag())];
    GGGameData* data = GGGameData::sharedGameData();
    AccountInfo& account = data->m_AccountInfo;
    if (m_kind == kCountryNation) {
        account.SetNation(entry.Code.c_str());
        data->SaveClientConfigFile();
        ClosePopupWithYES(sender);
        return;
    }
    // Choosing the current language only closes the popup: nothing is saved and the title is not
    // loaded again.
    if (entry.Code == account.Language) {
        ClosePopupWithYES(sender);
        return;
    }
    account.SetLanguage(entry.Code.c_str());
    data->ChangeBasicFont();
    // Saved after the account has the new code and before the scene changes, so the choice is on
    // file when the title starts.
    data->SaveClientConfigFile();
    ClosePopupWithYES(sender);
    // The title loads the texts of the new language.
    eng::Director::instance().replaceScene(EmptyScene<TitleScene>::scene());
}
