/*
 * Builds the nickname popup and decides whether the typed text may go on to the parent scene. The
 * OK button starts the whole path: blanks are cut, RefusalOf turns the name into a message id or
 * 0, and then either Refuse puts a message on top or a TitleScene parent receives the name. A
 * refusal switches the popup's touches off and the message's close callbacks switch them on again,
 * so the two must stay paired.
 */
#include "scenes/NicknamePopup.h"

#include "app/BaseScene.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "input/EditBox.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "scenes/TitleScene.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr char kFrameName[] = "UI1/Popup/popup_small_04.png";
constexpr int kCaption = 33010185;
constexpr int kPlaceholder = 33010186;
constexpr int kExplanation = 33010187;
constexpr int kOkCaption = 33010306;
constexpr GGButtonType kOkButtonType = 1;
// The edit box lets in more than a name may have: 16 ASCII letters can be typed, count as 16
// against kLongestName and get the too-long message.
constexpr int kMaxTypedCharacters = 16;
constexpr float kFontSize = 20;
// Widths, not characters: two ASCII letters or one wide character reach this minimum.
constexpr int kShortestName = 2;
constexpr int kLongestName = 12;
constexpr int kMessageTooShort = 34010111;
constexpr int kMessageTooLong = 34010112;
constexpr int kMessageNotAllowed = 34010110;
const eng::Vec2 kRefusalPosition(480, 360);

bool IsBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The test as it stands: the name is banned when a banned word contains it (a name merely containing a
// banned word passes).
bool IsBanned(const std::string& name) {
    const GGGameData* data = GGGameData::sharedGameData();
    for (int i = 0; i < data->GetFilterStringCount(); ++i) {
        const char* word = data->GetFilterString(i);
        // strstr finds an empty string in any word, so the length check in RefusalOf has to come
        // before this one.
        if (word && std::strstr(word, name.c_str())) {
            return true;
        }
    }
    return false;
}

} // namespace

NicknamePopup* NicknamePopup::create(const eng::Size& size) {
    auto* popup = new (std::nothrow) NicknamePopup();
    if (popup && popup->initWithSize(size, kFrameName, kPopupBtn10, false)) {
        popup->autorelease();
        return popup;
    }
    // delete accepts null, so a failed allocation and a failed init can both end here.
    delete popup;
    return nullptr;
}

NicknamePopup::~NicknamePopup() {
    NicknamePopup::destroy();
}

bool NicknamePopup::initWithSize(const eng::Size& size, const char* frameName, _kPopupBtn layout,
                                 bool closeButton) {
    if (!BasePopup::initWithSize(size, frameName, layout, closeButton)) {
        return false;
    }
    setTag(kTagNicknamePopup);
    GGGameData* data = GGGameData::sharedGameData();
    if (eng::LabelTTF* caption = data->GetStringLabelTTF(kCaption, eng::Size(317, 40))) {
        caption->setPosition(182, 236);
        m_frame->addChild(caption);
    }
    m_pEditBox = eng::EditBox::create(eng::Size(317, 30), eng::NineSliceSprite::create());
    m_pEditBox->setPosition(182, 177);
    m_pEditBox->setFont(std::string("Fonts/") + data->m_AccountInfo.RegularFontName, kFontSize);
    m_pEditBox->setPlaceHolder(data->GetStringData(kPlaceholder));
    m_pEditBox->setInputFlag(eng::EditBox::InputFlag::Sensitive);
    m_pEditBox->setMaxLength(kMaxTypedCharacters);
    m_pEditBox->setReturnType(eng::EditBox::ReturnType::Send);
    m_pEditBox->setDelegate(this);
    m_frame->addChild(m_pEditBox);

    if (GGButtonItem* ok =
            GGButtonItem::create(kOkButtonType, kOkCaption, this, &NicknamePopup::OKButtonCallback)) {
        ok->setPosition(182, 42);
        ok->setScale(0.83f);
        AddButtonMenu({ok});
    }
    if (eng::LabelTTF* explanation = data->GetStringLabelTTF(kExplanation, eng::Size(317, 70))) {
        explanation->setPosition(182, 118);
        m_frame->addChild(explanation);
    }
    return true;
}

void NicknamePopup::destroy() {
    // The edit box goes with the frame that holds it, so its pointer is cleared as well;
    // OKButtonCallback tests it.
    removeAllChildren(true);
    m_pEditBox = nullptr;
}

void NicknamePopup::Update(float) {}

void NicknamePopup::onBackKey() {}

// The Send key of the keyboard does not submit the name; the OK button does.
void NicknamePopup::editBoxReturn(eng::EditBox*) {}

void NicknamePopup::editBoxTextChanged(eng::EditBox*, const std::string&) {}

void NicknamePopup::DelegateClosePopup(eng::Ref*) {
    setTouchEnabled(true);
}

void NicknamePopup::DelegateClosePopupWithOK(eng::Ref*) {
    setTouchEnabled(true);
}

void NicknamePopup::DelegateClosePopupWithCANCEL(eng::Ref*) {
    setTouchEnabled(true);
}

void NicknamePopup::DelegateClosePopupWithYES(eng::Ref*) {
    setTouchEnabled(true);
}

void NicknamePopup::DelegateClosePopupWithNO(eng::Ref*) {
    setTouchEnabled(true);
}

int NicknamePopup::RefusalOf(const std::string& name) {
    const std::unique_ptr<Tag_UniCodeData> decoded(GGCommonUtil::ConvertUnicodeToUTF8(name.c_str()));
    // The first rule that fails decides. A width of 1 is too short, 2 to 12 go on to the letter
    // and word checks, and seven wide characters make 14, which is too long.
    if (decoded->widthCount < kShortestName) {
        return kMessageTooShort;
    }
    if (decoded->widthCount > kLongestName) {
        return kMessageTooLong;
    }
    // Lone Korean consonants and vowels are refused before the word list is looked at.
    if (GGCommonUtil::IsHangulCheck(decoded.get()) && !GGCommonUtil::IsChoJwungSungCheck(decoded.get())) {
        return kMessageNotAllowed;
    }
    return IsBanned(name) ? kMessageNotAllowed : 0;
}

void NicknamePopup::OKButtonCallback(eng::Ref*) {
    if (IsBusy()) {
        return;
    }
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
    std::string name = m_pEditBox ? m_pEditBox->getText() : std::string();
    // remove_if moves the kept characters forward and erase cuts the tail, so " a b" becomes "ab".
    // Inner blanks go too, and this happens before the width is measured.
    name.erase(std::remove_if(name.begin(), name.end(), IsBlank), name.end());
    if (const int refusal = RefusalOf(name)) {
        Refuse(refusal);
        return;
    }
    if (auto* title = dynamic_cast<TitleScene*>(getParent())) {
        // The pointer belongs to a local string and is good only until this callback returns.
        title->URLOpenPopupOKCallback(this, name.c_str());
    }
}

void NicknamePopup::Refuse(int messageId) {
    MessagePopup* message = BaseScene::ShowMessagePopup(messageId);
    // Without a message no close callback would come to restore the touches, so they must stay on
    // here.
    if (!message) {
        return;
    }
    message->SetParentType(this, POPUP_PARENT_POPUP);
    message->SetDelegate(this);
    message->setPosition(kRefusalPosition);
    addChild(message, kPopupZOrder);
    setTouchEnabled(false);
}
