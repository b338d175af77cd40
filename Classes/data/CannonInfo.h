#pragma once

// The cannon of the battle being played. The defaults are what GGGameData::Clear resets to; the
// cannon level (GGGameData::SetCannonLevel) replaces the tier, the hit points, the attack power and the
// fire delays from the cannon upgrade table.
struct CannonInfo {
    // 1 to 6; picks the cannon's look and its ball.
    int BulletTier = 1;
    // At most 50; picks the ball's frame.
    int BulletLevel = 1;
    float CannonHP = 80;
    // The table's "HP" of the level, before the account's level bonus.
    float CannonBaseHP = 80;
    // The table's "AP" of the level, before the account's level bonus.
    float CannonAP = 10;
    // Seconds between shots.
    float FireDelay = 0.8f;
    // The table's "LevelFireDelay", kept so that effects that change the delay can restore it.
    float BaseFireDelay = 0.8f;
    // The four constants of a ball's flight.
    float BallDrift = 40;
    // Degrees.
    float BallAngle = -30;
    float HeightDrift = 0.9f;
    float BallTimeScale = 10;
};
