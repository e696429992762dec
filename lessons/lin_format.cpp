// The LIN script format: the tag table, the pair reader and the letter codes of values.
// The reader follows the name rules exactly (five-character buffer, control and 8-bit
// characters reset it) and never reads at or past the end it is given.
#include "lessons/lin_format.h"

#include "model/deal_model.h"

#include "lessons/lessons_state.h"

#include <cstring>

// The names in table order; the index is what the executor switches on.
static const char LIN_TAG_NAMES[LIN_TAG_COUNT][3] = {
    "NT", "AT", "PC", "SK", "SV", "PG", "MN", "AQ", "SA", "LF",  //  0
    "LB", "BT", "ST", "BM", "HF", "CP", "UP", "HC", "LC", "HS",  // 10
    "LS", "MB", "MD", "CR", "CB", "CG", "HT", "HB", "HQ", "NE",  // 20
    "PA", "FD", "CD", "CS", "SD", "FH", "FF", "FB", "FI", "FU",  // 30
    "WB", "SE", "BG", "IH", "IA", "SC", "DB", "HA", "KT", "FM",  // 40
    "FP", "UB", "AH", "RH", "MC", "YW", "AN", "SB", "WT", "CM",  // 50
    "TC", "3D", "TU", "DO", "LM", "CQ", "QX", "VA", "VG", "PN",  // 60
    "RS", "BK", "RF", "FA", "MP", "PW", "PV", "EM", "PF", "AG",  // 70
    "AR", "OB", "SL", "BF", "AC", "AI", "CC", "BN", "SR", "IT",  // 80
    "BO", "BC", "TW", "EP", "AS", "BS", "P1", "TB", "NL",        // 90
};

char g_LinTagTable[LIN_TAG_COUNT][3] = {};
char g_LinTagValue[LIN_VALUE_MAX + 1] = {};
int g_PageStart[LIN_PAGE_COUNT] = {};
int g_BoardMarkCount = 0;

// Index of each printable name pair, rebuilt with the table: a script of 45,000 tags
// looks each name up once per replay, so the lookup must not walk the table.
static unsigned char s_TagIndex[96][96];
static bool s_TagIndexBuilt = false;

static void BuildTagIndex()
{
    std::memset(s_TagIndex, LIN_TAG_NONE, sizeof s_TagIndex);
    for (int i = LIN_TAG_COUNT - 1; i >= 0; i--) {   // backwards, so the first match wins
        unsigned char a = static_cast<unsigned char>(g_LinTagTable[i][0]);
        unsigned char b = static_cast<unsigned char>(g_LinTagTable[i][1]);
        if (a >= 32 && a < 128 && b >= 32 && b < 128 && g_LinTagTable[i][2] == 0)
            s_TagIndex[a - 32][b - 32] = static_cast<unsigned char>(i);
    }
    s_TagIndexBuilt = true;
}

void WriteLinTagTable()
{
    std::memcpy(g_LinTagTable, LIN_TAG_NAMES, sizeof g_LinTagTable);
    BuildTagIndex();
}

int LookUpLinTag(char first, char second)
{
    if (!s_TagIndexBuilt)
        WriteLinTagTable();
    unsigned char a = static_cast<unsigned char>(UpperAscii(first));
    unsigned char b = static_cast<unsigned char>(UpperAscii(second));
    if (a < 32 || a >= 128 || b < 32 || b >= 128)
        return LIN_TAG_NONE;
    return s_TagIndex[a - 32][b - 32];
}

int ReadLinPair(const char* text, int pos, int end, LinPair& pair)
{
    char name[LIN_NAME_BUFFER];
    int length = 0;
    for (; pos < end && text[pos] != 0; pos++) {
        unsigned char c = static_cast<unsigned char>(text[pos]);
        // The length check comes before the bar check: "abcde|" loses its bar with the
        // name, and the value after it is then read as the start of a name.
        if (c < 32 || c > 127 || length == LIN_NAME_BUFFER) {
            length = 0;
            continue;
        }
        if (c != '|') {
            name[length++] = UpperAscii(static_cast<char>(c));
            continue;
        }
        pair.nameStart = pos;
        pair.tag = length == 2 ? LookUpLinTag(name[0], name[1]) : LIN_TAG_NONE;
        if (pair.tag == LIN_TAG_NONE)
            return -1;
        int start = pos + 1;
        int stop = start;
        while (stop < end && text[stop] != 0 && text[stop] != '|')
            stop++;
        pair.valueStart = start;
        pair.valueLength = stop - start > LIN_VALUE_MAX ? LIN_VALUE_MAX : stop - start;
        // An over-long value keeps its first characters and the rest is skipped up to the
        // closing bar, so it is never read as tags.
        pair.next = (stop < end && text[stop] == '|') ? stop + 1 : stop;
        return 1;
    }
    return 0;
}

void CopyLinTagValue(const char* text, const LinPair& pair)
{
    std::memcpy(g_LinTagValue, text + pair.valueStart, static_cast<std::size_t>(pair.valueLength));
    g_LinTagValue[pair.valueLength] = 0;
}

bool IsStopTag(int tag)
{
    return tag == TAG_PG || tag == TAG_AQ || tag == TAG_LF || tag == TAG_LB || tag == TAG_PA;
}

bool IsCountedStopTag(int tag)
{
    return tag == TAG_PG || tag == TAG_AQ || tag == TAG_LB || tag == TAG_PA;
}

int CountBoardMarks(const char* text, int length)
{
    int count = 0;
    for (int i = 2; i < length; i++)
        if (text[i] == '|' && UpperAscii(text[i - 2]) == 'Q' && UpperAscii(text[i - 1]) == 'X')
            count++;
    return count;
}

int LinValueNumber(const char* value)
{
    constexpr int NUMBER_LIMIT = 100000000;   // far beyond any count a script means
    int i = 0;
    bool negative = false;
    if (value[i] == '-') {
        negative = true;
        i++;
    }
    int n = 0;
    for (; value[i] >= '0' && value[i] <= '9'; i++)
        if (n < NUMBER_LIMIT)
            n = n * 10 + (value[i] - '0');
    return negative ? -n : n;
}

void ResetLinFormatState()
{
    std::memset(g_LinTagValue, 0, sizeof g_LinTagValue);
    std::memset(g_PageStart, 0, sizeof g_PageStart);
    g_BoardMarkCount = 0;
}
