#pragma once
// The one entry through which every document is loaded (problems, plain texts, binary deal
// files, LIN scripts, book files, archive entries), its dispatch by name and first byte,
// and the picture slots that share the archive.

#include "model/model_state.h"

#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A document file is read whole up to this many bytes; a longer problem file is refused.
constexpr std::size_t DOC_READ_MAX = 8u << 20;
// Bytes of a script or plain text kept in g_TextBuf, room for the terminator left.
constexpr int TEXT_READ_MAX = TEXT_BUF_SIZE - 1;
constexpr int ARCHIVE_EXPERT_PANEL = 0;

// Reads g_DocPath (and g_ArchiveOffset) as the current document and sets g_DocMode. A
// problem or deal file that is damaged is refused with a beep and the document shown
// before stays as it was. Posts MSG_START_PLAY to the deal window when a problem is ready.
// Returns 1 when a document was opened, 0 when there was none to open (the previous one is
// forgotten all the same), -1 when it was refused.
int OpenDocument();
// DOC_PROBLEM when g_DocTypeCode is one of the hand-type codes (compared without regard
// to case), else DOC_TEXT. For a problem also g_PassCount 3 and g_TurnSeat West.
int ClassifyDocument();
// The level, type code, series letter and deal number from g_DocPath.
void ParseDocumentName();
void SetCurrentLevel(int level, int ignored);
// Loads the bitmap named by g_LinkTarget into slot g_PictureSlot, through the archive of
// its folder when INDEX has an entry for it. A file that cannot be read leaves the slot
// empty.
void LoadBitmapSlot(plat::Window window);
// The slot's record; null for a number that names no slot.
PictureSlotRecord* PictureOfSlot(int slot);
// Deletes the bitmap of every slot and empties the slots; at shutdown.
void FreePictureSlots();
// Builds the problem introduction in g_PanelText for the loaded contract.
void BuildProblemIntro();
// Called once a book file has been opened.
void BookLoadHook();
// This file's globals back to their values at program start (a fresh program).
void ResetDocumentState();
