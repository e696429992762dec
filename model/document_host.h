#pragma once
// What the document opener asks of the layers above it once a document is read: the
// lessons run scripts and books, the deal window shows what was opened. The shell fills
// g_DocumentHost at start-up; an entry left null does nothing, so the tools open problems
// and deals without a window.

#include <cstddef>
#include <cstdint>

struct DocumentHost {
    void (*forgetDocument)();            // the display and script state of the last document go
    void (*startScript)();               // g_TextBuf holds a script: run its first page
    void (*showParagraph)(int index);    // a plain text: show its paragraph
    void (*startBareDeal)();             // a binary deal is loaded: the user plays along
    void (*openBook)(const std::uint8_t* bytes, std::size_t size);  // a book file's bytes
    void (*startProblem)();              // a problem is installed: its play starts
    void (*showDocument)();              // show and focus the deal window
};
extern DocumentHost g_DocumentHost;
