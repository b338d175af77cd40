#include "popups/social/RewardReveal.h"

#include "app/GGCommonUtil.h"
#include "app/MessagePopup.h"
#include "app/TextFormat.h"
#include "data/GGGameData.h"

#include <string>

namespace {

constexpr int kAmountTexts[] = {34010138, 34010140, 34010139}; // gold, Bulra, gems
const eng::Size kRevealSize(960, 640);

int TitleOf(const RewardReveal::Content& content) {
    switch (content.display) {
    case RewardReveal::Display::Attendance:
        return 39010028;
    case RewardReveal::Display::Puzzle:
        return 39010025;
    case RewardReveal::Display::Google:
        return 39010033;
    case RewardReveal::Display::FaceBook:
        return 39010032;
    case RewardReveal::Display::Message:
        return content.messageId;
    case RewardReveal::Display::None:
        break;
    }
    return 0;
}

std::string TextOf(const RewardReveal::Content& content) {
    const GGGameData* data = GGGameData::sharedGameData();
    std::string text = TitleOf(content) ? data->GetStringData(TitleOf(content)) : "";
    const auto addLine = [&text](const std::string& line) { text += (text.empty() ? "" : "\n") + line; };
    if (content.hasReward && content.kind >= 0 && content.kind < static_cast<int>(std::size(kAmountTexts))) {
        addLine(TextFormat::Format(data->GetStringData(kAmountTexts[content.kind]),
                                   {GGCommonUtil::AddComma(content.amount)}));
    }
    for (const RewardReveal::Card& card : content.cards) {
        const ListEnemyData* row = data->GetEnemyData(card.xmanBaseIdx + 1);
        addLine(row ? data->GetStringData(static_cast<int>(row->NameStrIndex)) : "");
    }
    return text;
}

} // namespace

BasePopup* RewardReveal::Open(BasePopup* opener, const Content& content, bool hidden) {
    if (!opener) {
        return nullptr;
    }
    // The title, the amount and the cards' names in a message box: the reveal popup's faces and their
    // animations take this place.
    MessagePopup* reveal = MessagePopup::create(kRevealSize, kPopupBtn10, TextOf(content).c_str());
    if (!reveal) {
        return nullptr;
    }
    // The reveal takes no back key: only its own button closes it.
    reveal->setKeypadEnabled(false);
    reveal->SetParentType(opener, POPUP_PARENT_POPUP);
    opener->addChild(reveal, kPopupZOrder);
    if (hidden) {
        reveal->setVisible(false);
    } else {
        Show(reveal);
    }
    return reveal;
}

void RewardReveal::Show(BasePopup* reveal) {
    if (reveal) {
        reveal->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
        reveal->setVisible(true);
    }
}
