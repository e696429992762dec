#pragma once
// The continue button of a script page.

// Makes or moves the button to the script's row (g_ContinueRow) and keeps it hidden until
// the page shows it.
void ShowContinueButton();
// Destroys the button; the handle is cleared.
void HideContinueButton();
