#pragma once

// What a queued result reward holds (ResultReward::Kind); any other kind opens an empty reveal.
enum _kResultRewardKind : int {
    kResultReward_Gold = 0,
    kResultReward_Gem = 2,
    kResultReward_HeroCards = 5,
};

// The drops a result reply puts into the game data's pending reward list (ListRewardData::Type), which
// the result panels show and consume.
enum _kResultDropType : int {
    kResultDrop_Item = 6,
    kResultDrop_PuzzlePiece = 7,
};

// One reward the result scene still has to show in the reveal popup: an extreme reward of a wave, or a
// drop of hero cards (wave 0). At most four cards fit; a drop of more is stored in the account whole
// and shows its first four.
struct ResultReward {
    static constexpr int kMaxCards = 4;

    int Wave = 0;
    int Kind = 0;
    // Gold or gems, or the number of cards.
    int Amount = 0;
    int XManBaseIdx[kMaxCards] = {};
    int XManLevel[kMaxCards] = {};

    // The cards the record holds: its leading card places with an X-Man.
    int StoredCards() const {
        int stored = 0;
        while (stored < kMaxCards && XManBaseIdx[stored] != 0) {
            ++stored;
        }
        return stored;
    }
};
