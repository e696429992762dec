#pragma once
// The deal window's global state: the window, its screen, fonts, decks, hover and pressed
// indexes and the texts it shows. Each section names the file that owns it and when it is
// reset.
