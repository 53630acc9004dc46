#pragma once

class GameObject;
class GameBoard_JudmentLine;
class GameManager_Normal;
class GameInput;
class GameLine;
class SongData;
class RectTransform;

// What BuildGameScene made, for the launcher, the bot and tests.
struct GameScene {
    GameObject* canvas = nullptr;
    GameBoard_JudmentLine* board = nullptr;
    GameManager_Normal* manager = nullptr;
    GameInput* input = nullptr;
    GameLine* lines = nullptr;
    RectTransform* judgementLine = nullptr;
    // The reference-wide strip, centred in the canvas, that holds the board and its texts.
    RectTransform* boardArea = nullptr;
};

// Builds the game scene into the active scene for a song (which becomes the session's song): the game
// canvas with side panels, a centred board area holding the board with its seven tile templates, the
// lane separators, the judgement line, the score, combo, judgement and comment texts, the fading
// background and the home button. The session sets the board up when it starts (the next frame).
GameScene BuildGameScene(SongData* song);
