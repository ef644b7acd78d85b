// The NC program file export: the program that the writer put into the main NC program
// sheet (one NC block a cell of column B from row 3) saved as a text file for the
// machine's control, in a folder the user picks, named after the program number of the
// first line, with optional "%" lines before and after.
#pragma once

#include <cstdint>
#include <string>

#include "platform/value/variant.h"

namespace hxk::writer {

// The export button: folder, file, then the NC program sheet selected and the main NC
// program sheet hidden. A cancelled folder dialog, or a file that cannot be written, ends
// it with the sheets as they were.
void exportMainNcProgram();

// The shell's folder dialog, starting at the workbook's folder. Chosen: `ncFolderPath`;
// cancelled: "処理を中止します。" and `ncExportAbort` = -1.
void chooseNcFolder();

// Writes column `column` of the sheet with that tab name, from `startRow` to its last
// filled cell, into folder\name.extension; the options are on when their text is "True".
// The name comes from the first line; an empty first line (no program) and a name that a
// Windows machine cannot hold are refused with a message. An existing file is replaced only when the user agrees, and only by a complete
// file. Raises the host's error when a cell fails; a file that the host cannot test or
// write is refused with a message naming its path and `ncExportAbort` = -1. No argument
// is changed.
void writeNcFile(const Variant& folder, const Variant& sheetName, std::int16_t startRow, std::int16_t column,
                 const Variant& headOption, const Variant& endOption, const Variant& prefixOption,
                 const Variant& extension);

// The number text that follows the address letter in an NC line, outside parenthesised
// comments; the last such occurrence counts. Empty when there is none.
Variant ncWordValue(const Variant& line, const Variant& letter);

}  // namespace hxk::writer
