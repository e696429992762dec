#pragma once
// The program's defenders in a problem: West and East follow the stored solution tree,
// re-dealing their unseen cards at each node; off the line they search the remaining cards
// and play by the problem's rules while declarer can still make the contract. Every card
// they choose is a legal card of the seat on turn.

struct PlayTreeNode;
