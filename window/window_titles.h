#pragma once
// The deal window's titles. A document or board that is opened updates the board title,
// which makes the deal window the first time and afterwards resets its message line.

// Makes the deal window when there is none; otherwise resets its message line and redraws.
void UpdateBoardTitle();
// Makes paragraph n of the loaded document current (at most the last one); in a problem a
// changed paragraph puts its deal on the table. The focus goes to the deal window.
void GoToParagraph(int n);
