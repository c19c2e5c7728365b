#pragma once

// Lets the font fitting find the fonts the interface layer knows by name: the bold system font and the
// shipped fonts registered under the names the screens use. Safe to call any number of times.
void installInterfaceFontMaker();
