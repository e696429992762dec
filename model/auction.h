#pragma once
// Auction progress: makes the next call of the current deal from its recording (or, in a
// plain-text document, from the current paragraph's list) and keeps the auction state, up to
// the contract, the declarer and the opening leader.

// Makes one call when one is due: a call of the recording, or of the current paragraph's list
// in a plain-text document. The third pass after a call ends the auction and fixes the
// contract (g_TricksNeeded 0 when it is passed out), g_Declarer and g_TrickLeader[1].
// A recorded bid that does not outrank the last bid, or a code that is no call at all, is
// made as a pass (as the problem reader reads such a bid), and the auction goes on.
void AdvanceAuction();

// Whether AdvanceAuction would make a call now.
bool IsCallDue();

// The place of a bid in bidding order: higher outranks lower; notrump (0 or 5) ranks above
// spades at each level. 0 for a call that is not a bid.
int BidRank(int level, int strain);

// The legal calls after the last bid, its bidder and doubling and the seat to call (the
// bidding box offers only these; the quiz judges entered calls by them).
// The lowest level a bid may take after the last bid (1 when there is none); 8 when no bid
// is left (after seven notrump).
int LowestLegalLevel();
// 1 when a bid of the strain (0 notrump .. 4 clubs) is legal at the level.
int IsLegalBidStrain(int level, int strain);
// The last bid was made by neither the seat to call nor its partner, and it is undoubled.
int CanDouble();
// The last bid is doubled and was made by the seat to call or its partner.
int CanRedouble();


// Steps of the window and the lessons that the auction takes, through the table view; the
// ones still empty mark where the window may hang on.
// Before a call: the window stops the blink and hides the bidding box; in a bare deal the
// script's step counter is reset.
void BeforeCallHook();
// Whether the document is a bare deal (a binary deal file): the opener's g_DealOnly.
int BareDealHook();
// An open question box shows the recorded call as the entered call.
void ShowEnteredCallHook(int level, int strain);
// The auction display scrolls so that the round is visible.
void ShowAuctionRoundHook(int round);
// The auction is over: an open question box is closed.
void AuctionOverHook();
// A script's board was passed out: in a match file, outside pairs scoring, the board is
// scored (ScoreMatchBoard).
void PassedOutHook();
// Play-on stops when the recorded calls are used up while the auction is still on, or the
// auction is over with neither a recorded play nor a result (no claim outside a match, no
// tricks taken in a match). Called after every call that changed the auction state.
void CheckPlayOnHook();
// After AdvanceAuction (callMade 1 when a call was made): with bid-along outside a plain-text
// document the note page is stored and shown; with bid-along or in a user-play section the
// navigation buttons are recomputed; when a call was made the entered call is cleared
// (-1, -1).
void AfterCallHook(int callMade);
// The only reset of the auction section: no calls, no contract, no vulnerability, the
// dealer given (0 none), the first call in the dealer's column, nothing recorded.
void ResetAuction(int dealer);
