/*
 * Hands a press that reaches the background to the current board, if any.
 */
#include "gameplay/BoardBackground.h"

#include "gameplay/GameBoard.h"

void BoardBackground::OnPointerDown(PointerEventData& eventData) {
    if (GameBoard* board = GameBoard::Current()) board->TouchOtherSpace(eventData.position);
}
