#pragma once
// Hand points and the answer reveal: high-card and distribution points of the hand a points
// question names, and "Tell me": the right answer written into the feedback line in the
// interface language, with the right item highlighted.

// The points of g_QuestionSeat's hand (card list 1 when used, else the deal) in one suit
// 1..4, or in all suits for any other suit; kind 0 high-card and distribution, 1 high-card,
// 2 distribution, counted by the open question's distribution count.
int HandPoints(int suit, int kind);
// Fills g_QuestionHcp and g_QuestionDistPoints for the open question (the kind not asked
// for totals 0).
void ComputeHandPoints();
// The number the open points question asks for.
int QuestionHandPoints();
// "Tell me": the question becomes right and the feedback names the right answer.
void RevealQuizAnswer();
// The names used in reveals, by interface language: suits 1..4, ranks 2..14; empty for a
// language that names cards by letters.
const char* SuitName(int language, int suit);
const char* RankName(int language, int rank);
