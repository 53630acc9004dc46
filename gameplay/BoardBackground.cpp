/*
 * Hands presses on the background to the current board, if any.
 */
#include "gameplay/BoardBackground.h"

#include "gameplay/GameBoard.h"

void BoardBackground::OnPointerDown(PointerEventData&) {
    if (GameBoard* board = GameBoard::Current()) board->TouchOtherSpace();
}
