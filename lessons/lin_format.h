#pragma once
// The LIN script format: a script is pairs "tt|value|" of a two-letter tag name and a
// value between bars. This file cuts the text into tags and values, holds the table of
// the 99 tag names and says which tags stop a run. It reads only the text it is given and
// never reads past the end it is told.

#include <cstddef>

constexpr int LIN_TAG_COUNT = 99;
constexpr int LIN_TAG_NONE = 99;            // no such tag
constexpr int LIN_VALUE_MAX = 12000;         // g_LinTagValue holds this many characters and a NUL
constexpr int LIN_NAME_BUFFER = 5;           // characters the name reader keeps before a bar
constexpr int LIN_PAGE_COUNT = 3000;         // entries of g_PageStart and g_MaxStep

// The tag indexes, in table order; scripts never store them, but the order is the table's.
constexpr int TAG_NT = 0;
constexpr int TAG_AT = 1;
constexpr int TAG_PC = 2;
constexpr int TAG_SK = 3;
constexpr int TAG_SV = 4;
constexpr int TAG_PG = 5;
constexpr int TAG_MN = 6;
constexpr int TAG_AQ = 7;
constexpr int TAG_SA = 8;
constexpr int TAG_LF = 9;
constexpr int TAG_LB = 10;
constexpr int TAG_BT = 11;
constexpr int TAG_ST = 12;
constexpr int TAG_BM = 13;
constexpr int TAG_HF = 14;
constexpr int TAG_CP = 15;
constexpr int TAG_UP = 16;
constexpr int TAG_HC = 17;
constexpr int TAG_LC = 18;
constexpr int TAG_HS = 19;
constexpr int TAG_LS = 20;
constexpr int TAG_MB = 21;
constexpr int TAG_MD = 22;
constexpr int TAG_CR = 23;
constexpr int TAG_CB = 24;
constexpr int TAG_CG = 25;
constexpr int TAG_HT = 26;
constexpr int TAG_HB = 27;
constexpr int TAG_HQ = 28;
constexpr int TAG_NE = 29;
constexpr int TAG_PA = 30;
constexpr int TAG_FD = 31;
constexpr int TAG_CD = 32;
constexpr int TAG_CS = 33;
constexpr int TAG_SD = 34;
constexpr int TAG_FH = 35;
constexpr int TAG_FF = 36;
constexpr int TAG_FB = 37;
constexpr int TAG_FI = 38;
constexpr int TAG_FU = 39;
constexpr int TAG_WB = 40;
constexpr int TAG_SE = 41;
constexpr int TAG_BG = 42;
constexpr int TAG_IH = 43;
constexpr int TAG_IA = 44;
constexpr int TAG_SC = 45;
constexpr int TAG_DB = 46;
constexpr int TAG_HA = 47;
constexpr int TAG_KT = 48;
constexpr int TAG_FM = 49;
constexpr int TAG_FP = 50;
constexpr int TAG_UB = 51;
constexpr int TAG_AH = 52;
constexpr int TAG_RH = 53;
constexpr int TAG_MC = 54;
constexpr int TAG_YW = 55;
constexpr int TAG_AN = 56;
constexpr int TAG_SB = 57;
constexpr int TAG_WT = 58;
constexpr int TAG_CM = 59;
constexpr int TAG_TC = 60;
constexpr int TAG_3D = 61;
constexpr int TAG_TU = 62;
constexpr int TAG_DO = 63;
constexpr int TAG_LM = 64;
constexpr int TAG_CQ = 65;
constexpr int TAG_QX = 66;
constexpr int TAG_VA = 67;
constexpr int TAG_VG = 68;
constexpr int TAG_PN = 69;
constexpr int TAG_RS = 70;
constexpr int TAG_BK = 71;
constexpr int TAG_RF = 72;
constexpr int TAG_FA = 73;
constexpr int TAG_MP = 74;
constexpr int TAG_PW = 75;
constexpr int TAG_PV = 76;
constexpr int TAG_EM = 77;
constexpr int TAG_PF = 78;
constexpr int TAG_AG = 79;
constexpr int TAG_AR = 80;
constexpr int TAG_OB = 81;
constexpr int TAG_SL = 82;
constexpr int TAG_BF = 83;
constexpr int TAG_AC = 84;
constexpr int TAG_AI = 85;
constexpr int TAG_CC = 86;
constexpr int TAG_BN = 87;
constexpr int TAG_SR = 88;
constexpr int TAG_IT = 89;
constexpr int TAG_BO = 90;
constexpr int TAG_BC = 91;
constexpr int TAG_TW = 92;
constexpr int TAG_EP = 93;
constexpr int TAG_AS = 94;
constexpr int TAG_BS = 95;
constexpr int TAG_P1 = 96;
constexpr int TAG_TB = 97;
constexpr int TAG_NL = 98;

// One pair as read from the text. The value is [valueStart, valueStart + valueLength) of
// the text, cut at LIN_VALUE_MAX characters; next is where reading goes on (after the
// closing bar, or at the end when the bar is missing).
struct LinPair {
    int tag = LIN_TAG_NONE;
    int nameStart = 0;     // offset of the bar that ended the name
    int valueStart = 0;
    int valueLength = 0;
    int next = 0;
};

// Writes the 99 names into g_LinTagTable (the page runner does it at every load).
void WriteLinTagTable();
// The index of a two-letter name (either case), or LIN_TAG_NONE.
int LookUpLinTag(char first, char second);
// Reads the pair that starts at pos, with the text ending at end (or at a NUL before it).
// Returns 1 with the pair filled, 0 at the end of the text, -1 at a name that is no tag
// (pair.nameStart is then the offset of its bar; nothing after it is to be executed).
int ReadLinPair(const char* text, int pos, int end, LinPair& pair);
// Copies a pair's value into g_LinTagValue and terminates it.
void CopyLinTagValue(const char* text, const LinPair& pair);
// 1 for the five stop tags pg, aq, lf, lb and pa.
bool IsStopTag(int tag);
// 1 for the stop tags that count a step: pg, aq, lb and pa (lf stops without one).
bool IsCountedStopTag(int tag);
// The number of board marks in a script: every bar preceded by "qx" in any case.
int CountBoardMarks(const char* text, int length);
// The leading decimal number of a value (an optional '-' then digits; 0 when none),
// saturated far below int's range.
int LinValueNumber(const char* value);

// Letter codes inside values, after ASCII upper-casing; 0 for anything else.
// This file's globals back to their values at program start (a fresh program).
void ResetLinFormatState();
