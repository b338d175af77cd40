#include "data/AccountInfo.h"

#include "data/JsonRead.h"

#include <cstring>

void AccountInfo::StoreBulra(int count, float restartSeconds) {
    Bulra = count;
    // Compared unsigned, so a count that somehow went negative counts as full rather than recharging.
    if (static_cast<unsigned>(Bulra) >= static_cast<unsigned>(kBulraFull)) {
        BulraRechargeTimer = 0.0f;
    } else if (BulraRechargeTimer <= 0.0f) {
        BulraRechargeTimer = restartSeconds;
    }
}

void AccountInfo::CopyText(char* field, std::size_t capacity, const char* text) {
    if (field == nullptr || capacity == 0) {
        return;
    }
    std::size_t length = text == nullptr ? 0 : strnlen(text, capacity);
    if (length == capacity) {
        length = capacity - 1;
        // A continuation byte (10xxxxxx) right after the cut means a character straddles it.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    std::memcpy(field, text == nullptr ? "" : text, length);
    field[length] = '\0';
}

void AccountInfo::SetGoldFromReply(const Json::Value& reply) {
    Gold = JsonRead::AmountSum(reply, "Gold", "FreeGold");
}

void AccountInfo::SetGemFromReply(const Json::Value& reply) {
    Gem = JsonRead::AmountSum(reply, "Gem", "FreeGem");
}

void AccountInfo::SetBulraFromReply(const Json::Value& reply, float restartSeconds) {
    StoreBulra(JsonRead::AmountSum(reply, "Bulra", "FreeBulra"), restartSeconds);
}
