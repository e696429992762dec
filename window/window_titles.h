#pragma once
// The deal window's titles. A document or board that is opened updates the board title,
// which makes the deal window the first time and afterwards resets its message line.

// Makes the deal window when there is none; otherwise resets its message line and redraws.
void UpdateBoardTitle();
