#pragma once

// Where a cell of a grouped table sits in its section; other values draw the plain rounded form.
enum CellPosition : int {
    CellPositionTop = 0,
    CellPositionMiddle = 1,
    CellPositionBottom = 2,
    CellPositionSingle = 3,
};
