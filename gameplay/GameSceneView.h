#pragma once

class GameObject;
class GameBoard_JudmentLine;
class GameManager_JudgementLine;
class GameInput;
class GameLine;
class SongData;
class RectTransform;

// What BuildGameScene made, for the launcher, the bot and tests.
struct GameScene {
    GameObject* canvas = nullptr;
    GameBoard_JudmentLine* board = nullptr;
    GameManager_JudgementLine* manager = nullptr;
    GameInput* input = nullptr;
    GameLine* lines = nullptr;
    RectTransform* judgementLine = nullptr;
};

// Builds the game scene into the active scene for a song (which becomes the session's song): the game
// canvas, the board with its seven tile templates, the lane separators, the judgement line and the
// score, combo and judgement texts. The session sets the board up when it starts (the next frame).
GameScene BuildGameScene(SongData* song);
