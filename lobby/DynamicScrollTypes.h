#pragma once

// The axis a list scrolls along.
enum class ScrollType { Horizontal = 0, Vertical = 1 };

// Where a freshly filled list starts.
enum class ScrollStartPos { Start = 0, Center = 1, End = 2 };

// Where MoveScrollByIndex puts the chosen item: at the viewport's start edge, its end edge, or centred.
enum class MoveScrollIndexType { First = 0, Last = 1, Center = 2 };
