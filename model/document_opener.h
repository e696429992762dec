#pragma once
// The one entry through which every document is loaded (problems, plain texts, binary deal
// files, LIN scripts, book files, archive entries), its dispatch by name and first byte,
// the hand-type list that names problem files, and the picture slots.

// Reads g_DocPath (and g_ArchiveOffset) as the current document; sets g_DocMode.
void OpenDocument();
