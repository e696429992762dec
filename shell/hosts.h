#pragma once
// The tables through which the model, the lessons and the deal window ask the layers above
// them.

// Fills every table with this program's functions (start-up, and the tests' reset).
void InstallHosts();
