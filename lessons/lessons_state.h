#pragma once
// The lessons' global state: the script position, the page, the book and the quiz. Each
// section names the file that owns it and when it is reset.
